#pragma once

#include <string_view>

// Describes one class of reps. There is one object per class, so its address is its identity.
class VEKMetaClass {
public:
    constexpr VEKMetaClass(std::string_view name, const VEKMetaClass* base) : m_Name(name), m_pBase(base) {}
    VEKMetaClass(const VEKMetaClass&) = delete;
    VEKMetaClass& operator=(const VEKMetaClass&) = delete;

    std::string_view GetName() const { return m_Name; }

    // Whether this class is `other` or derives from it.
    bool IsAKindOf(const VEKMetaClass& other) const {
        for (const VEKMetaClass* current = this; current; current = current->m_pBase) {
            if (current == &other) return true;
        }
        return false;
    }

private:
    std::string_view m_Name;
    const VEKMetaClass* m_pBase;
};
