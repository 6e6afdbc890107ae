#pragma once

#include "host/math/VEKMathVector.h"
#include "host/math/VEKVisColorf.h"
#include "host/scene/VEK3DRep.h"

enum class VEKLightSourceType { eDirectional = 0, ePositional = 1, eArea = 2 };

// What a light stays fixed to when the viewpoint moves.
enum class VEKLightSourceMode { eViewpoint = 0, eModel = 1 };

enum class VEKLightAreaType { eNone = 0, eSphere = 1, eTube = 2, eDisk = 3, eRectangle = 4 };

// A light in the scene graph. Its vectors are in the space of the bag that holds it.
class VEK_HOST_API VEK3DLightSourceRep : public VEK3DRep {
public:
    // The cut-off angle of a light that shines all around: any other makes a positional light a spot.
    static constexpr float kNoCutoff = 180;

    struct Location {
        VEKMathPointf m_Position;
        VEKMathDirectionf m_Direction;
    };
    // Both are zero until they are set, which leaves the turn about the direction open.
    struct UpAndRight {
        VEKMathDirectionf m_Up, m_Right;
    };
    struct Spot {
        float m_CutoffAngle = kNoCutoff;  // The cone's full opening, in degrees.
        float m_Exponent = 1;             // How fast the light fades away from the cone's axis.
    };
    struct Colors {
        VEKVisColorf m_Ambient{0, 0, 0, 1}, m_Diffuse{1, 1, 1, 1}, m_Specular{1, 1, 1, 1};
    };
    struct TubeSize {
        float m_Width, m_Radius;
    };
    struct RectangleSize {
        float m_Width, m_Height;
    };

    static Ref<VEK3DLightSourceRep> CreateRep(VEKLightSourceType type, VEKLightSourceMode mode,
                                              const VEKMathPointf& position,
                                              const VEKMathDirectionf& direction,
                                              float cutoffAngle = kNoCutoff);

    static const VEKMetaClass& MetaObject();
    const VEKMetaClass& GetMetaObject() const override;

    VEKLightSourceType GetType() const { return m_Type; }
    VEKLightSourceMode GetMode() const { return m_Mode; }

    const Location& GetLocationParameters() const { return m_Location; }
    void SetLocationParameters(const VEKMathPointf& position, const VEKMathDirectionf& direction) {
        m_Location = {position, direction};
    }

    const UpAndRight& GetUpAndRightParameters() const { return m_UpAndRight; }
    void SetUpAndRightParameters(const VEKMathDirectionf& up, const VEKMathDirectionf& right) {
        m_UpAndRight = {up, right};
    }

    const Spot& GetSpotLightParameters() const { return m_Spot; }
    void SetSpotLightParameters(float cutoffAngle, float exponent) { m_Spot = {cutoffAngle, exponent}; }

    // The angle at which a spot begins to fade.
    float GetSpotLightInnerParameters() const { return m_InnerAngle; }
    void SetSpotLightInnerParameters(float angle) { m_InnerAngle = angle; }

    // A null argument leaves that colour as it is.
    const Colors& GetColorParameters() const { return m_Colors; }
    void SetColorParameters(const VEKVisColorf* ambient, const VEKVisColorf* diffuse,
                            const VEKVisColorf* specular);

    // A physical light is as bright as its power says, any other as its colours do.
    bool IsPhysical() const { return m_Physical; }
    void SetPhysical(bool physical) { m_Physical = physical; }
    float GetPhysicalPower() const { return m_Power; }
    void SetPhysicalPower(float power) { m_Power = power; }

    bool GetShadowFlag() const { return m_Shadows; }
    void SetShadowFlag(bool shadows) { m_Shadows = shadows; }

    // An area light has one shape, the last one set. Only that shape's size has a meaning.
    VEKLightAreaType GetAreaType() const { return m_Area.m_Type; }
    float GetSphereAreaSize() const { return m_Area.m_Radius; }
    float GetDiskAreaSize() const { return m_Area.m_Radius; }
    TubeSize GetTubeAreaSize() const { return {m_Area.m_Width, m_Area.m_Radius}; }
    RectangleSize GetRectangleAreaSize() const { return {m_Area.m_Width, m_Area.m_Height}; }
    void SetSphereArea(float radius);
    void SetDiskArea(float radius);
    void SetTubeArea(float width, float radius);
    void SetRectangleArea(float width, float height);

protected:
    VEK3DLightSourceRep(VEKLightSourceType type, VEKLightSourceMode mode) : m_Type(type), m_Mode(mode) {}

private:
    struct Area {
        VEKLightAreaType m_Type = VEKLightAreaType::eNone;
        float m_Width = 0, m_Height = 0, m_Radius = 0;
    };

    VEKLightSourceType m_Type;
    VEKLightSourceMode m_Mode;
    Location m_Location;
    UpAndRight m_UpAndRight;
    Spot m_Spot;
    float m_InnerAngle = 0;
    Colors m_Colors;
    Area m_Area;
    float m_Power = 1;
    bool m_Physical = false;
    bool m_Shadows = false;
};
