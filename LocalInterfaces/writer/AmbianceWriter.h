#pragma once

#include <functional>

#include "host/scene/VEKVisAmbiance.h"

class DocumentWriter;
class Vis4QVRStreamer;
class VisJSONValue;

// Writes an ambiance into a document's "ambiance" and "lights".
class AmbianceWriter {
public:
    // Gives the position of the material's entry in "materials".
    using MaterialAdder = std::function<int(VEKGraphicMaterial* material)>;
    // Whether the environment light's matrix is written when it is the identity.
    enum class IdentityMatrix { eWritten, eOmitted };

    AmbianceWriter(const VEKVisAmbiance& ambiance, DocumentWriter& document, const Vis4QVRStreamer& keys);

    // Every part. What the document has no place for is reported, and so is a predefined ambiance that was
    // changed, since a reader takes it by its name alone.
    void Write(const MaterialAdder& addGroundMaterial, IdentityMatrix identityMatrix);

private:
    // Writes into `root` in place of the document's own.
    AmbianceWriter(const VEKVisAmbiance& ambiance, DocumentWriter& document, const Vis4QVRStreamer& keys,
                   VisJSONValue& root);

    void WriteParts(const MaterialAdder& addGroundMaterial, IdentityMatrix identityMatrix);
    bool IsWrittenAsItsPreset(IdentityMatrix identityMatrix) const;

    void WriteSurroundings(const MaterialAdder& addGroundMaterial);
    // Each tells whether the ambiance has that light. They take the same place, so a document holds one.
    bool WriteSkyLight();
    bool WriteEnvironmentLight();
    void WriteEnvironmentMatrix();
    void WriteDirectionalLights();

    VisJSONValue MakeBackground();
    VisJSONValue MakeBackgroundGeometry() const;
    VisJSONValue MakeGround(const MaterialAdder& addMaterial) const;
    VisJSONValue& AddEnvironmentEntry(const char* type);
    void WriteImage(const VEKVisAmbiance::Image& image, VisJSONValue& entry);

    const VEKVisAmbiance& m_Ambiance;
    DocumentWriter& m_Document;
    const Vis4QVRStreamer& m_Keys;
    VisJSONValue& m_Root;
    VisJSONValue& m_Entry;
};
