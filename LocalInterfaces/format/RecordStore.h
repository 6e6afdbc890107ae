#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "format/BinaryPacker.h"
#include "format/PooledMap.h"
#include "format/VEK4QVRStructs.h"
#include "host/image/VEKPixelImage.h"
#include "host/material/IVisTexture.h"

class VisJSONValue;

// The records that both roads keep: binaries, buffers, geometries, images, nodes and vertex layouts, with the
// maps by which a writer recognises what it has written before.
//
// Adders give the record's index, finders an index or -1. Getters give null for an index out of range; the
// record moves when its section grows.
class RecordStore {
public:
    using Binary = VEK4QVRStructs::Binary;
    using Buffer = VEK4QVRStructs::Buffer;
    using Geometry = VEK4QVRStructs::Geometry;
    using Image = VEK4QVRStructs::Image;
    using Node = VEK4QVRStructs::Node;
    using VertexLayout = VEK4QVRStructs::VertexLayout;

    RecordStore() = default;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    std::int32_t AddBinary(Binary binary) { return Append(m_Binaries, std::move(binary)); }
    std::int32_t AddBuffer(const Buffer& buffer) { return Append(m_Buffers, buffer); }
    std::int32_t AddGeometry(Geometry geometry) { return Append(m_Geometries, std::move(geometry)); }
    std::int32_t AddNode(Node node) { return Append(m_Nodes, std::move(node)); }

    // A rep that has a node already stays with the first.
    std::int32_t AddNodeOfRep(Node node, const void* rep);
    std::int32_t FindNodeOfRep(const void* rep) const { return Find(m_NodeOfRep, rep); }
    void ClearNodes();

    // An equal image or layout is stored once.
    std::int32_t AddImage(const Image& image);
    std::int32_t AddVertexLayout(const VertexLayout& layout);
    std::int32_t FindVertexLayout(const VertexLayout& layout) const {
        return Find(m_VertexLayoutIndices, layout);
    }

    // Registers the position of the "materials" entry written for a host material, and gives it. A material
    // registered before keeps its index.
    std::int32_t AddMaterial(const void* material, bool doubleSided, std::int32_t index);
    std::int32_t FindMaterial(const void* material, bool doubleSided) const;

    // The same for the two words of a graphic attribute set. The size counts for points alone, and a mode
    // other than points, lines and triangles is never found, yet counts as registered.
    std::int32_t AddAttributeSetMaterial(std::uint64_t attributes, VEK4QVRStructs::DrawingMode kind,
                                         float size, std::int32_t index);
    std::int32_t FindAttributeSetMaterial(std::uint64_t attributes, VEK4QVRStructs::DrawingMode kind,
                                          float size) const;
    std::int32_t GetRegisteredMaterialCount() const;

    // These three report an index out of range. The const getters are silent.
    Binary* GetBinaryBuffer(std::int32_t index);
    Buffer* GetBuffer(std::int32_t index);
    Geometry* GetGeometry(std::int32_t index);

    const Binary* GetBinaryBuffer(std::int32_t index) const { return At(m_Binaries, index); }
    const Buffer* GetBuffer(std::int32_t index) const { return At(m_Buffers, index); }
    const Geometry* GetGeometry(std::int32_t index) const { return At(m_Geometries, index); }
    const Image* GetImage(std::int32_t index) const { return At(m_Images, index); }
    const Node* GetNode(std::int32_t index) const { return At(m_Nodes, index); }
    const VertexLayout* GetVertexLayout(std::int32_t index) const { return At(m_VertexLayouts, index); }

    std::int32_t GetBinaryCount() const { return Count(m_Binaries); }
    std::int32_t GetBufferCount() const { return Count(m_Buffers); }
    std::int32_t GetGeometryCount() const { return Count(m_Geometries); }
    std::int32_t GetImageCount() const { return Count(m_Images); }
    std::int32_t GetNodeCount() const { return Count(m_Nodes); }

