#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/math/VEK3DBoundingSphere.h"
#include "host/scene/VEKGraphicAttributeSet.h"
#include "host/scene/VEKMetaClass.h"
#include "host/system/VEKRefCounted.h"

class VEKGraphicMaterial;
class VEKMaterialApplication;
class vIDrawable;

// The bits of a rep's inheritance mode.
struct VEKInheritanceMode {
    static constexpr std::uint32_t kNone = 0;
    static constexpr std::uint32_t kColor = 0x4;
    static constexpr std::uint32_t kTransparency = 0x1000;
    static constexpr std::uint32_t kAttributes = kColor | kTransparency;
    // Marks a bag whose drawable may refuse to give batched draw information.
    static constexpr std::uint32_t kMayRefuseBatch = 0x4000000;
};

// A node of the scene graph. A rep holds a reference to each of its children, and one child may be under
// several parents, or several times under one. Several threads may read a graph that nobody changes.
class VEK_HOST_API VEKRep : public VEKRefCounted {
public:
    VEKRep(const VEKRep&) = delete;
    VEKRep& operator=(const VEKRep&) = delete;

    static const VEKMetaClass& MetaObject();
    virtual const VEKMetaClass& GetMetaObject() const;

    // Appends a child. A null child, and one that would become its own ancestor, is reported and refused.
    bool AddChild(Ref<VEKRep> child);

    // Attaches a bag that holds a light source. It is a child like any other.
    bool AddLightRep(Ref<VEKRep> lightBag) { return AddChild(std::move(lightBag)); }

    // Removes the last occurrence of a child, at a cost that does not grow with the number of its siblings.
    bool RemoveChild(const VEKRep& child);

    std::size_t GetChildCount() const { return m_Children.size() - m_GapCount; }

    // The children as they are now, in order.
    std::vector<VEKRep*> GetChildren() const;

    // A rep has one parent for each time it is a child. Null past the last one.
    std::size_t GetParentCount() const { return m_Parents.size(); }
    VEKRep* GetParent(std::size_t position = 0) const;

    // Empty until it is set.
    const VEK3DBoundingSphere& GetBoundingSphere() const { return m_BoundingSphere; }
    void SetBoundingSphere(const VEK3DBoundingSphere& sphere) { m_BoundingSphere = sphere; }

    const VEKGraphicAttributeSet& GetGraphicAttributeSet() const { return m_Attributes; }
    void SetGraphicAttributeSet(const VEKGraphicAttributeSet& attributes) { m_Attributes = attributes; }

    // Bits of VEKInheritanceMode.
    std::uint32_t GetInheritanceMode() const { return m_InheritanceMode; }
    void SetInheritanceMode(std::uint32_t mode) { m_InheritanceMode = mode; }
    bool PassesAttributesDown() const { return (m_InheritanceMode & VEKInheritanceMode::kAttributes) != 0; }

    // Set when one material holds for the whole subtree.
    bool GetSubtreeMaterialFlag() const { return m_SubtreeMaterial; }
    void SetSubtreeMaterialFlag(bool flag) { m_SubtreeMaterial = flag; }

    // The rep keeps a copy, so the caller's object stays the caller's.
    void AddMaterialApplication(const VEKMaterialApplication& application);

    // Takes one of the objects that GetMaterialApplications gave. False for any other.
    bool RemoveMaterialApplication(const VEKMaterialApplication& application);

    // The rep's copies, in order. None is null.
    std::span<const Ref<VEKMaterialApplication>> GetMaterialApplications() const { return m_Applications; }

    // The application that counts: the first with a graphic material, else the first. Null without any.
    VEKMaterialApplication* GetMaterialApplication() const;

    // The graphic material of that application. Null when the rep has no material of its own.
    VEKGraphicMaterial* GetGraphicMaterial() const;

    // A drawable that takes the place of the one the rep's class has. Null unless one was set.
    const vIDrawable* GetDrawable() const { return m_spDrawable.Get(); }
    void SetDrawable(Ref<const vIDrawable> drawable);

protected:
    VEKRep();
    ~VEKRep() override;

private:
    // The two ends of an edge know each other's position, so that neither list is ever searched to cut it.
    struct ChildLink {
        Ref<VEKRep> m_spChild;  // Null for the gap that a removed child leaves.
        std::size_t m_ParentPosition;
    };
    struct ParentLink {
        VEKRep* m_pParent;
        std::size_t m_ChildPosition;
    };

    bool IsBelowOrAt(const VEKRep& rep) const;
    const ChildLink* FindLastLink(const VEKRep& child) const;
    Ref<VEKRep> Unlink(std::size_t position);
    void CloseGaps();
    void MoveChildrenTo(std::vector<Ref<VEKRep>>& orphans);

    std::vector<ChildLink> m_Children;
    std::size_t m_GapCount = 0;
    std::vector<ParentLink> m_Parents;
    std::vector<Ref<VEKMaterialApplication>> m_Applications;
    Ref<const vIDrawable> m_spDrawable;
    VEK3DBoundingSphere m_BoundingSphere;
    VEKGraphicAttributeSet m_Attributes;
    std::uint32_t m_InheritanceMode = VEKInheritanceMode::kNone;
    bool m_SubtreeMaterial = false;
};

// The rep as a `T`, or null when it is null or of another class.
template <class T>
T* RepCast(VEKRep* rep) {
    return rep && rep->GetMetaObject().IsAKindOf(T::MetaObject()) ? static_cast<T*>(rep) : nullptr;
}

template <class T>
const T* RepCast(const VEKRep* rep) {
    return rep && rep->GetMetaObject().IsAKindOf(T::MetaObject()) ? static_cast<const T*>(rep) : nullptr;
}
