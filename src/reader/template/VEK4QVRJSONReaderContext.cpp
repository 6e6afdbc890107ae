/*
 * Drives the reading of one JSON document into the target template, section by section, in a fixed
 * order. Errors are collected in m_Errors on the way and do not stop the later sections. The
 * header comes before the sections that depend on the version.
 */
#include "reader/template/VEK4QVRJSONReaderContext.h"

#include <cstdio>

#include "reader/template/VEK4QVRPhysicalMaterialCB.h"

using namespace VEK4QVRStructs;

void VEK4QVRJSONReaderContext::Read(const PlaceBytes& placeBytes) {
    VEK4QVRPhysicalMaterialCB textureCallback(*m_pTargetTemplate);
    SetTextureCallback(&textureCallback);

    ReadRootIndex();
    ReadHeader();
    ReadBinaries();
    ReadBuffers();
    // The callback works on the records that ReadBinaries has just made, so it cannot run earlier.
    placeBytes(m_pTargetTemplate->m_Binaries);
    if (IsFrom3_0()) ReadVertexLayouts();
    ReadImages();
    ReadTextures();
    ReadNodes();
    ReadMaterials();
    ReadGeometries();
    if (IsFrom3_1()) {
        ReadLightInstances();
        ReadLights();
        ReadCameras();
        ReadRenderFrames();
        ReadActiveRenderFrame();
        ReadAmbiance();
    }

    // The callback object is local to this method, so the pointer must not outlive it.
    SetTextureCallback(nullptr);
    if (!m_Errors.empty()) std::printf("Problem");
}

void VEK4QVRJSONReaderContext::ReadRootIndex() {
    const Json& index = GetObject(*m_pRoot, "root");
    if (!index) return AddMissingSectionError("root");
    GetIntValue(index, m_pTargetTemplate->m_RootIndex);
}

void VEK4QVRJSONReaderContext::ReadHeader() {
    const Json& object = (*m_pRoot)["header"];
    if (!object) return AddError("Not a valid header");

    Header& header = m_pTargetTemplate->m_Header;
    GetFloat(object, "version", header.m_Version);
    // Without a version key this takes whatever the header record already held.
    m_DocVersion = header.m_Version;
    header.m_Generator = object["generator"].AsStringView();
    GetEnum(object, "unit", kUnits, header.m_Unit);
    GetEnum(object, "upAxis", kUpAxes, header.m_UpAxis);
}

void VEK4QVRJSONReaderContext::ReadActiveRenderFrame() {
    const Json& index = GetObject(*m_pRoot, "activeRenderFrame");
    if (!!index) GetIntValue(index, m_pTargetTemplate->m_ActiveRenderFrame);
}
