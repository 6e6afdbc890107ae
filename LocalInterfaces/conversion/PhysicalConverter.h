#pragma once

#include "conversion/MaterialConverter.h"

// The host's physical model and "Physical" entries.
class PhysicalConverter : public virtual MaterialConverter {
public:
    struct TexturedParameter {
        const char* m_HostKey;
        const char* m_FormatKey;  // Null for the bump scale, which each family names its own way.
        const char* m_UvTransformKey;
    };

protected:
    static const TexturedParameter kNormalMap;
    static constexpr char kNormalMapFlipYKey[] = "normalMapFlipY";

    // Where the families differ.
    virtual const char* GetBumpScaleKey() const = 0;
    virtual float GetAlphaTestThreshold() const = 0;
    virtual void StreamParamUvTransform(const VEKUvTransform& transform, VisJSONValue& texture) const = 0;
    virtual void StreamNormalMap() = 0;
    virtual void StreamBumpMap() {}
    virtual void UnStreamBumpMap(bool /*transparent*/) {}

    // The value, the texture in object form and the texture's own transform, as far as the source has them.
    void StreamParameter(const TexturedParameter& parameter);
    void UnStreamParameter(const TexturedParameter& parameter, bool transparent);

private:
    bool HasOwnUvTransforms() const override { return true; }
    void StreamMaterial() override;
    void UnStreamMaterial() override;

    const char* GetFormatKey(const TexturedParameter& parameter) const;
    void StreamUv0Transform();
    void StreamPlainValues();
    void UnStreamPlainValues();
    void UnStreamMaps(bool transparent);
    void UnStreamTextureParamWithTransform(const TexturedParameter& parameter, bool transparent,
                                           TextureForm form);

    VEKUvTransform m_Uv0Transform = kIdentityUvTransform;
};
