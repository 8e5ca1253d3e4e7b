/*
 * Links components to the engine through their game object, which leads to the core and the world.
 * Enabled changes go to the world; tasks and timers go to the core's scheduler with the behaviour
 * as owner, so no list of them is kept here. The timer calls need a game object, as they reach the
 * scheduler through it.
 */
#include "platform/object/component.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

Transform& Component::transform() const { return m_gameObject->transform(); }
EngineCore& Component::core() const { return m_gameObject->core(); }
const std::string& Component::typeName() const { return m_type->name; }

// The pointer is tested first, so a torn-down component answers false.
bool Component::isActiveAndEnabled() const {
    return m_gameObject && m_gameObject->activeInHierarchy() && !m_destroyed && isEnabled();
}

void Behaviour::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    if (m_gameObject) m_gameObject->world().enabledChanged(*this);
}

TaskHandle Behaviour::startTask(Task task) {
    // A task cannot run on an inactive object: it would end at once anyway.
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyed) return {};
    return core().scheduler().start(*this, std::move(task));
}

TaskHandle Behaviour::startTask(std::string_view name) {
    const TaskInfo* t = m_type->task(name);
    if (!t) {
        core().log().engineWarning("{}: {} has no task {}", m_gameObject->name, m_type->name, name);
        return {};
    }
    return startTask(t->make(this));
}

void Behaviour::stopTask(TaskHandle handle) { core().scheduler().stop(handle); }
// The two flags choose tasks and timers: here only tasks end, while cancelInvoke passes them
// reversed.
void Behaviour::stopAllTasks() { core().scheduler().stopOwner(*this, true, false); }

void Behaviour::invoke(std::string_view op, float delay) { core().scheduler().addTimer(*this, op, delay, 0); }
void Behaviour::invokeRepeating(std::string_view op, float first, float every) {
    // A period of 0 is what invoke passes for a single call, so 0 or less becomes 0.0001 s to keep
    // repeating.
    core().scheduler().addTimer(*this, op, first, every > 0 ? every : 0.0001f);
}
void Behaviour::cancelInvoke() { core().scheduler().stopOwner(*this, false, true); }
void Behaviour::cancelInvoke(std::string_view op) { core().scheduler().stopTimers(*this, op); }
bool Behaviour::isInvoking(std::string_view op) const { return m_gameObject->core().scheduler().hasTimer(*this, op); }

}  // namespace hunt
