#include "platform/runtime/scheduler.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"

namespace hunt {

void WaitSeconds::await_suspend(Task::Handle h) const { h.promise().scheduler->suspendFor(h.promise().id, seconds); }
void WaitTask::await_suspend(Task::Handle h) const { h.promise().scheduler->suspendUntilDone(h.promise().id, other); }

Scheduler::~Scheduler() { clear(); }

TaskHandle Scheduler::start(Behaviour& owner, Task task) {
    Task::Handle h = task.release();
    if (!h) return {};
    Entry e;
    e.id = m_nextId++;
    e.kind = Kind::Task;
    e.owner = &owner;
    e.handle = h;
    h.promise().scheduler = this;
    h.promise().id = e.id;
    m_entries.push_back(std::move(e));
    const uint64_t id = m_entries.back().id;
    run(m_entries.size() - 1);
    compact();
    return TaskHandle{id};
}

void Scheduler::addTimer(Behaviour& owner, std::string_view op, float delay, float every) {
    Entry e;
    e.id = m_nextId++;
    e.kind = Kind::Timer;
    e.owner = &owner;
    e.op.assign(op);
    e.every = every;
    e.wait = Wait::Seconds;
    e.resumeAt = m_time.time + delay;
    e.notBeforeFrame = m_time.frameCount + 1;
    m_entries.push_back(std::move(e));
}

Scheduler::Entry* Scheduler::find(uint64_t id) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != m_entries.end() && it->id == id && !it->dead ? &*it : nullptr;
}
const Scheduler::Entry* Scheduler::find(uint64_t id) const { return const_cast<Scheduler*>(this)->find(id); }

void Scheduler::suspendFor(uint64_t id, float seconds) {
    if (Entry* e = find(id)) {
        e->wait = Wait::Seconds;
        e->resumeAt = m_time.time + seconds;
        e->notBeforeFrame = m_time.frameCount + 1;
    }
}

void Scheduler::suspendUntilDone(uint64_t id, TaskHandle other) {
    if (Entry* e = find(id)) {
        e->wait = Wait::Other;
        e->waitOn = other.id;
        e->notBeforeFrame = m_time.frameCount + 1;
    }
}

void Scheduler::kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    m_anyDead = true;
    // A task that ends itself (say by deactivating its own object) is destroyed
    // once it has suspended, never while its frame is running.
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Scheduler::stop(TaskHandle h) {
    if (Entry* e = find(h.id)) kill(*e);
    compact();
}

void Scheduler::stopOwner(const Behaviour& owner, bool tasks, bool timers) {
    for (Entry& e : m_entries)
        if (e.owner.get() == &owner && ((e.kind == Kind::Task && tasks) || (e.kind == Kind::Timer && timers))) kill(e);
    compact();
}

void Scheduler::stopTimers(const Behaviour& owner, std::string_view op) {
    for (Entry& e : m_entries)
        if (e.kind == Kind::Timer && e.owner.get() == &owner && e.op == op) kill(e);
    compact();
}

bool Scheduler::hasTimer(const Behaviour& owner, std::string_view op) const {
    for (const Entry& e : m_entries)
        if (!e.dead && e.kind == Kind::Timer && e.owner.get() == &owner && (op.empty() || e.op == op)) return true;
    return false;
}

void Scheduler::stopObject(const GameObject& object) {
    for (Entry& e : m_entries) {
        Behaviour* b = e.owner.get();
        if (!b || b->gameObjectPtr() == nullptr || b->gameObjectPtr() == &object) kill(e);
    }
    compact();
}

bool Scheduler::isRunning(TaskHandle h) const { return find(h.id) != nullptr; }

int Scheduler::pendingTasks() const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const Entry& e) { return !e.dead && e.kind == Kind::Task; }));
}

bool Scheduler::due(const Entry& e) const {
    if (e.dead || e.running || m_time.frameCount < e.notBeforeFrame) return false;
    switch (e.wait) {
        case Wait::Seconds: return m_time.time >= e.resumeAt;
        case Wait::Other: return find(e.waitOn) == nullptr;
        case Wait::None: return false;
    }
    return false;
}

void Scheduler::run(size_t index) {
    Entry& e = m_entries[index];
    // An owner destroyed (also by an immediate destroy this frame) ends its tasks and timers.
    const Behaviour* owner = e.owner.get();
    if (!owner || !owner->gameObjectPtr() || owner->gameObjectPtr()->isDestroyed()) {
        kill(e);
        return;
    }
    if (e.kind == Kind::Timer) {
        Behaviour* owner = e.owner.get();
        std::string op = e.op;
        if (e.every > 0) {
            e.resumeAt += e.every;
            e.notBeforeFrame = m_time.frameCount + 1;
        } else {
            kill(e);
        }
        const OpInfo* info = owner->type().op(op);
        if (info && info->arg == ArgKind::None)
            info->call(owner, {});
        else
            m_log.engineWarning("{}: no operation {} to invoke on {}", owner->gameObject().name, op, owner->typeName());
        return;
    }
    e.wait = Wait::None;
    e.running = true;
    Task::Handle h = e.handle;
    ++m_walking;
    h.resume();  // may push entries (m_entries can reallocate)
    --m_walking;
    // While the task ran, entries were only appended (compaction waits for the walk), so its entry
    // is still at `index` unless everything was cleared: no search over every task.
    Entry* again = index < m_entries.size() && m_entries[index].handle == h ? &m_entries[index] : nullptr;
    if (!again) return;
    again->running = false;
    if (h.done() || again->dead) {
        again->dead = true;
        m_anyDead = true;
        h.destroy();
        again->handle = {};
    }
}

void Scheduler::resumeDue() {
    // Tasks started during this pass wait for the next frame: only entries present now run.
    const uint64_t lastId = m_nextId;
    ++m_walking;  // entries stay in place while we walk them by index
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id >= lastId) break;
        if (due(m_entries[i])) run(i);
    }
    --m_walking;
    compact();
}

void Scheduler::compact() {
    // Every start compacts: with nothing ended that would be a pass over every task for each start.
    if (m_walking > 0 || !m_anyDead) return;
    std::erase_if(m_entries, [](const Entry& e) { return e.dead && !e.running; });
    m_anyDead = std::any_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.dead; });
}

void Scheduler::clear() {
    for (Entry& e : m_entries) {
        e.running = false;
        kill(e);
    }
    m_entries.clear();
}

}  // namespace hunt
