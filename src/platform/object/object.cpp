/*
 * Gives each Object a slot in one process-wide table and resolves (index, generation) pairs back
 * to pointers. Freed slots form a list threaded through nextFree, with 0 as its end, so the table
 * grows only when no freed slot is left.
 */
#include "platform/object/object.h"

#include <vector>

namespace hunt {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};

// Slot 0 is never used, so a default Ref (index 0) is always empty.
struct HandleTable {
    std::vector<Slot> slots = std::vector<Slot>(1);
    uint32_t freeHead = 0;
    uint32_t live = 0;
};

HandleTable& table() {
    static HandleTable t;
    return t;
}

}  // namespace

Object::Object() {
    HandleTable& t = table();
    if (t.freeHead != 0) {
        m_index = t.freeHead;
        t.freeHead = t.slots[m_index].nextFree;
    } else {
        m_index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[m_index];
    s.object = this;
    m_generation = s.generation;
    ++t.live;
}

Object::~Object() {
    HandleTable& t = table();
    Slot& s = t.slots[m_index];
    s.object = nullptr;
    // A handle holding (5, 1) stops matching once slot 5 moves to generation 2, even after a new
    // object takes the slot.
    ++s.generation;
    s.nextFree = t.freeHead;
    t.freeHead = m_index;
    --t.live;
}

Object* lookupHandle(uint32_t index, uint32_t generation) {
    HandleTable& t = table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

uint32_t liveHandleCount() { return table().live; }

}  // namespace hunt
