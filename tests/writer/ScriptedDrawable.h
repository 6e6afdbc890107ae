/*
 * Lets a test script what a rep draws. The drawable answers a request with its placements, and is
 * then asked for one draw information by position; the position picks a script, which fills a
 * fresh Sketch whose result is moved out. Scripts and placements are matched by index, so they
 * have to stay equal in number. Requests are recorded for the tests to check.
 */
#pragma once

#include <cstring>
#include <functional>
#include <vector>

#include "host/draw/vIDrawable.h"
#include "support/Meshes.h"

// Puts a draw information together by hand.
class Sketch {
public:
    using Stream = vIDrawInfoStream;

    // One draw list has to exist from the start, because Draw() appends to the last one.
    explicit Sketch(vIDrawable::BufferFactory& factory) : m_Factory(factory) { m_Info.m_DrawLists.resize(1); }

    template <class Value>
    Ref<Stream> Vertices(const std::vector<Value>& values, std::vector<Stream::Component> components) {
        return Filled(m_Factory.CreateVertexStream({values.size() * sizeof(Value), components}), values);
    }

    Ref<Stream> Unfilled(const Stream::Layout& layout) { return m_Factory.CreateVertexStream(layout); }

    // Positions alone, all at the origin.
    Ref<Stream> Points(std::size_t count = 3) {
        // A point is three floats, which makes the 12 bytes given last; the default three points
        // take 36.
        return Vertices(std::vector<float>(3 * count), {{Stream::ePosition, Stream::eFloat, 3, 0, 12}});
    }

    template <class Index = std::uint32_t>
    Ref<Stream> Indices(const std::vector<Index>& indices = {0, 1, 2}) {
        // The type follows from the size of Index alone, so Index has to be an unsigned type of 1,
        // 2 or 4 bytes. The default gives 3 * 4 = 12 bytes of eUInt.
        const auto type = sizeof(Index) == 1   ? Stream::eUChar
                          : sizeof(Index) == 2 ? Stream::eUShort
                                               : Stream::eUInt;
        return Filled(m_Factory.CreateIndexStream(indices.size() * sizeof(Index), type), indices);
    }

    // Adds an assembly, and gives an element that draws its first three indices.
    vDrawElement& Add(const Ref<Stream>& vertices, const Ref<Stream>& indices) {
        // Read before the assembly is added, the size is the index of the new one. A null stream
        // is simply not set on it.
        const auto number = static_cast<std::uint32_t>(m_Info.m_Assemblies.size());
        vIVertexAssembly* assembly = m_Info.m_Assemblies.emplace_back(m_Factory.CreateVertexAssembly()).get();
        if (vertices) m_Factory.SetVertexStream(assembly, vertices.Get());
        if (indices) m_Factory.SetIndexStream(assembly, indices.Get());
        return Draw(number);
    }

    vDrawElement& AddTriangle() { return Add(Points(), Indices()); }

    // One more element over an assembly.
    vDrawElement& Draw(std::uint32_t assembly) {
        vDrawElement& element = m_Info.m_DrawLists.back().emplace_back();
        element.m_Count = 3;
        element.m_Assembly = assembly;
        return element;
    }

    vDrawInformation m_Info;

private:
    template <class Value>
    static Ref<Stream> Filled(Ref<Stream> stream, const std::vector<Value>& values) {
        // The lambda holds its own copy of the values, so it can still fill a block after the
        // caller's vector is gone. It copies as many bytes as the block has, which is why streams
        // are created with the exact size of their values.
        stream->SetSource(
            [values](std::span<char> block) { std::memcpy(block.data(), values.data(), block.size()); });
        return stream;
    }

    vIDrawable::BufferFactory& m_Factory;
};

// Gives one draw information for each script; null for an empty one.
class ScriptedDrawable final : public vIDrawable {
public:
    using Script = std::function<void(Sketch&)>;

    // Becomes the drawable of the rep.
    static ScriptedDrawable& On(VEKRep& rep, std::vector<Script> scripts = {&Sketch::AddTriangle}) {
        const Ref<ScriptedDrawable> drawable = MakeRef<ScriptedDrawable>();
        // Sized before the scripts are moved away, while their number is still known.
        drawable->m_Placements.resize(scripts.size());
        drawable->m_Scripts = std::move(scripts);
        rep.SetDrawable(drawable);
        return *drawable;
    }

    std::optional<Request> RequestDrawInformation(const VEKRep&, bool batched) const override {
        // Noted ahead of the refusal, so refused requests are in the list too.
        m_Requests.push_back(batched);
        if (m_Refuses) return std::nullopt;
        return Request{batched, m_Placements, nullptr};
    }

    std::unique_ptr<vDrawInformation> CreateDrawInformation(const VEKRep&, const Request&,
                                                            std::size_t position,
                                                            BufferFactory& factory) const override {
        // A null script is an empty std::function, and calling it would throw.
        if (!m_Scripts[position]) return nullptr;
        Sketch sketch(factory);
        m_Scripts[position](sketch);
        return std::make_unique<vDrawInformation>(std::move(sketch.m_Info));
    }

    std::vector<Script> m_Scripts;
    // Tests change these after On(), and the next request carries the new values.
    std::vector<Placement> m_Placements;
    bool m_Refuses = false;
    mutable std::vector<bool> m_Requests;  // Whether each was for batched information.
};

// A rep that is no bag, with one draw information.
inline Ref<VEKRep> MakeSketched(ScriptedDrawable::Script script) {
    const Ref<VEKRep> rep = VEKSurfacicRep::CreateRep();
    ScriptedDrawable::On(*rep, {std::move(script)});
    return rep;
}
