/*
 * Simulates a video ad SDK whose readiness and results come from configuration. show() queues a
 * result, and for a ready placement also puts up a house advert that holds the result back until
 * release() is called on closing. deliver() then hands out the free results in order and keeps the
 * held ones queued. An epoch number, raised by reset(), cuts off close handlers and a running
 * delivery that belong to the time before.
 */
#include "platform/ads/video_ad_service.h"

#include <iterator>

#include "platform/ads/advert_presenter.h"

#include <utility>

#include "platform/ads/ad_config.h"
#include "platform/runtime/log.h"

namespace hunt {

std::string_view toString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    // Reached only by a value outside the enumerators.
    return "Failed";
}

// m_nextId keeps counting, so ids are not reused. m_delivering is left alone because the callback
// now running may live in it; deliver() clears it once the walk stops.
void VideoAdService::reset() {
    m_config = {};
    m_log = nullptr;
    m_initialized = false;
    m_gameId.clear();
    m_shows.clear();
    m_pending.clear();
    ++m_epoch;
}

void VideoAdService::attach(Log* log) { m_log = log; }

void VideoAdService::configure(VideoAdConfig config) { m_config = std::move(config); }

const VideoAdConfig& VideoAdService::config() const { return m_config; }

bool VideoAdService::configureFromJson(const std::string& jsonObjectText, std::string& error) {
    VideoAdConfig merged = m_config;
    if (!mergeVideoAdConfig(jsonObjectText, merged, error)) return false;
    m_config = std::move(merged);
    return true;
}

bool VideoAdService::isInitialized() const { return m_initialized; }

void VideoAdService::initialize(std::string gameId, bool testMode) {
    if (m_initialized) {
        if (m_log) m_log->engineWarning("video ads: already initialized as {}, {} ignored", m_gameId, gameId);
        return;
    }
    m_initialized = true;
    m_gameId = std::move(gameId);
    if (m_log) m_log->engineInfo("video ads: initialized {} (test mode {})", m_gameId, testMode ? "on" : "off");
}

// The view points into the configuration or the caller's text, so it must not be kept across a
// configure().
std::string_view VideoAdService::resolve(std::string_view placement) const {
    return placement.empty() ? std::string_view(m_config.defaultPlacement) : placement;
}

bool VideoAdService::isReady(std::string_view placement) const {
    if (!m_initialized) return false;
    // The map's transparent comparison allows lookup by string_view without building a string.
    auto it = m_config.placements.find(resolve(placement));
    if (it != m_config.placements.end() && it->second.ready) return *it->second.ready;
    return m_config.ready;
}

// Expects a name already passed through resolve(); an empty one is not replaced here.
ShowResult VideoAdService::resultFor(std::string_view placement) const {
    auto it = m_config.placements.find(placement);
    if (it != m_config.placements.end() && it->second.result) return *it->second.result;
    return m_config.result;
}

void VideoAdService::show(std::string_view placement, ResultCallback onResult, Alive alive) {
    Pending& p = m_pending.emplace_back();
    p.placement.assign(resolve(placement));
    p.onResult = std::move(onResult);
    p.alive = std::move(alive);
    if (isReady(p.placement)) {
        // The outcome is fixed now: a scenario step changing "result" later affects later shows.
        p.result = resultFor(p.placement);
        auto it = m_shows.find(p.placement);
        if (it == m_shows.end()) it = m_shows.emplace(p.placement, 0).first;
        ++it->second;
        if (m_log) m_log->engineInfo("video ads: show {}", p.placement);
        p.id = m_nextId++;
        p.held = true;
        // The handler captures the id and not a reference, since entries move when the queue grows
        // or is compacted.
        const uint64_t id = p.id, epoch = m_epoch;
        // Rewarded placements play to the end for their reward; the rest may be skipped sooner.
        const bool rewarded = p.placement.find("ewarded") != std::string::npos;
        // The search above leaves out the first letter, so both "rewardedVideo" and
        // "videoRewarded" match.
        std::string source = "video " + p.placement;
        houseAdverts().present(rewarded ? AdvertFormat::RewardedVideo : AdvertFormat::Video, std::move(source),
                               [this, id, epoch](AdvertEnd end) {
                                   if (epoch == m_epoch) release(id, end == AdvertEnd::Skipped);
                               });
    } else {
        // The entry stays unheld with id 0, so the next deliver() can report it. Real ids start at
        // 1, so release() does not match it.
        p.result = ShowResult::Failed;
        if (m_log) m_log->engineInfo("video ads: {} not ready", p.placement);
    }
}

void VideoAdService::release(uint64_t id, bool skipped) {
    for (Pending& p : m_pending) {
        if (p.id != id) continue;
        p.held = false;
        // Skipping only lowers Finished to Skipped; a configured Failed stays Failed.
        if (skipped && p.result == ShowResult::Finished) p.result = ShowResult::Skipped;
        return;
    }
}

void VideoAdService::deliver(double /*realNow*/) {
    // A shown video completes by the configured result at once; there is no play time to wait.
    if (m_pending.empty()) return;
    if (m_inDeliver) {
        if (m_log) m_log->engineWarning("video ads: deliver() called from a result callback, ignored");
        return;
    }
    m_inDeliver = true;
    // Shows asked for by callbacks land in the now separate m_pending, so they neither disturb
    // this walk nor get delivered by it.
    m_delivering.swap(m_pending);
    const uint64_t epoch = m_epoch;
    size_t kept = 0;  // results still on screen go back to the front of the queue, in order
    for (size_t i = 0; i < m_delivering.size(); ++i) {
        Pending& p = m_delivering[i];
        // A callback has reset the service: the remaining results are dropped uncalled.
        if (m_epoch != epoch) break;
        if (p.held) {
            // Moves held entries forward over finished ones. With A held, B done and C held, C
            // moves from index 2 to 1 and `kept` ends at 2.
            if (kept != i) m_delivering[kept] = std::move(p);
            ++kept;
            continue;
        }
        if (m_log) m_log->engineInfo("video ads: {} result {}", p.placement, toString(p.result));
        if (!p.onResult) continue;
        // An empty `alive` counts as a living owner.
        if (p.alive && !p.alive()) {
            if (m_log) m_log->engineInfo("video ads: {} result dropped: its owner is gone", p.placement);
            continue;
        }
        p.onResult(p.result);
    }
    if (m_epoch == epoch && kept > 0) {
        m_delivering.resize(kept);
        // New shows go behind the held ones: A and C held plus a new D give A, C, D. With nothing
        // held, m_pending is already right as it stands.
        m_delivering.insert(m_delivering.end(), std::make_move_iterator(m_pending.begin()),
                            std::make_move_iterator(m_pending.end()));
        m_pending.swap(m_delivering);
    }
    m_delivering.clear();
    m_inDeliver = false;
}

int VideoAdService::showCount(std::string_view placement) const {
    auto it = m_shows.find(resolve(placement));
    // A placement not yet shown gives 0 and adds no entry to the map.
    return it == m_shows.end() ? 0 : it->second;
}

// Includes results held by a video on screen. Inside a callback it counts only shows asked for
// during that delivery, as the rest have been swapped out.
int VideoAdService::pendingResults() const { return static_cast<int>(m_pending.size()); }

VideoAdService& videoAds() {
    static VideoAdService service;
    return service;
}

}  // namespace hunt
