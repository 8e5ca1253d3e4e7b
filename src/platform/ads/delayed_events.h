#pragma once
// The event queue the simulated ad SDKs share: events wait for their latency
// (real seconds) and reach handlers only from deliver(), in the order they were
// produced; whatever a handler produces waits for the next deliver().
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

namespace hunt {

/// Event needs `double latency` and `std::optional<double> since` (unset until a clock was seen).
template <class Event>
class DelayedEvents {
public:
    /// Room for a few events waiting at once, taken up front rather than mid-play.
    DelayedEvents() {
        m_queue.reserve(kRoom);
        m_walk.reserve(kRoom);
    }
    void push(Event e) { m_queue.push_back(std::move(e)); }
    /// Drops every event; a delivery walk in progress stops after the current handler.
    void clear() {
        m_queue.clear();
        ++m_epoch;
    }
    size_t size() const { return m_queue.size(); }
    bool empty() const { return m_queue.empty(); }
    /// Changes with every clear(): a walk over handlers stops when it changed under it.
    uint64_t epoch() const { return m_epoch; }
    /// True while deliver() is handing events out.
    bool delivering() const { return m_inDeliver; }

    /// Calls `dispatch(event)` for each event whose latency has passed at `realNow`.
    /// Does nothing when called from inside a dispatch (check delivering() first to report it).
    template <class Dispatch>
    void deliver(double realNow, Dispatch&& dispatch) {
        if (m_inDeliver || m_queue.empty()) return;
        m_inDeliver = true;
        m_walk.swap(m_queue);  // handlers push onto the (now empty) queue: those events wait a frame
        const uint64_t epoch = m_epoch;
        size_t kept = 0;
        for (size_t j = 0; j < m_walk.size(); ++j) {
            Event& e = m_walk[j];
            if (!e.since) e.since = realNow;  // requested before the service had seen any clock
            if (realNow - *e.since + kClockSlack >= e.latency) {
                dispatch(e);
                if (m_epoch != epoch) break;
            } else {
                if (kept != j) m_walk[kept] = std::move(e);
                ++kept;
            }
        }
        if (m_epoch == epoch) {
            // Events still waiting were produced before anything a handler asked for just now.
            m_walk.resize(kept);
            m_walk.insert(m_walk.end(), std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
            m_queue.swap(m_walk);
        }
        m_walk.clear();
        m_inDeliver = false;
    }

private:
    // Sums of 0.02 s frames fall a hair short of the latency they should reach.
    static constexpr double kClockSlack = 1e-9;
    static constexpr size_t kRoom = 8;

    std::vector<Event> m_queue;
    std::vector<Event> m_walk;  // kept to reuse its storage from frame to frame
    uint64_t m_epoch = 0;
    bool m_inDeliver = false;
};

}  // namespace hunt
