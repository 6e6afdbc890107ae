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
    void StreamOwnUvTransform(const TexturedParameter& parameter, VisJSONValue* texture);
    void UnStreamParameter(const TexturedParameter& parameter, bool transparent);

private:
    bool HasOwnUvTransforms() const override { return true; }
    std::optional<VEKUvTransform> GetSlotUvTransform(VisUVSlot slot) const override;
    void StreamMaterial() override;
    void UnStreamMaterial() override;

    const char* GetFormatKey(const TexturedParameter& parameter) const;
    void StreamSlotUvTransforms();
    bool NeedsOwnUvTransform(const TexturedParameter& map, const VisJSONValue& texture) const;
    void StreamPlainValues();
    void UnStreamPlainValues();
    void UnStreamMaps(bool transparent);
    void UnStreamTextureParamWithTransform(const TexturedParameter& parameter, bool transparent,
                                           TextureForm form);

    // Import: the entry's transforms of the default slot and of the light-map slot.
    VEKUvTransform m_Uv0Transform = kIdentityUvTransform;
    std::optional<VEKUvTransform> m_Uv1Transform;
};
