#pragma once

#include <string>
#include <string_view>

#include "host/json/VisJSONValue.h"
#include "host/material/IVisTexture.h"
#include "host/material/VisMaterialModelVersion.h"
#include "host/system/VEKHostApi.h"
#include "host/system/VEKRefCounted.h"
#include "host/system/VEKUnicodeString.h"

class VisMaterial;
class VisMaterialApplication;
struct VisMaterialTexture;
struct VisParameterInfo;

// Turns a material into a JSON document and back. A derived class stores the documents and the textures,
// and names the models and the wrap modes.
//
// The material document:
//
//   {"materials": [{"type": "KWPBR19", "ior": 1.5,
//                   "albedo": {"value": [1, 0, 0], "texture": 0, "UVSlot": "Default"}}],
//    "textures": [{"image": 7, "magFilter": "LINEAR", "minFilter": "LINEAR", "uWrap": ..., "vWrap": ...}]}
//
// The mapping information of an application:
//
//   {"uvSlots": {"Default": 0},
//    "mappings": [{"operator": {"type": "PLANAR", "transform": [16 numbers]}, "uvTransform": [6 numbers]}]}
//
// A mapping that reads a texture coordinate set has its name under "slot" in place of the "operator".
class VEK_HOST_API VisMaterialSerializer {
public:
    VisMaterialSerializer() = default;
    VisMaterialSerializer(const VisMaterialSerializer&) = delete;
    VisMaterialSerializer& operator=(const VisMaterialSerializer&) = delete;
    virtual ~VisMaterialSerializer();

    // Calls AddTexture() for each element of "textures", in order, and then WriteJSON() once.
    void Stream(const VisMaterial& material);

    // Builds the material of the document that ReadJSON() gives. Null when it names no known model.
    // A parameter whose texture GetTexture() does not give stays untextured.
    Ref<VisMaterial> UnStream();

    // Calls WriteJSON() once, also for an application without mappings. A UV slot that the material reads
    // and the application does not map is written as reading the default texture coordinate set.
    virtual void StreamMappingInfo(const VisMaterialApplication* application);

    // Sets the application's mappings from the document that ReadJSON() gives.
    virtual void UnStreamMappingInfo(VisMaterialApplication* application);

protected:
    virtual void WriteJSON(VisJSONValue& document) = 0;

    // `document` arrives as the previous call left it, so that one document can hold both the material and
    // its mapping information.
    virtual void ReadJSON(VisJSONValue& document) = 0;

    // A result of 0 or more is stored as the texture's "image", and is the index that GetTexture() later
    // gets. A texture without "image" is asked for by its position in "textures".
    virtual int AddTexture(const IVisTexturePtr& texture) = 0;
    virtual IVisTexturePtr GetTexture(int index) = 0;

    // For models with resources other than textures. The four built-in models have none.
    virtual int AddResource() = 0;
    virtual IVisTexturePtr GetResource() = 0;

    // A model without a name is stored under TypeDesc::ToString().
    virtual VEKUnicodeString GetModelName(const VisMaterialModelVersion::TypeDesc& typeDesc) const = 0;
    virtual VisMaterialModelVersion::TypeDesc GetModelTypeDesc(const VEKUnicodeString& name) const = 0;

    virtual int GetWrapMode(std::string_view name) const = 0;
    virtual std::string GetWrapModeName(int mode) const = 0;

    // Reserved. The answer does not change what is streamed.
    virtual bool QueryFlag() const = 0;

private:
    VisJSONValue StreamTexture(const VisMaterialTexture& texture);
    void UnStreamTexture(const VisJSONValue& source, const VisParameterInfo& info, VisMaterial& material);

    VisJSONValue m_ReadDocument;
};
