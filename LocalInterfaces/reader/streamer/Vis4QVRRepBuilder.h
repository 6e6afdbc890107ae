#pragma once

#include <memory>
#include <optional>

#include "format/VEK4QVRVersion.h"
#include "host/scene/VEKSurfacicRep.h"
#include "reader/streamer/StreamerMaterials.h"

// Builds the rep of a node that has geometry. Serves one document.
class Vis4QVRRepBuilder {
public:
    enum Kind { eSurfacic = 0 };

    // Empty, with a report, for any version but 2.3, 3.0, 3.1 and 3.2.
    static std::shared_ptr<Vis4QVRRepBuilder> Create(Kind kind, VEK4QVRStructs::Version version);

    Vis4QVRRepBuilder(const Vis4QVRRepBuilder&) = delete;
    Vis4QVRRepBuilder& operator=(const Vis4QVRRepBuilder&) = delete;
    virtual ~Vis4QVRRepBuilder() = default;

    // Everything below needs all three.
    void SetStreamer(std::shared_ptr<Vis4QVRStreamer> streamer) { m_spStreamer = std::move(streamer); }
    void SetJSONRoot(std::shared_ptr<VisJSONValue> root) { m_spJSONRoot = std::move(root); }
    void SetResourceLoader(std::shared_ptr<Vis4QVRResourceImporter> loader) {
        m_spResLoader = std::move(loader);
    }

    virtual Ref<VEKSurfacicRep> CreateRep() const = 0;

    // Fills a rep that has the node's material already. False when the node gives no vertex buffer, or its
    // light map finds no material.
    virtual bool Build(VEKSurfacicRep& rep, const VisJSONValue& node) = 0;

    virtual std::optional<VEK4QVRStructs::MaterialKind> GetMaterialKind(const VisJSONValue& material) const {
        return ReadMaterialKind(Keys(), material);
    }

protected:
    Vis4QVRRepBuilder() = default;

    const Vis4QVRStreamer& Keys() const { return *m_spStreamer; }
    const VisJSONValue& Root() const { return *m_spJSONRoot; }
    Vis4QVRResourceImporter& Resources() const { return *m_spResLoader; }

private:
    std::shared_ptr<Vis4QVRStreamer> m_spStreamer;
    std::shared_ptr<VisJSONValue> m_spJSONRoot;
    std::shared_ptr<Vis4QVRResourceImporter> m_spResLoader;
};
