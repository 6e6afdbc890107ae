/*
 * Holds the settings of three effects on a rendered picture and applies none of them itself. Tone
 * mapping and bloom are optionals, so whether they are on is separate from their values, while
 * color grading is on when its table has a texture. A reader has to test for this before it uses
 * the settings.
 */
#pragma once

#include <optional>

#include "host/material/IVisTexture.h"
#include "host/math/VEKVisColorf.h"

// What is done to a picture once it is rendered. Each effect is off until it is set.
class VEKVisPostEffects : public VEKRefCounted {
public:
    struct ToneMapping {
        struct Photographic {
            float m_Exposure = 0;
            float m_VignettingPower = 0;
            float m_GammaCorrection = 2.2f;
            float m_CrushBlack = 0;
            float m_BurnHighlight = 1;
            float m_Saturation = 1;
            VEKVisColorf m_ColorCorrection{1, 1, 1, 1};
        };
    };
    struct Bloom {
        struct Basic {
            float m_Intensity = 1;
            float m_LightThreshold = 1;
        };
    };
    struct ColorGrading {
        struct LUT {
            IVisTexturePtr m_spTexture;
        };
    };

    static Ref<VEKVisPostEffects> Create() { return AdoptRef(new VEKVisPostEffects); }

    const std::optional<ToneMapping::Photographic>& GetToneMapping() const { return m_ToneMapping; }
    // Storing a value is what turns the effect on, even if each field still has its default.
    void SetToneMapping(const ToneMapping::Photographic& toneMapping) { m_ToneMapping = toneMapping; }

    const std::optional<Bloom::Basic>& GetBloom() const { return m_Bloom; }
    void SetBloom(const Bloom::Basic& bloom) { m_Bloom = bloom; }

    // Off while the table has no texture.
    const ColorGrading::LUT& GetColorGrading() const { return m_ColorGrading; }
    // A table with a null texture turns color grading off again.
    void SetColorGrading(const ColorGrading::LUT& table) { m_ColorGrading = table; }

private:
    // Private, so that code outside the class gets its instances from Create, already held by a
    // Ref.
    VEKVisPostEffects() = default;

    std::optional<ToneMapping::Photographic> m_ToneMapping;
    std::optional<Bloom::Basic> m_Bloom;
    ColorGrading::LUT m_ColorGrading;
};
