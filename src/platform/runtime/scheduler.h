#pragma once
// Runs delayed tasks and timers in game time, in the order they were started.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/ref.h"
#include "platform/runtime/task.h"
#include "platform/runtime/time.h"

namespace hunt {

class Behaviour;
class GameObject;
class Log;

class Scheduler {
public:
    Scheduler(const Time& time, Log& log) : m_time(time), m_log(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts `task` owned by `owner`, running it at once up to its first wait.
    TaskHandle start(Behaviour& owner, Task task);
    /// Calls `op` on `owner` after `delay` s, then every `every` s when `every` > 0.
    void addTimer(Behaviour& owner, std::string_view op, float delay, float every);

    void stop(TaskHandle h);
    /// Ends every task and timer of `owner`.
    void stopOwner(const Behaviour& owner, bool tasks = true, bool timers = true);
    void stopTimers(const Behaviour& owner, std::string_view op);
    bool hasTimer(const Behaviour& owner, std::string_view op) const;
    /// Ends everything owned by behaviours on `object`.
    void stopObject(const GameObject& object);
    bool isRunning(TaskHandle h) const;
    /// Number of tasks not yet ended (timers excluded).
    int pendingTasks() const;

    /// Resumes every task and fires every timer whose wait is over, in start order.
    void resumeDue();
    /// Ends everything (engine shutdown).
    void clear();

    // used by the awaitables
    void suspendFor(uint64_t id, float seconds);
    void suspendUntilDone(uint64_t id, TaskHandle other);

private:
    enum class Kind { Task, Timer };
    enum class Wait { None, Seconds, Other };
    struct Entry {
        uint64_t id = 0;
        Kind kind = Kind::Task;
        Ref<Behaviour> owner;
        Task::Handle handle;
        Wait wait = Wait::None;
        double resumeAt = 0;
        int64_t notBeforeFrame = 0;
        uint64_t waitOn = 0;
        std::string op;  // timers
        float every = 0;
        bool running = false;
        bool dead = false;
    };

    Entry* find(uint64_t id);
    const Entry* find(uint64_t id) const;
    bool due(const Entry& e) const;
    void run(size_t index);
    void kill(Entry& e);
    void compact();

    const Time& m_time;
    Log& m_log;
    std::vector<Entry> m_entries;
    uint64_t m_nextId = 1;
    int m_walking = 0;
    bool m_anyDead = false;  // some entry is marked dead and not yet compacted away
};

}  // namespace hunt
