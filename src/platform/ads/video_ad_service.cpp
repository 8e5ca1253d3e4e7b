#include "platform/ads/video_ad_service.h"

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
    return "Failed";
}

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

std::string_view VideoAdService::resolve(std::string_view placement) const {
    return placement.empty() ? std::string_view(m_config.defaultPlacement) : placement;
}

bool VideoAdService::isReady(std::string_view placement) const {
    if (!m_initialized) return false;
    auto it = m_config.placements.find(resolve(placement));
    if (it != m_config.placements.end() && it->second.ready) return *it->second.ready;
    return m_config.ready;
}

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
    } else {
        p.result = ShowResult::Failed;
        if (m_log) m_log->engineInfo("video ads: {} not ready", p.placement);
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
    m_delivering.swap(m_pending);
    const uint64_t epoch = m_epoch;
    for (Pending& p : m_delivering) {
        if (m_epoch != epoch) break;
        if (m_log) m_log->engineInfo("video ads: {} result {}", p.placement, toString(p.result));
        if (!p.onResult) continue;
        if (p.alive && !p.alive()) {
            if (m_log) m_log->engineInfo("video ads: {} result dropped: its owner is gone", p.placement);
            continue;
        }
        p.onResult(p.result);
    }
    m_delivering.clear();
    m_inDeliver = false;
}

int VideoAdService::showCount(std::string_view placement) const {
    auto it = m_shows.find(resolve(placement));
    return it == m_shows.end() ? 0 : it->second;
}

int VideoAdService::pendingResults() const { return static_cast<int>(m_pending.size()); }

VideoAdService& videoAds() {
    static VideoAdService service;
    return service;
}

}  // namespace hunt
