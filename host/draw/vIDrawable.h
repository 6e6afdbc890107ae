#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "host/draw/vDrawInformation.h"
#include "host/math/VEK3DBoundingSphere.h"
#include "host/math/VEK4x4Matrix.h"

class VEKRep;

// Turns a rep into draw informations, in two steps: a request tells how many there are and where they
// lie, then each is created in buffers of the caller's making.
//
// Surfacic reps have a drawable; VEKRep::SetDrawable gives one to any rep. A drawable stands for the
// geometry of the rep's whole subtree.
class VEK_HOST_API vIDrawable : public VEKRefCounted {
public:
    // Makes the streams and assemblies of draw informations. They belong to the caller who supplied the
    // factory: a drawable may use a stream in several of them, but keeps none for another caller.
    class BufferFactory {
    public:
        // Whatever a factory must keep for as long as its streams are in use.
        class VEK_HOST_API Memento : public VEKRefCounted {};

        virtual ~BufferFactory() = default;

        // Goes on from an earlier memento, or starts afresh with null.
        virtual void SetMemento(Memento* memento) = 0;
        virtual Memento* GetMemento() const = 0;

        virtual std::unique_ptr<vIVertexAssembly> CreateVertexAssembly() = 0;

        // Each gives null when the factory refuses.
        virtual Ref<vIDrawInfoStream> CreateVertexStream(vIDrawInfoStream::Layout layout) = 0;
        virtual Ref<vIDrawInfoStream> CreateNamedVertexStream(vIDrawInfoStream::Layout layout,
                                                              const VEKUnicodeString& identifier) = 0;
        virtual Ref<vIDrawInfoStream> CreateIndexStream(std::size_t size, vIDrawInfoStream::Type format) = 0;

        // Both arguments come from this factory. The assembly takes a reference of its own.
        virtual void SetVertexStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) = 0;
        virtual void SetIndexStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) = 0;
        virtual void AddNamedStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) = 0;
    };

    // Where one draw information lies in its rep.
    struct Placement {
        VEK4x4Matrix m_Matrix;
        VEK3DBoundingSphere m_Sphere;  // Encloses its vertices, before the matrix.
    };

    // Valid while its rep lives unchanged.
    struct Request {
        bool m_Batched = true;
        std::vector<Placement> m_Placements;  // One for each draw information.
        Ref<BufferFactory::Memento> m_spMemento;
        Ref<const VEKRefCounted> m_spPrepared{};  // What the drawable has worked out so far, for its own use.
    };

    // The drawable that the rep was given, else that of its class, else null.
    static const vIDrawable* Of(const VEKRep& rep);

    // Batched information has as few draw elements as possible. Unbatched information keeps the order of
    // the primitives and tells the range of each. Nothing when the drawable refuses.
    virtual std::optional<Request> RequestDrawInformation(const VEKRep& rep, bool batched) const = 0;

    // The draw information at that position of the request. May be null.
    virtual std::unique_ptr<vDrawInformation> CreateDrawInformation(const VEKRep& rep, const Request& request,
                                                                    std::size_t position,
                                                                    BufferFactory& factory) const = 0;
};
