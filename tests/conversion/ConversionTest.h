#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion/VisMaterial4QVRSerializer.h"
#include "conversion/VisMaterialSerializer4QVR.h"
#include "conversion/l_VisMaterial4QVRSerializer.h"
#include "conversion/l_VisMaterialSerializer4QVR.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "support/CheckCapture.h"
#include "support/Json.h"
#include "support/ModelMaterials.h"
#include "support/Road.h"

using testing::ElementsAre;
using testing::IsEmpty;
using VEK4QVRStructs::MaterialKind;
using namespace VisMaterialStrings;

// Runs one family of converters, and stands in for its reader and writer. A test must take every report.
class ConversionTest : public RoadTest, MaterialExportContext, ImageTextureSource {
protected:
    void TearDown() override { EXPECT_THAT(m_Checks.Take(), IsEmpty()); }

    std::unique_ptr<MaterialFacade> MakeExportFacade() {
        if (GetParam() == Road::eTemplate) {
            return std::make_unique<VisMaterial4QVRSerializer>(AsContext(), m_spStreamer->GetRoot());
        }
        auto facade = std::make_unique<VisMaterialSerializer4QVR>();
        facade->SetStreamer(m_spStreamer.get());
        facade->SetSerializer(this);
        return facade;
    }

    // Adds to the document, and returns all of it as a file would hold it.
    VisJSONValue Export(VEKMaterialApplication application) {
        MakeExportFacade()->StreamMappingInfo(&ImplOf(application));
        return AsStored(m_spStreamer->GetRoot());
    }

    // Exports a host document that the host itself would not write, into a fresh document.
    VisJSONValue ExportDocument(MaterialKind kind, std::string_view document, std::string_view mappingInfo,
                                const std::vector<IVisTexturePtr>& textures = {MakeTexture()}) {
        VisJSONValue& root = m_spStreamer->GetRoot() = {};
        MakeConverter(kind)->Stream(ParseJson(document), textures, ParseJson(mappingInfo),
                                    root["materials"][0], this);
        return AsStored(root);
    }

    // Imports the first material of a document.
    VisMaterialApplication Import(MaterialKind kind, std::string_view document) {
        const VisJSONValue root = ParseJson(document);
        VisMaterialApplication application;
        if (GetParam() == Road::eTemplate) {
            VisMaterial4QVRSerializer(root, root["materials"][0], *this,
                                      VEKVisTextureCoordinateSet::s_ExternalTCSet0)
                .UnStreamApplication(&application, kind);
        } else {
            VisMaterialSerializer4QVR facade(root["materials"][0]);
            facade.SetStreamer(m_spStreamer.get());
            facade.SetRoot(&root);
            facade.SetResourceLoader(this);
            facade.UnStreamApplication(&application, kind);
        }
        return application;
    }

    // The host document for the first material of a document.
    VisJSONValue ImportDocument(MaterialKind kind, const VisJSONValue& root) {
        VisJSONValue document;
        MakeConverter(kind)->UnStream(root, root["materials"][0], document);
        return AsStored(document);
    }

    // The host's material for an entry without textures.
    VisJSONValue ImportEntry(MaterialKind kind, std::string_view entry) {
        VisJSONValue root;
        root["materials"].Append(ParseJson(entry));
        return ImportDocument(kind, root)[g_materials][0];
    }

    float m_Version = 3.2f;
    bool m_FailImages = false;
    // The images asked for, by name on export and by index on import; "+alpha" marks those that keep it.
    std::vector<std::string> m_Images;
    std::vector<IVisTexturePtr> m_AddedTextures;
    CheckCapture m_Checks;

private:
    static VisJSONValue AsStored(const VisJSONValue& value) {
        return ParseJson(VisFancyJSONWriter::Write(value));
    }

    MaterialExportContext& AsContext() { return *this; }

    std::unique_ptr<MaterialConverter> MakeConverter(MaterialKind kind) {
        if (GetParam() == Road::eStreamer)
            return l_VisMaterialSerializer4QVR::Create(kind, m_spStreamer.get());
        return l_VisMaterial4QVRSerializer::Create(kind, &m_spStreamer->GetRoot());
    }

    float GetFormatVersion() const override { return m_Version; }

    // Images are numbered from 100, to tell them from textures.
    int AddTextureImage(const IVisTexturePtr& texture, bool keepFormat, const std::string& name) override {
        m_Images.push_back(name + (keepFormat ? "+alpha" : ""));
        m_AddedTextures.push_back(texture);
        return m_FailImages ? -1 : 99 + static_cast<int>(m_AddedTextures.size());
    }

    // The first byte of the image is its index.
    IVisTexturePtr GetImageTexture(int image, bool keepFormat) override {
        m_Images.push_back(std::to_string(image) + (keepFormat ? "+alpha" : ""));
        return m_FailImages ? nullptr : MakeTexture({VEKPixelFormat::eRGB, 1, 1}, image);
    }

    std::shared_ptr<Vis4QVRStreamer> m_spStreamer = Vis4QVRStreamer::Create(VEK4QVRStructs::Version(3.2f));
};

// The index of the image that an imported parameter got, or -1 when it is untextured.
inline int ImageOf(const VisMaterialApplication& application, const char* parameter) {
    const VisMaterialTexture* texture = application.GetPerformanceMaterial()->GetTexture(parameter);
    return texture ? texture->m_Texture->GetImage()->GetPixels()[0] : -1;
}
