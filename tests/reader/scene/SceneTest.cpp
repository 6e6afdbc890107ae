/*
 * Builds scene documents for the tests from small JSON texts and one shared binary payload. The
 * adders append an entry to its list and any bytes to m_Payload, and hand out the entry's index.
 * MakeDocument joins the lists into a manifest, and Open packs it, runs the reader and takes
 * ownership of the root. An index or offset is always the size of a list or of the payload before
 * the append, so recording has to come before appending.
 */
#include "SceneTest.h"

#include "VEK4QVRReader.h"
#include "support/TestImages.h"

using std::to_string;

namespace {

std::string ListOfNumbers(const std::vector<int>& numbers) {
    std::vector<std::string> items;
    for (const int number : numbers) items.push_back(to_string(number));
    return ListOf(items);
}

// Gives members without braces or a trailing comma, so they must come last in an entry.
std::string RangeOf(std::size_t offset, std::size_t length) {
    return R"("binary": 0, "byteOffset": )" + to_string(offset) + R"(, "byteLength": )" + to_string(length);
}

}  // namespace

// The items must already be JSON, since nothing is quoted or escaped here: {"1", "2"} gives [1,2],
// and no items give []. An empty first item would lose the comma after it.
std::string ListOf(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return "[" + text + "]";
}

// Positions(3) gives (0, 0, 0), (1, 0, 0) and (2, 0, 0). The points lie on one line, so triangles
// made from them have no area.
SceneTest::Attribute SceneTest::Positions(int count, float x) {
    std::vector<float> values;
    for (int vertex = 0; vertex < count; ++vertex) values.insert(values.end(), {x++, 0, 0});
    return {"POSITION", BytesOf(values)};
}

std::string SceneTest::Group(const std::vector<int>& children, const std::string& members) {
    return "{" + members + R"("type": "Node3D", "children": )" + ListOfNumbers(children) + "}";
}

std::string SceneTest::Mesh(const std::vector<int>& geometries, const std::string& members) {
    return "{" + members + R"("type": "Mesh3D", "geometries": )" + ListOfNumbers(geometries) + "}";
}

// The first buffer starts at offset 1, after the "?" in the payload, and one of 36 bytes puts the
// next at 37. The index is returned as text, ready to go into another entry.
std::string SceneTest::AddBuffer(const std::string& bytes, const std::string& members) {
    m_Buffers.push_back("{" + members + RangeOf(m_Payload.size(), bytes.size()) + "}");
    m_Payload += bytes;
    return to_string(m_Buffers.size() - 1);
}

// Every attribute gets its own buffer and its own inner list in the layout, so both lists run in
// parallel.
int SceneTest::AddGeometry(const std::vector<Attribute>& attributes, const std::string& indices,
                           const std::string& groups, const std::string& indexFormat) {
    std::vector<std::string> buffers, layout;
    for (const Attribute& attribute : attributes) {
        buffers.push_back(AddBuffer(attribute.m_Bytes));
        layout.push_back(R"([{"attribute": ")" + attribute.m_Name + R"(", "format": ")" + attribute.m_Format +
                         R"(", "dimension": )" + to_string(attribute.m_Dimension) + "}]");
    }
    // The layout's index is the size of m_Layouts before the push below, so the two statements
    // cannot be swapped. The AddBuffer call inside this expression changes only m_Buffers and
    // m_Payload, so the other parts do not depend on when it runs.
    m_Geometries.push_back(R"({"vertexLayout": )" + to_string(m_Layouts.size()) + R"(, "vertexBuffers": )" +
                           ListOf(buffers) + R"(, "drawingGroups": )" + groups + R"(, "indexBuffer": )" +
                           AddBuffer(indices, R"("format": ")" + indexFormat + "\",") + "}");
    m_Layouts.push_back(ListOf(layout));
    return static_cast<int>(m_Geometries.size()) - 1;
}

int SceneTest::AddTriangle(const std::string& groupMembers) {
    // The braces make a string of the three bytes 0, 1 and 2, which fits the default index format
    // of one byte each. A string literal would end at its first zero.
    return AddGeometry({Positions(3)}, {0, 1, 2},
                       "[{" + groupMembers + R"("start": 0, "count": 3, "geometricType": "FACE"}])");
}

// Each texture gets an image entry of its own, even though the picture is the same.
void SceneTest::AddTexture(const std::string& members) {
    const std::vector<char> image = PNGBytes();
    m_Textures.push_back("{" + members + R"("image": )" + to_string(m_Images.size()) + "}");
    m_Images.push_back(R"({"format": "png", )" + RangeOf(m_Payload.size(), image.size()) + "}");
    m_Payload.append(image.begin(), image.end());
}

std::string SceneTest::GroupOfRecords(const std::string& type,
                                      const std::vector<std::array<std::uint32_t, 3>>& records,
                                      const std::string& members) {
    std::vector<std::uint32_t> words;
    // Each record becomes four words with a zero in second place: {7, 0, 3} is stored as 7, 0, 0,
    // 3.
    for (const auto& record : records) words.insert(words.end(), {record[0], 0, record[1], record[2]});
    return "{" + members + R"("geometricType": ")" + type + R"(", "primitives": )" +
           AddBuffer(BytesOf(words)) + "}";
}

// Lists without entries are still written, as []. Nothing is changed here, so a test can open, add
// more and open again.
Document SceneTest::MakeDocument() const {
    const std::string manifest = R"({"header": {)" + m_Header + R"(}, "root": )" + to_string(m_Root) +
                                 R"(, "binaries": [{"uri": "data", "byteLength": )" +
                                 to_string(m_Payload.size()) + R"(}], "buffers": )" + ListOf(m_Buffers) +
                                 R"(, "vertexLayouts": )" + ListOf(m_Layouts) + R"(, "geometries": )" +
                                 ListOf(m_Geometries) + R"(, "nodes": )" + ListOf(m_Nodes) +
                                 R"(, "materials": )" + ListOf(m_Materials) + R"(, "textures": )" +
                                 ListOf(m_Textures) + R"(, "images": )" + ListOf(m_Images) + "}";
    return {manifest, {{"data", m_Payload}}};
}

// The returned flag and the root must agree, and this is checked on each open. The reader hands
// over one reference, so AdoptRef must not add another.
Ref<VEK3DBagRep> SceneTest::Open(const Document& document) {
    const std::string packed = document.Packed();
    VEKRep* root = nullptr;
    const bool isOpen = VEK4QVRReader().Open(packed.data(), packed.size(), root);
    EXPECT_EQ(isOpen, root != nullptr);
    return AdoptRef(RepCast<VEK3DBagRep>(root));
}

// Needs m_Root to be 0. The reader wraps a root mesh in a bag, so the mesh is child 0. With a
// matrix among the members another bag would stand there, and Child would throw. ShareRef keeps
// the mesh when the temporary root goes.
Ref<VEKSurfacicRep> SceneTest::OpenMesh(const std::vector<int>& geometries, const std::string& members) {
    m_Nodes = {Mesh(geometries, members)};
    return ShareRef(&Child<VEKSurfacicRep>(*Open(), 0));
}
