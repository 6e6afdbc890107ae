/*
 * Checks VisMaterial and its serializer through doubles that implement the serializer's hooks.
 * TextSerializer queues the documents as text, so whatever survives has passed through JSON.
 * PositionalSerializer keeps the JSON values and a log of the hook calls, so that their order can
 * be checked. Stream and StreamMappingInfo write one document each, and UnStream and
 * UnStreamMappingInfo read them back. Whole materials or mapping tables are then compared, so a
 * lost parameter shows without being named.
 */
#include "host/material/VisMaterial.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <deque>
#include <limits>

#include "host/material/VisMaterialSerializer.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "support/CheckCapture.h"
#include "support/Json.h"
#include "support/ModelMaterials.h"

namespace {

using namespace VisMaterialStrings;
using VisMaterialModelVersion::TypeDesc;

// The hooks that the tests below do not look at: no resources, models known by their type text, and wrap
// modes that are easy to tell apart.
class PlainSerializer : public VisMaterialSerializer {
private:
    int AddResource() override { return -1; }
    IVisTexturePtr GetResource() override { return nullptr; }
    VEKUnicodeString GetModelName(const TypeDesc&) const override { return {}; }
    TypeDesc GetModelTypeDesc(const VEKUnicodeString& name) const override {
        TypeDesc typeDesc;
        typeDesc.FromString(name.Utf8());
        return typeDesc;
    }
    // The mode is the length of the name, and the name of a mode is that many letters: 3 gives
    // "www", which gives 3 again. A mode must not be negative, since it becomes a string length.
    int GetWrapMode(std::string_view name) const override { return static_cast<int>(name.size()); }
    std::string GetWrapModeName(int mode) const override { return std::string(mode, 'w'); }
    bool QueryFlag() const override { return false; }
};

// Stores the documents as text, and the textures under numbers that are not their positions.
class TextSerializer final : public PlainSerializer {
public:
    // A queue: WriteJSON appends and ReadJSON takes from the front, so documents come back in the
    // order they were written, once each. There must be no more reads than documents. A test can
    // also put its own text here.
    std::deque<std::string> m_Documents;

private:
    static constexpr int kFirstImage = 10;

    void WriteJSON(VisJSONValue& document) override {
        m_Documents.push_back(VisFancyJSONWriter::Write(document));
    }
    void ReadJSON(VisJSONValue& document) override {
        document = ParseJson(m_Documents.front());
        m_Documents.pop_front();
    }
    int AddTexture(const IVisTexturePtr& texture) override {
        m_Textures.push_back(texture);
        return kFirstImage + static_cast<int>(m_Textures.size()) - 1;
    }
    // Number 11 gives position 1. A position passed by mistake, such as 0, gives -10, which turns
    // into a huge index, so at() throws and the mix-up cannot go unnoticed.
    IVisTexturePtr GetTexture(int index) override { return m_Textures.at(index - kFirstImage); }

