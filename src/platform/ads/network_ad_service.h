#pragma once
// Stand-in for the platform's network ad SDK: one instance, ad units by id, banner instances by
// name, and events by name to one handler per channel. Fill and load latency come from
// configuration; events reach handlers only from deliver(). Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/delayed_events.h"
#include "platform/runtime/engine_service.h"

namespace hunt {

class Log;

enum class AdChannel { Banner, Interstitial, RewardedVideo, NativeBanner };
inline constexpr int kAdChannelCount = 4;

/// "Banner", "Interstitial", "RewardedVideo" or "NativeBanner".
std::string_view toString(AdChannel channel);

/// Event names as the SDK reports them to handlers.
inline constexpr std::string_view kAdLoaded = "onAdLoaded";
inline constexpr std::string_view kAdFailedToLoad = "onAdFailedToLoad";
inline constexpr std::string_view kAdOpened = "onAdOpened";
inline constexpr std::string_view kAdClosed = "onAdClosed";
inline constexpr std::string_view kRewarded = "onRewarded";

enum class AdGender { Unknown, Male, Female };

/// Targeting and policy flags handed to initialize(); the defaults are the SDK's.
struct AdProperties {
    bool testing = false;
    bool childDirected = false;
    bool designedForFamilies = false;
    bool nonPersonalizedAds = false;
    AdGender gender = AdGender::Unknown;
};

enum class BannerSize { Banner, SmartBanner, Custom };
enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

/// The enumerator's name, e.g. "SmartBanner"; used in log lines and dumps.
std::string_view toString(BannerSize size);
/// The enumerator's name, e.g. "BottomCenter".
std::string_view toString(BannerPosition position);

struct NetworkChannelConfig {
    std::optional<bool> fill;           // unset: the network-wide `fill`
    std::optional<double> loadSeconds;  // unset: the network-wide `loadSeconds`

    bool operator==(const NetworkChannelConfig&) const = default;
};

/// JSON form (the "network" object of the "ads" configuration):
/// `{"fill": true, "loadSeconds": 0.5, "interstitial": {"fill": false}, "rewarded": {"fill": true,
///   "loadSeconds": 1, "completes": true}, "banner": {...}, "nativeBanner": {...}}`.
/// Every key is optional and merges into the current configuration; a network-wide "fill" or
/// "loadSeconds" means every channel and drops earlier per-channel overrides of that key (the
/// channel objects of the same JSON object are applied after it).
struct NetworkAdConfig {
    bool fill = true;          // a load request finds an advert
    double loadSeconds = 0.5;  // real seconds from a load request to its event; >= 0
    NetworkChannelConfig banner;
    NetworkChannelConfig interstitial;
    NetworkChannelConfig rewarded;
    NetworkChannelConfig nativeBanner;
    bool rewardedCompletes = true;  // a shown rewarded video is watched to the end and pays

    /// The overrides of channel `c` ("rewarded" for RewardedVideo).
    const NetworkChannelConfig& channel(AdChannel c) const;
    /// As above, to edit.
    NetworkChannelConfig& channel(AdChannel c);
    /// Whether a load on `c` finds an advert: its override, else `fill`.
    bool fillFor(AdChannel c) const;
    /// Real seconds a load on `c` takes: its override, else `loadSeconds`.
    double loadSecondsFor(AdChannel c) const;

    bool operator==(const NetworkAdConfig&) const = default;
};

/// A banner or native banner instance that has been asked for, loaded or not.
struct BannerInfo {
    std::string instanceName;
    std::string unitId;
    AdChannel channel = AdChannel::Banner;  // Banner or NativeBanner
    BannerSize size = BannerSize::Banner;   // Custom for native banners
    BannerPosition position = BannerPosition::BottomCenter;
    int margin = 0;  // vertical margin, SDK units
    int width = 0;   // native banners only, SDK units
    int height = 0;
    bool up = false;  // loaded and on screen
};

class NetworkAdService : public EngineService {
public:
    /// Receives (eventName, message). The message is the ad unit id (banners: the instance name);
    /// for onAdFailedToLoad it is followed by ": no fill" or ": not initialized".
    using Handler = std::function<void(const std::string& eventName, const std::string& msg)>;
    /// Owner liveness: false once the handler's owner is gone (empty = no owner to outlive).
    using Alive = std::function<bool()>;

    /// Back to a fresh process: not initialised, default configuration, no handlers, nothing
    /// loaded or pending, no banners, counters at zero, no log attached.
    void reset();
    /// Where diagnostics go; nullptr = nowhere. The log must stay alive while attached.
    void attach(Log* log);

    /// Replaces the whole configuration; requests already made keep their outcome and latency.
    void configure(NetworkAdConfig config);
    /// The configuration in force.
    const NetworkAdConfig& config() const;
    /// Merges a "network" JSON object (see NetworkAdConfig). On an unknown key, a wrong type or bad
    /// JSON: false, `error` names the key by JSON pointer and nothing changes.
    bool configureFromJson(const std::string& jsonObjectText, std::string& error);

