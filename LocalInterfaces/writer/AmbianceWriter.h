#pragma once

#include <functional>

#include "host/scene/VEKVisAmbiance.h"

class DocumentWriter;
class Vis4QVRStreamer;
class VisJSONValue;

// Writes an ambiance into a document's "ambiance" and "lights", in the steps that a road chooses.
class AmbianceWriter {
public:
    // Gives the position of the material's entry in "materials".
    using MaterialAdder = std::function<int(VEKGraphicMaterial* material)>;

    AmbianceWriter(const VEKVisAmbiance& ambiance, DocumentWriter& document, const Vis4QVRStreamer& keys);

    // Everything but the lights.
    void WriteSurroundings(const MaterialAdder& addGroundMaterial);

    // Each tells whether the ambiance has that light. They take the same place, so a document holds one.
    bool WriteSkyLight();
    bool WriteEnvironmentLight();
    void WriteEnvironmentMatrix();

    void WriteDirectionalLights();

private:
    VisJSONValue MakeBackground();
    VisJSONValue MakeBackgroundGeometry() const;
    VisJSONValue MakeGround(const MaterialAdder& addMaterial) const;
    VisJSONValue& AddEnvironmentEntry(const char* type);
    void WriteImage(const VEKVisAmbiance::Image& image, VisJSONValue& entry);

    const VEKVisAmbiance& m_Ambiance;
    DocumentWriter& m_Document;
    const Vis4QVRStreamer& m_Keys;
    VisJSONValue& m_Entry;
};
