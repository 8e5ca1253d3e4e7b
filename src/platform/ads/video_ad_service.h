#pragma once
// Stand-in for the platform's video ad SDK: full-screen videos by placement, each ending
// Finished, Skipped or Failed. Readiness and results come from configuration so that content
// and scenarios decide what the game sees; the game cannot tell it talks to a simulation.
// Main thread only, like the SDK it stands in for.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/runtime/engine_service.h"

namespace hunt {

class Log;

enum class ShowResult { Failed, Skipped, Finished };

/// "Failed", "Skipped" or "Finished".
std::string_view toString(ShowResult result);

struct VideoPlacementConfig {
    std::optional<bool> ready;         // unset: the service-wide `ready`
    std::optional<ShowResult> result;  // unset: the service-wide `result`

    bool operator==(const VideoPlacementConfig&) const = default;
};

/// JSON form (the "video" object of the "ads" configuration):
/// `{"ready": true, "result": "Finished", "defaultPlacement": "video",
///   "placements": {"rewardedVideo": {"ready": false, "result": "Skipped"}}}`.
/// Every key is optional and merges into the current configuration. A service-wide key
/// ("ready", "result") means every placement: it drops earlier per-placement overrides of that
/// key, and "placements" in the same object is applied after it.
struct VideoAdConfig {
    bool ready = true;                       // every placement without its own override
    ShowResult result = ShowResult::Finished;
    std::string defaultPlacement = "video";  // what an empty placement name stands for
    std::map<std::string, VideoPlacementConfig, std::less<>> placements;

    bool operator==(const VideoAdConfig&) const = default;
};

class VideoAdService : public EngineService {
public:
    using ResultCallback = std::function<void(ShowResult)>;
    /// Owner liveness: false once the callback's owner is gone (empty = no owner to outlive).
    using Alive = std::function<bool()>;

    /// Back to a fresh process: not initialised, default configuration, nothing pending, counters
    /// at zero, no log attached (the previous engine's log may be gone).
    void reset();
    /// Where diagnostics go; nullptr = nowhere. The log must stay alive while attached.
    void attach(Log* log);

    /// Replaces the whole configuration; results already pending keep theirs.
    void configure(VideoAdConfig config);
    /// The configuration in force.
    const VideoAdConfig& config() const;
    /// Merges a "video" JSON object (see VideoAdConfig). On an unknown key, a wrong type or bad
    /// JSON: false, `error` names the key by JSON pointer ("/placements/x/ready: expected a bool")
    /// and nothing changes.
    bool configureFromJson(const std::string& jsonObjectText, std::string& error);

    /// Whether initialize() has run since reset.
    bool isInitialized() const;
    /// Starts the SDK for `gameId`; a second call is ignored with a warning.
    void initialize(std::string gameId, bool testMode);
    /// Whether `placement` (empty = the default placement) has a video ready; false before
    /// initialize().
    bool isReady(std::string_view placement = {}) const;
    /// Shows `placement` (empty = default). `onResult` gets the configured result, or Failed when
    /// the placement is not ready, from the next deliver() — never from inside this call — and is
    /// dropped uncalled if `alive` reports its owner gone by then.
    void show(std::string_view placement = {}, ResultCallback onResult = {}, Alive alive = {});
    /// Delivers every pending result in the order the shows were asked. The engine calls it once a
    /// frame with real seconds; results a callback produces wait for the next call.
    void deliver(double realNow);
    void deliverEvents(double realNow) override { deliver(realNow); }

    /// Videos actually shown on `placement` (empty = default) since reset; a show that found
    /// the placement not ready does not count.
    int showCount(std::string_view placement = {}) const;
    /// Results waiting for deliver().
    int pendingResults() const;

private:
    struct Pending {
        std::string placement;
        ShowResult result = ShowResult::Failed;
        ResultCallback onResult;
        Alive alive;
        uint64_t id = 0;
        bool held = false;  // on screen as a house advert: its result waits for the panel to close
    };
    void release(uint64_t id, bool skipped);

    std::string_view resolve(std::string_view placement) const;
    ShowResult resultFor(std::string_view placement) const;

    VideoAdConfig m_config;
    Log* m_log = nullptr;
    bool m_initialized = false;
    std::string m_gameId;
    std::map<std::string, int, std::less<>> m_shows;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_delivering;  // kept to reuse its storage from frame to frame
    bool m_inDeliver = false;
    uint64_t m_nextId = 1;
    uint64_t m_epoch = 0;  // bumped by reset() so a delivery walk stops if a callback resets
};

/// The process's video ad SDK.
VideoAdService& videoAds();

}  // namespace hunt