    // The bytes of a range. Nothing for a binary that does not exist or, after a report, for a range outside
    // it.
    std::optional<std::span<const char>> GetBytes(std::int32_t binary, std::int64_t offset,
                                                  std::int64_t length) const;
    std::optional<std::span<const char>> GetBytes(const Buffer& buffer) const;

    // Packing, as BinaryPacker tells it. `binaries` is the document's "binaries" array.
    void SetMaxBinarySize(std::uint64_t size) { m_Packer.SetMaxBinarySize(size); }
    char* AllocateBinaryBuffer(Buffer& ioBuffer, VisJSONValue& binaries) {
        return m_Packer.Allocate(ioBuffer, m_Binaries, binaries);
    }
    void FinalizeBinaries() { m_Packer.Finalize(m_Binaries); }

    // Each adds an image with a binary of its own, as records and as entries of the document's "binaries" and
    // "images", and gives its index or -1. A linked image lives at `uri`; its size may be 0 for unknown.
    std::int32_t EmbedImage(std::span<const char> bytes, VEK4QVRStructs::ImageFormat format,
                            VisJSONValue& binaries, VisJSONValue& images);
    std::int32_t LinkImage(const std::string& uri, std::size_t size, VEK4QVRStructs::ImageFormat format,
                           VisJSONValue& binaries, VisJSONValue& images);

    // Embeds a texture as PNG, once: the first call decides whether it keeps its alpha channel.
    std::int32_t EmbedTextureImage(const IVisTexturePtr& texture, bool keepFormat, VisJSONValue& binaries,
                                   VisJSONValue& images);

    std::vector<Binary> m_Binaries;
    std::vector<Buffer> m_Buffers;
    std::vector<Geometry> m_Geometries;
    std::vector<Image> m_Images;
    std::vector<Node> m_Nodes;
    std::vector<VertexLayout> m_VertexLayouts;

protected:
    template <class Record>
    static std::int32_t Count(const std::vector<Record>& records) {
        return static_cast<std::int32_t>(records.size());
    }

    template <class Record>
    static const Record* At(const std::vector<Record>& records, std::int32_t index) {
        return index >= 0 && index < Count(records) ? &records[static_cast<std::size_t>(index)] : nullptr;
    }

    template <class Record, class Source>
    static std::int32_t Append(std::vector<Record>& records, Source&& record) {
        records.push_back(std::forward<Source>(record));
        return Count(records) - 1;
    }

    template <class Record, class Map>
    static std::int32_t AppendOnce(std::vector<Record>& records, Map& indices, const Record& record) {
        const auto [entry, isNew] = indices.try_emplace(record, Count(records));
        if (isNew) records.push_back(record);
        return entry->second;
    }

    template <class Map>
    static std::int32_t Find(const Map& indices, const typename Map::key_type& key) {
        const auto entry = indices.find(key);
        return entry == indices.end() ? -1 : entry->second;
    }

private:
    using AttributeSetKey = std::tuple<std::uint64_t, VEK4QVRStructs::DrawingMode, std::uint32_t>;
    static AttributeSetKey KeyOf(std::uint64_t attributes, VEK4QVRStructs::DrawingMode kind, float size);

    BinaryPacker m_Packer;
    PooledHashMap<const void*, std::int32_t> m_NodeOfRep;
    PooledMap<Image, std::int32_t> m_ImageIndices;
    PooledHashMap<std::uint32_t, std::int32_t> m_TextureIds;
    // By the address of the pixels and the keep-format flag. The reference keeps the address taken.
    PooledMap<std::pair<const char*, bool>, std::pair<Ref<VEKPixelImage>, std::int32_t>> m_EmbeddedPixels;
    std::map<VertexLayout, std::int32_t> m_VertexLayoutIndices;
    PooledMap<std::pair<const void*, bool>, std::int32_t> m_MaterialIndices;
    std::map<AttributeSetKey, std::int32_t> m_AttributeSetMaterialIndices;
    std::int32_t m_UnkeyedMaterialCount = 0;
};
