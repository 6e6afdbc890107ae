#pragma once

#include "conversion/MaterialConverter.h"

// The host's two physically based models, whose parameters keep their names in an entry.
class PhysicallyBasedConverter : public virtual MaterialConverter {
public:
    struct Parameter;

protected:
    explicit PhysicallyBasedConverter(bool transparent) : m_Transparent(transparent) {}

    // The earlier model.
    void StreamMaterial() override;
    void UnStreamMaterial() override;

    // The later model: all of the earlier one, and five more parameters.
    void StreamLaterModel();
    void UnStreamLaterModel();

    // Where the families differ.
    virtual const char* GetHostModelName() const = 0;
    virtual void StreamAlphaRules() = 0;
    virtual void UnStreamAlphaRules() = 0;
    virtual void StreamCutoutRule(const VisJSONValue& /*cutoutOpacity*/) {}
    virtual bool WriteAttenuationDistanceStandIn() { return false; }  // In both directions.

    // Both make the textures that follow keep their alpha.
    void WriteAlphaTest();
    void ReadAlphaTest(const char* hostKey);

    // Whether a texture keeps its alpha channel. It changes as the parameters go by.
    bool m_Transparent;

private:
    void StreamParameter(const Parameter& parameter);
    void UnStreamParameter(const Parameter& parameter);
};