    std::vector<IVisTexturePtr> m_Textures;
};

// The same serializer has to do both halves, because the text holds only the numbers of the
// textures and m_Textures is the way back from them.
Ref<VisMaterial> StreamOutAndBack(const VisMaterial& material) {
    TextSerializer serializer;
    serializer.Stream(material);
    return serializer.UnStream();
}

// Keeps no image numbers, as the converters do: a texture is then known by its position in "textures".
// Logs the hooks in the order they are called.
class PositionalSerializer final : public PlainSerializer {
public:
    std::vector<std::string> m_Calls;
    std::vector<VisJSONValue> m_Written;
    std::vector<IVisTexturePtr> m_Textures;
    VisJSONValue m_ToRead;

private:
    void WriteJSON(VisJSONValue& document) override {
        m_Calls.push_back("WriteJSON");
        m_Written.push_back(document);
    }
    void ReadJSON(VisJSONValue& document) override {
        // A null document has not been read yet and gets m_ToRead. One that comes in filled is
        // left alone, and the log tells the two cases apart.
        m_Calls.push_back(document.IsNULL() ? "ReadJSON" : "ReadJSON again");
        if (document.IsNULL()) document = m_ToRead;
    }
    int AddTexture(const IVisTexturePtr& texture) override {
        m_Calls.push_back("AddTexture");
        m_Textures.push_back(texture);
        // With -1 there is no image number to store, so the entry in "textures" has no g_image,
        // and GetTexture is later given the position.
        return -1;
    }
    IVisTexturePtr GetTexture(int position) override {
        m_Calls.push_back("GetTexture");
        return m_Textures.at(static_cast<std::size_t>(position));
    }
};

TEST(VisMaterial, RefusesWhatItsModelDoesNotHave) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR19());
    // Takes the reports of the failed checks from here on, so it has to exist before the first
    // refusal.
    CheckCapture checks;
    EXPECT_FALSE(material->SetFloat(g_albedo, 1));
    EXPECT_FALSE(material->SetColor(g_sheenColor, {1, 1, 1}));  // Of the later model.
    EXPECT_FALSE(material->SetTexture(g_ior, {MakeTexture()}));
    EXPECT_FALSE(
        material->SetTexture(g_albedo, {.m_Texture = MakeTexture(), .m_UvTransform{2, 0, 0, 2, 0, 0}}));
    EXPECT_FALSE(material->SetMADCoefficients(g_albedo, {1, 0}));
    // Each of the five refusals reports one check, and the comparison with a fresh material shows
    // that none of them left a partial change behind.
    EXPECT_EQ(checks.Expressions().size(), 5u);
    EXPECT_TRUE(*material == *MakeRef<VisMaterial>(VisMaterialModel::KWPBR19()));

    EXPECT_TRUE(material->SetFloat(g_ior, 1.5f));
    EXPECT_EQ(material->GetFloat(g_ior), 1.5f);
    // A getter of another type gives no value; it does not convert 1.5 to 1.
    EXPECT_EQ(material->GetInt(g_ior), std::nullopt);
}

TEST(VisMaterialSerializer, KeepsEveryParameterOfEveryModel) {
    for (const VisMaterialModel* model : {&VisMaterialModel::Phong(), &VisMaterialModel::Physical(),
                                          &VisMaterialModel::KWPBR19(), &VisMaterialModel::KWPBR21()}) {
        SCOPED_TRACE(model->GetTypeDesc().ToString());
        // The second material is just as its model creates it, so defaults have to survive as well
        // as values that were set.
        for (const Ref<VisMaterial>& material : {MakeFullMaterial(*model), MakeRef<VisMaterial>(*model)}) {
            const Ref<VisMaterial> copy = StreamOutAndBack(*material);
            ASSERT_TRUE(copy);
            EXPECT_TRUE(*copy == *material);
        }
    }
}

TEST(VisMaterialSerializer, KeepsSlotsTransformsAndAnInfiniteDistance) {
    const auto physical = MakeRef<VisMaterial>(VisMaterialModel::Physical());
    // This model accepts a UV transform with a texture, which KWPBR19 refused above for g_albedo.
    // Six different numbers make a transposed or shifted transform visible.
    physical->SetTexture(g_normalMap, {MakeTexture(), {}, VisUVSlot{7}, {1, 2, 3, 4, 5, 6}});
    EXPECT_TRUE(*StreamOutAndBack(*physical) == *physical);

    const auto glass = MakeRef<VisMaterial>(VisMaterialModel::KWPBR21());
    // JSON has no number for infinity, so the distance has to travel in some other form and still
    // come back infinite.
    glass->SetFloat(g_attenuationDistance, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(*StreamOutAndBack(*glass) == *glass);
}

TEST(VisMaterialSerializer, KeepsMappingsAndGivesAnUnmappedSlotTheDefaultSet) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR21());
    // No slot is named here, and no mapping is set for the default slot before streaming.
    material->SetTexture(g_albedo, {MakeTexture()});
    VEKMaterialApplication application = Apply(material);
    ImplOf(application).SetMapping(VisUVSlot::eLightMap, {"baked", {}, {}, VEKUvTransform{1, 2, 3, 4, 5, 6}});
    ImplOf(application)
        .SetMapping(VisUVSlot{3}, {"", VEKMappingType::eFiniteCylindrical, VEKTextureMatrix{9, 8}, {}});

    TextSerializer serializer;
    serializer.StreamMappingInfo(&ImplOf(application));
    VisMaterialApplication copy;
    serializer.UnStreamMappingInfo(&copy);

    // The copy has a mapping for the default slot that the original lacks. Adding the same one to
    // the original makes the tables comparable. It has to happen after streaming, or the test
    // would not show that the serializer supplies it.
    ImplOf(application)
        .SetMapping(VisUVSlot::eDefault, {VEKVisTextureCoordinateSet::s_DefaultTCSet.Utf8(), {}, {}, {}});
    EXPECT_EQ(copy.GetMappings(), ImplOf(application).GetMappings());
}

