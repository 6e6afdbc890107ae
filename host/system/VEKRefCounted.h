#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "host/system/VEKHostApi.h"

// Base of the host's shared objects. A new object has one reference, which belongs to its maker.
class VEK_HOST_API VEKRefCounted {
public:
    void AddRef() const { m_References.fetch_add(1, std::memory_order_relaxed); }

    // Gives up one reference. The last one destroys the object.
    void Release() const;

    std::uint32_t GetReferenceCount() const { return m_References.load(std::memory_order_acquire); }

protected:
    VEKRefCounted() = default;
    virtual ~VEKRefCounted();

    // The count belongs to the object, not to its value.
    VEKRefCounted(const VEKRefCounted&) {}
    VEKRefCounted& operator=(const VEKRefCounted&) { return *this; }

private:
    mutable std::atomic<std::uint32_t> m_References{1};
};

// Owns one reference to a host object, or none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const Ref& other) : m_pObject(other.m_pObject) {
        if (m_pObject) m_pObject->AddRef();
    }
    Ref(Ref&& other) noexcept : m_pObject(other.Detach()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(Ref<U> other) : m_pObject(other.Detach()) {}
    ~Ref() {
        if (m_pObject) m_pObject->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_pObject, other.m_pObject);
        return *this;
    }

    T* Get() const { return m_pObject; }
    T* operator->() const { return m_pObject; }
    T& operator*() const { return *m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }
    bool operator==(const Ref&) const = default;

    // Hands the reference to the caller, who must release it.
    [[nodiscard]] T* Detach() { return std::exchange(m_pObject, nullptr); }

private:
    template <class U>
    friend Ref<U> AdoptRef(U* object);

    T* m_pObject = nullptr;
};

// Takes over a reference that the caller holds. The object may be null.
template <class T>
Ref<T> AdoptRef(T* object) {
    Ref<T> ref;
    ref.m_pObject = object;
    return ref;
}

// Takes one more reference. The object may be null.
template <class T>
Ref<T> ShareRef(T* object) {
    if (object) object->AddRef();
    return AdoptRef(object);
}

template <class T, class... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
    return AdoptRef(new T(std::forward<Arguments>(arguments)...));
}
