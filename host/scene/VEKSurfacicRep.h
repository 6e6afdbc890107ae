#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "host/material/VEKMaterialApplication.h"
#include "host/scene/VEK3DFaceGP.h"
#include "host/scene/VEK3DLineGP.h"
#include "host/scene/VEK3DRep.h"

enum class VEKLineType : std::uint32_t { eEdge = 0, eSharpEdge = 1, eSmoothEdge = 2, eWireEdge = 8 };

// A rep that is drawn: faces, and the lines along their edges. Group reps under bags: the children of a
// rep that draws anything are neither drawn nor exported.
class VEK_HOST_API VEKSurfacicRep : public VEK3DRep {
public:
    struct Face {
        Ref<const VEK3DFaceGP> m_spPrimitive;
        VEKGraphicAttributeSet m_Attributes;
        std::vector<Ref<VEKMaterialApplication>> m_Applications;  // The face's own copies. None is null.

        // The application that counts: the first with a graphic material. Null when there is none.
        VEK_HOST_API VEKMaterialApplication* GetMaterialApplication() const;
    };

    struct Line {
        Ref<const VEK3DLineGP> m_spPrimitive;
        VEKGraphicAttributeSet m_Attributes;
        VEKLineType m_Type;
    };

    static Ref<VEKSurfacicRep> CreateRep();

    static const VEKMetaClass& MetaObject();
    const VEKMetaClass& GetMetaObject() const override;

    // A null primitive is reported and left out.
    void AddGP(Ref<const VEK3DFaceGP> face, const VEKGraphicAttributeSet& attributes = {});
    void AddLineGP(VEKLineType type, Ref<const VEK3DLineGP> line,
                   const VEKGraphicAttributeSet& attributes = {});

    // Adds a face with materials of its own, of which it keeps copies. Null applications are skipped.
    void AddGPWithMaterials(Ref<const VEK3DFaceGP> face, const VEKGraphicAttributeSet& attributes,
                            std::initializer_list<const VEKMaterialApplication*> applications);

    std::span<const Face> GetFaces() const { return m_Faces; }
    std::span<const Line> GetLines() const { return m_Lines; }

    // Whether any face has a material application of its own. The rep's applications do not count.
    bool HasFaceMaterials() const { return m_HasFaceMaterials; }

protected:
    VEKSurfacicRep();
    ~VEKSurfacicRep() override;

private:
    std::vector<Face> m_Faces;
    std::vector<Line> m_Lines;
    bool m_HasFaceMaterials = false;
};
