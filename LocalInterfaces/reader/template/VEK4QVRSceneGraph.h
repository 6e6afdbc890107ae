#pragma once

#include <vector>

#include "host/material/IVisTexture.h"
#include "host/scene/VEKRep.h"

class VEK3DLightSourceRep;
class VEK3DViewpoint;
class VEK4QVRTemplate;
class VEKVisAmbiance;
class VEKVisPostEffects;

// Turns an in-memory document into host objects. Serves one call, and the document must outlive it.
class VEK4QVRSceneGraph {
public:
    explicit VEK4QVRSceneGraph(VEK4QVRTemplate& document);

    // Builds the whole scene. An output that the document does not yield is left as it is.
    // The result only tells whether there is an ambiance: the root is always made.
    bool Build(Ref<VEKRep>& root, Ref<VEKVisAmbiance>& ambiance, Ref<VEK3DViewpoint>& viewpoint,
               Ref<VEKVisPostEffects>& postEffects);

    // Each appends to the list.
    bool LoadMaterials(std::vector<Ref<VEKMaterialApplication>>& applications);
    bool LoadTextures(std::vector<IVisTexturePtr>& textures);
    bool LoadCameras(std::vector<Ref<VEK3DViewpoint>>& viewpoints);
    bool LoadLights(std::vector<Ref<VEK3DLightSourceRep>>& lights);

private:
    // Lights, view and ambiance.
    void AddLightInstances(VEKRep& root);
    void CreateActiveView(Ref<VEK3DViewpoint>& viewpoint, Ref<VEKVisPostEffects>& postEffects);
    bool CreateAmbiance(Ref<VEKVisAmbiance>& ambiance);

    // Nodes, meshes and materials.
    Ref<VEKRep> BuildRoot();

    VEK4QVRTemplate* m_pDocument;
    float m_UnitScale = 1.0f;  // Millimetres per document unit, once the root is built.
};
