#pragma once
// One per-frame hook's list of components (fixedUpdate, update, lateUpdate, onGUI).
#include <cstdint>
#include <vector>

namespace hunt {

class Component;

/// Every attached component whose class has the hook, in the order they were attached. Beside the
/// members the list keeps the walked copy, in which the slot of a component that may not run at
/// this moment (not started, disabled, inactive, destroyed) is empty. The walk therefore decides
/// from the list alone: it never loads a flag from each component, which with thousands of
/// behaviours scattered over the heap was a second cache line per call.
class HookList {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    /// Appends `c`; `slot` is where it stays until a compaction moves it.
    void add(Component* c, uint32_t& slot, bool runnable) {
        slot = static_cast<uint32_t>(m_members.size());
        m_members.push_back(c);
        m_run.push_back(runnable ? c : nullptr);
    }
    /// Fills or empties the walked slot of `c`; safe during a walk (nothing moves).
    void setRunnable(uint32_t slot, Component* c, bool runnable) { m_run[slot] = runnable ? c : nullptr; }

    /// Drops the members `dead(c)` names and tells each survivor its new slot through `slotOf(c)`.
    template <class Dead, class SlotOf> void compact(Dead dead, SlotOf slotOf) {
        size_t kept = 0;
        for (size_t i = 0; i < m_members.size(); ++i) {
            Component* c = m_members[i];
            if (dead(c)) continue;
            m_members[kept] = c;
            m_run[kept] = m_run[i];
            slotOf(c) = static_cast<uint32_t>(kept);
            ++kept;
        }
        m_members.resize(kept);
        m_run.resize(kept);
    }

    /// The walked slots: a component, or null where it may not run.
    Component* const* walkBegin() const { return m_run.data(); }
    Component* const* walkEnd() const { return m_run.data() + m_run.size(); }
    size_t size() const { return m_members.size(); }

private:
    std::vector<Component*> m_members;
    std::vector<Component*> m_run;
};

}  // namespace hunt