TEST(VisMaterialSerializer, GivesNoMaterialForAnUnknownModel) {
    // No materials at all, a type that no model has, and a type followed by a letter, which must
    // not be read as the number in front of it.
    for (const char* text :
         {"{}", R"({"materials": [{"type": "3.421"}]})", R"({"materials": [{"type": "4.421x"}]})"}) {
        TextSerializer serializer;
        serializer.m_Documents = {text};
        EXPECT_FALSE(serializer.UnStream()) << text;
    }
}

// The material converters keep the mapping information from the first document and convert the second, and
// find each texture by its position among those that AddTexture was given.
TEST(VisMaterialSerializer, GivesMappingsFirstThenTexturesInTheOrderOfTheDocument) {
    const Ref<VisMaterial> material = MakeFullMaterial(VisMaterialModel::KWPBR21());
    VEKMaterialApplication application = Apply(material);
    PositionalSerializer serializer;
    // The order of these two calls fixes m_Written: 0 is the mapping information and 1 the
    // material.
    serializer.StreamMappingInfo(&ImplOf(application));
    serializer.Stream(*material);

    // A reference, so after the log is cleared below it shows the calls of the reading half.
    const std::vector<std::string>& calls = serializer.m_Calls;
    ASSERT_EQ(serializer.m_Written.size(), 2u);
    EXPECT_EQ(calls.front(), "WriteJSON");
    EXPECT_EQ(calls.back(), "WriteJSON");
    // With WriteJSON at both ends, a count of all calls but two leaves only AddTexture between
    // them. The mapping information thus asks for no texture, and the textures are all added
    // before the material's document is written.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AddTexture"), std::ssize(calls) - 2);
    const VisJSONValue& mappingInfo = serializer.m_Written[0];
    const VisJSONValue& document = serializer.m_Written[1];
    EXPECT_TRUE(mappingInfo[g_mappings].IsArray() && !mappingInfo[g_materials]);

    const VisJSONValue& entry = document[g_materials][0];
    ASSERT_EQ(document[g_textures].Size(), serializer.m_Textures.size());
    int textured = 0;
    for (const VisParameterInfo& info : material->GetMaterialModel().GetParameters()) {
        if (!info.m_Texturable) continue;
        ++textured;
        // One position has to fit both the document's texture list and the order of the AddTexture
        // calls.
        const int position = entry[info.m_Name][g_texture].AsInt();
        EXPECT_EQ(serializer.m_Textures.at(position), material->GetTexture(info.m_Name)->m_Texture)
            << info.m_Name;
        EXPECT_FALSE(document[g_textures][position][g_image]) << info.m_Name;
    }
    // As many textures as textured parameters: none was merged with another or left over.
    EXPECT_EQ(std::ssize(serializer.m_Textures), textured);

    // One document holds both when it comes back, and the second reading finds it as the first left it.
    serializer.m_ToRead = document;
    serializer.m_ToRead[g_uvSlots] = mappingInfo[g_uvSlots];
    serializer.m_ToRead[g_mappings] = mappingInfo[g_mappings];
    serializer.m_Calls.clear();
    const Ref<VisMaterial> copy = serializer.UnStream();
    VisMaterialApplication mapped;
    serializer.UnStreamMappingInfo(&mapped);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(*copy == *material);
    EXPECT_TRUE(mapped.GetMapping(VisUVSlot::eDefault));
    EXPECT_EQ(calls.front(), "ReadJSON");
    EXPECT_EQ(calls.back(), "ReadJSON again");
    // The count is still one for each textured parameter, so reading the mappings fetches no
    // texture a second time.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "GetTexture"), textured);
}

}  // namespace
