#pragma once
// Base of everything a Ref<T> can point at: game objects and components.
// Each object owns one slot of the process-wide handle table; the slot's
// generation changes when the object dies, so stale handles read as empty.
#include <cstdint>

namespace hunt {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return m_index; }
    uint32_t handleGeneration() const { return m_generation; }

private:
    uint32_t m_index;
    uint32_t m_generation;
};

/// The live object behind (index, generation), or nullptr once it has died.
Object* lookupHandle(uint32_t index, uint32_t generation);
/// Number of live handles (tests use it to check nothing leaks).
uint32_t liveHandleCount();

}  // namespace hunt
