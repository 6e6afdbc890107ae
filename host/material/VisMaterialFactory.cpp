/*
 * Adapts a model material to the graphic material interface, so that an application can hold it
 * and later get it back through GetVisMaterial().
 */
#include "host/material/VisMaterialFactory.h"

#include "host/material/VisMaterial.h"

namespace {

class GraphicMaterialWrapper final : public VEKGraphicMaterial {
public:
    explicit GraphicMaterialWrapper(VisMaterial* material) : m_spMaterial(ShareRef(material)) {}

    // Within this file the type goes with a material that is not null, since the factory turns
    // null away first.
    VEKMaterialType GetMatType() const override { return OmbraMaterial; }
    VisMaterial* GetVisMaterial() const override { return m_spMaterial.Get(); }

private:
    Ref<VisMaterial> m_spMaterial;
};

}  // namespace

Ref<VEKGraphicMaterial> VisMaterialFactory::CreateGraphicMaterialWrapper(VisMaterial* material) {
    if (!material) return nullptr;
    return MakeRef<GraphicMaterialWrapper>(material);
}
