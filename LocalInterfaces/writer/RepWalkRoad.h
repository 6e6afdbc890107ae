#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "format/VEK4QVRStructs.h"
#include "host/draw/vDrawInformation.h"

class VEKRep;
class VisJSONValue;

// All that the rep walk leaves to a road.
class RepWalkRoad {
public:
    // Whether the rep was written as a light.
    virtual bool WriteLight(const VEKRep& rep) = 0;

    // Updates the walk's light map for the rep's subtree.
    virtual void WriteLightMap(const VEKRep& rep) = 0;

    // Each gives the position of the entry in "materials", or -1.
    virtual int WriteMaterial(const VEKMaterialApplication& application, bool doubleSided) = 0;
    virtual int WriteAttributeSet(const VEKGraphicAttributeSet& attributes, VEK4QVRStructs::DrawingMode kind,
                                  float size) = 0;

    // The section "vertexLayouts", and the keys of one attribute in it.
    virtual VisJSONValue& GetVertexLayouts() = 0;
    virtual void WriteVertexAttribute(const VEK4QVRStructs::VertexAttribute& attribute,
                                      VisJSONValue& entry) = 0;

    // The width of an index buffer follows the largest vertex count known in its rep. This is the count
    // known before any of the rep's streams is written.
    virtual std::size_t CountVerticesAhead(
        std::span<const std::unique_ptr<vDrawInformation>> infos) const = 0;

    // Reports a second component of one kind. `attribute` is the enumerator's name, such as "eNormal".
    virtual void ReportSecondComponent(const std::string& attribute) const = 0;

protected:
    ~RepWalkRoad() = default;
};