    /// Starts the SDK; requests made before it fail to load with the message "not initialized".
    void initialize(std::string appId, AdProperties properties);
    /// Whether initialize() has run since reset.
    bool isInitialized() const;
    /// The properties given to initialize().
    const AdProperties& properties() const;

    /// The one handler of `channel`, replacing any before; an empty handler clears the channel.
    /// A handler whose `alive` reports false is dropped at its next event, uncalled.
    void setHandler(AdChannel channel, Handler handler, Alive alive = {});

    /// Requests an interstitial; after loadSeconds it delivers onAdLoaded (and becomes ready) or
    /// onAdFailedToLoad. Every request counts: two requests deliver two events.
    void loadInterstitial(std::string unitId);
    /// Whether an interstitial has loaded and not been shown yet.
    bool isInterstitialReady() const;
    /// Shows the loaded interstitial (onAdOpened, onAdClosed at the next deliver) and clears ready;
    /// when none is ready it only logs.
    void showInterstitial();

    /// Requests a rewarded video, as loadInterstitial().
    void loadRewardedVideo(std::string unitId);
    /// Whether a rewarded video has loaded and not been shown yet.
    bool isRewardedVideoReady() const;
    /// Shows the loaded rewarded video: onAdOpened, onRewarded (when it completes), onAdClosed at
    /// the next deliver; clears ready. When none is ready it only logs.
    void showRewardedVideo();

    /// Puts up banner `instanceName` (replacing one of that name); after loadSeconds it delivers
    /// onAdLoaded on the banner channel and is up, or onAdFailedToLoad and is gone.
    void showBanner(std::string unitId, BannerSize size, BannerPosition position, int verticalMargin,
                    std::string instanceName);
    /// As showBanner(), on the native banner channel; width and height in SDK units (e.g. 728x60).
    void showNativeBanner(std::string unitId, int width, int height, BannerPosition position, int margin,
                          std::string instanceName);
    /// Takes banner or native banner `instanceName` down, loaded or still loading (its load event is
    /// then never delivered). An unknown name changes nothing.
    void removeBanner(std::string_view instanceName);
    /// Instance names currently up, in the order they came up.
    std::vector<std::string> bannersShown() const;
    /// The instance asked for under `instanceName`, loaded or not.
    std::optional<BannerInfo> banner(std::string_view instanceName) const;

    /// Delivers the events that are due, in the order they were produced; a load is due once
    /// loadSeconds of real time have passed since the last deliver() before it was requested (the
    /// first deliver() for a request made before any). Events a handler produces wait for the next
    /// call. The engine calls it once a frame with real seconds.
    void deliver(double realNow);
    void deliverEvents(double realNow) override { deliver(realNow); }

    /// Load requests made on `channel` since reset (banner shows count on their channel as well).
    int loadRequests(AdChannel channel) const;
    /// Adverts shown on `channel` since reset: interstitials and rewarded videos that were ready,
    /// every banner show request.
    int shows(AdChannel channel) const;
    /// Load requests of `channel` whose event is still to come (a removed banner's load is not).
    int pendingLoads(AdChannel channel) const;

private:
    enum class Effect { None, Loaded, BannerLoaded, BannerFailed };
    struct Event {
        AdChannel channel = AdChannel::Banner;
        std::string_view name;
        std::string msg;
        Effect effect = Effect::None;
        double latency = 0;           // real seconds
        std::optional<double> since;  // unset until the service has seen a clock
        std::string bannerInstance;
        uint64_t bannerGeneration = 0;
        bool isLoad = false;
    };
    struct HandlerSlot {
        Handler handler;
        Alive alive;
    };
    struct BannerRecord {
        BannerInfo info;
        uint64_t generation = 0;  // tells a replaced or removed instance's late load event apart
        uint64_t upOrder = 0;
        uint64_t presenterId = 0;  // its entry with the house-advert presenter while up
    };

    void requestLoad(AdChannel channel, std::string unitId);
    void show(AdChannel channel);
    void requestBanner(BannerInfo info);
    void push(Event event);
    void dispatch(Event& event);
    void notify(AdChannel channel, std::string_view name, const std::string& msg);
    BannerRecord* findBanner(std::string_view instanceName);
    const BannerRecord* findBanner(std::string_view instanceName) const;

    static int index(AdChannel c) { return static_cast<int>(c); }

    NetworkAdConfig m_config;
    Log* m_log = nullptr;
    bool m_initialized = false;
    std::string m_appId;
    AdProperties m_properties;
    std::array<HandlerSlot, kAdChannelCount> m_handlers;
    std::array<bool, kAdChannelCount> m_ready{};
    std::array<std::string, kAdChannelCount> m_loadedUnit;  // unit of the advert that is ready
    std::array<int, kAdChannelCount> m_loadRequests{};
    std::array<int, kAdChannelCount> m_shows{};
    std::array<int, kAdChannelCount> m_pendingLoads{};
    std::vector<BannerRecord> m_banners;
    uint64_t m_nextGeneration = 1;
    uint64_t m_nextUpOrder = 1;
    DelayedEvents<Event> m_events;
    std::optional<double> m_now;  // real time of the last deliver()
};

/// The process's network ad SDK (its single instance).
NetworkAdService& networkAds();

}  // namespace hunt
