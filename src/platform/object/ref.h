#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as empty once
// the target is destroyed, across scene loads and engine shutdown too, so
// "a missing reference skips the step" is one `if`.
#include <cstdint>
#include <type_traits>

#include "platform/object/object.h"

namespace hunt {

/// Untyped part of every Ref; reflection reads and writes refs through it.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o)
        : m_index(o ? o->handleIndex() : 0), m_generation(o ? o->handleGeneration() : 0) {}

    Object* object() const { return lookupHandle(m_index, m_generation); }
    void reset(const Object* o = nullptr) { *this = RefBase(o); }
    explicit operator bool() const { return object() != nullptr; }
    /// Same target slot (also true for two refs to the same dead object).
    bool sameTarget(const RefBase& o) const { return m_index == o.m_index && m_generation == o.m_generation; }

private:
    uint32_t m_index = 0;
    uint32_t m_generation = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}  // NOLINT: implicit, like a pointer
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(o.get()) {}

    /// The target, or nullptr once destroyed.
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
};

}  // namespace hunt
