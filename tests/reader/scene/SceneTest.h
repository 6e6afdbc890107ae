#pragma once

#include <gmock/gmock.h>

#include <span>
#include <string>
#include <vector>

#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEKSurfacicRep.h"
#include "support/CheckCapture.h"
#include "support/Document.h"
#include "support/Road.h"

// A JSON array of these texts.
std::string ListOf(const std::vector<std::string>& items);

template <class T>
std::vector<T> ToVector(std::span<const T> values) {
    return {values.begin(), values.end()};
}

// Collects the entries of a document as texts, and its buffers in one binary. Adders give the index.
class SceneTest : public RoadTest {
protected:
    struct Attribute {
        std::string m_Name;
        std::string m_Bytes;
        int m_Dimension = 3;
        std::string m_Format = "FLOAT";
    };

    static constexpr const char* kOneTriangle = R"([{"start": 0, "count": 3, "geometricType": "FACE"}])";

    // The vertices (x, 0, 0), (x + 1, 0, 0), ...
    static Attribute Positions(int count, float x = 0);

    // Node entries. Here and below, `members` go into the entry, each followed by a comma.
    static std::string Group(const std::vector<int>& children, const std::string& members = "");
    static std::string Mesh(const std::vector<int>& geometries, const std::string& members = "");

    std::string AddBuffer(const std::string& bytes, const std::string& members = "");
    int AddGeometry(const std::vector<Attribute>& attributes, const std::string& indices,
                    const std::string& groups = kOneTriangle,
                    const std::string& indexFormat = "UNSIGNED_BYTE");
    int AddTriangle(const std::string& groupMembers = "");
    void AddTexture(const std::string& members = "");

    // A drawing group over a new buffer of {id, start, count} records.
    std::string GroupOfRecords(const std::string& type,
                               const std::vector<std::array<std::uint32_t, 3>>& records,
                               const std::string& members = R"("start": 0, "count": 0,)");

    Document MakeDocument() const;

    // Null when the open fails.
    static Ref<VEK3DBagRep> Open(const Document& document);
    Ref<VEK3DBagRep> Open() const { return Open(MakeDocument()); }

    // Opens a document whose root node is a mesh of these geometries.
    Ref<VEKSurfacicRep> OpenMesh(const std::vector<int>& geometries, const std::string& members = "");

    template <class T = VEKRep>
    static T& Child(const VEKRep& parent, std::size_t position) {
        T* child = RepCast<T>(parent.GetChildren().at(position));
        if (!child) throw std::logic_error("The child is of another class");
        return *child;
    }

    std::string m_Header = R"("version": " 3.2")";
    int m_Root = 0;
    std::vector<std::string> m_Nodes, m_Geometries, m_Layouts, m_Buffers, m_Materials, m_Textures, m_Images;
    std::string m_Payload = "?";  // So that no buffer is aligned.
    CheckCapture m_Checks;
};
