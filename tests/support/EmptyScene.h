/*
 * Writes a minimal document to a temporary file and opens it, so that a test has to spell out only
 * the members it is about. EmptySceneFile merges those members into a default manifest and packs
 * it with one PNG image. EmptyScene reads such a file and owns what comes out.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "VEK4QVRReader.h"
#include "support/Document.h"
#include "support/Json.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

// A file that holds a 3.2 document with an empty root node and one image, and beside them, or in their
// place, the given members.
class EmptySceneFile {
public:
    // `members` is the inside of a JSON object without its braces, such as "root": 1, and may be
    // empty.
    explicit EmptySceneFile(std::string_view members) {
        const std::vector<char> image = PNGBytes();
        VisJSONValue json = ParseJson(R"({
            "header": {"version": " 3.2"}, "root": 0, "nodes": [{"type": "Node3D", "children": []}],
            "binaries": [{"uri": "picture"}], "images": [{"format": "png", "binary": 0, "byteOffset": 0}],
            "buffers": [], "vertexLayouts": [], "textures": [], "materials": [], "geometries": [],
            "lightInstances": [], "lights": [], "cameras": [], "renderFrames": []})");
        // The length is known only once the image is encoded. Both places get the same one,
        // because the image fills its binary from offset 0.
        json["binaries"][0]["byteLength"] = json["images"][0]["byteLength"] = image.size();
        const VisJSONValue given = ParseJson("{" + std::string(members) + "}");
        // Replaces whole members at the top level and merges nothing below it. Whoever gives
        // "nodes" must therefore supply the root node too.
        for (const VisJSONValue::Member& member : given.Members()) json[member.Name()] = member.m_Value;

        const Document document{VisFancyJSONWriter::Write(json), {{"picture", {image.begin(), image.end()}}}};
        WriteFile(m_Path, document.Packed());
    }

    const char* Path() const { return m_Path.c_str(); }

private:
    // Must stay before m_Path, whose initializer uses it. Both are ready when the constructor body
    // writes the file.
    TempDir m_Directory;
    std::string m_Path = m_Directory / "scene";
};

// All that opening an EmptySceneFile hands out.
struct EmptyScene {
    explicit EmptyScene(std::string_view members) {
        VEKRep* root = nullptr;
        VEKVisAmbiance* ambiance = nullptr;
        VEK3DViewpoint* viewpoint = nullptr;
        VEKVisPostEffects* effects = nullptr;
        // The file is a temporary that is removed at the end of this statement, so the scene has
        // to do without it from here on.
        EXPECT_TRUE(VEK4QVRReader().Open(EmptySceneFile(members).Path(), root, ambiance, viewpoint, effects));
        m_spRoot = AdoptRef(root);
        m_spAmbiance = AdoptRef(ambiance);
        m_spViewpoint = AdoptRef(viewpoint);
        m_spEffects = AdoptRef(effects);
    }

    Ref<VEKRep> m_spRoot;
    Ref<VEKVisAmbiance> m_spAmbiance;
    Ref<VEK3DViewpoint> m_spViewpoint;
    Ref<VEKVisPostEffects> m_spEffects;
};

// Takes over one reference to each object and keeps their order. The raw pointers stay in
// `objects` and must not be adopted again.
template <class T>
std::vector<Ref<T>> AdoptAll(const std::vector<T*>& objects) {
    std::vector<Ref<T>> owners;
    for (T* object : objects) owners.push_back(AdoptRef(object));
    return owners;
}
