#pragma once
// Stand-in for the platform's ad-mediation SDK: initialised once, it loads and shows adverts of
// five kinds by placement tag, hands out native adverts with an image and a size per format, and
// reports nine kinds of event to registered handlers. Fill, latency and rewards come from
// configuration; events reach handlers only from deliver(), never inside the call that asked for
// them. Main thread only, like the SDK it stands in for.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/delayed_events.h"

#include "platform/ads/ad_config.h"
#include "platform/math/math.h"
#include "platform/object/ref.h"
#include "platform/runtime/engine_service.h"

namespace hunt {

class GameObject;
class Log;
class Sprite;

/// The kinds the SDK serves; toString gives the SDK's names ("INTERSTITIAL", "VIDEO", "REWARD_AD",
/// "NATIVE_AD", "BANNER").
enum class MediationAdKind { Interstitial, Video, RewardedVideo, Native, Banner };
inline constexpr int kMediationAdKindCount = 5;
std::string_view toString(MediationAdKind kind);
/// The kind of that SDK name (case-sensitive), or nullopt.
std::optional<MediationAdKind> mediationAdKindFromName(std::string_view name);

/// Native advert layouts; each has a display size (toString: "SMALL", "MEDIUM", "LARGE_1x1", "LARGE_2x1").
enum class NativeAdFormat { Small, Medium, LargeSquare, LargeWide };
std::string_view toString(NativeAdFormat format);

enum class MediationBannerSize { Standard, Large, Rectangle, Smart };
enum class MediationBannerPosition { Top, Bottom };

/// What an ad event carries: the kind (and its SDK name), a message, the placement tag and, for
/// failures, an error text.
struct MediationAdEvent {
    MediationAdKind kind = MediationAdKind::Interstitial;
    std::string adType;  ///< toString(kind)
    std::string message;
    std::string tag;
    std::string error;
};

/// A rewarded video that the SDK's server confirmed as watched.
struct MediationReward {
    int amount = 0;
    std::string name;
    std::string tag;
    bool valid = false;
    std::string customData;
};

/// A handle to a native advert the SDK served; empty until one is fetched, and stale once the
/// SDK is reset.
struct MediationNativeAd {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MediationNativeAd&) const = default;
};

/// The picture of a native advert; its pixels are the SDK's, described by size and colour.
struct MediationNativeImage {
    bool loaded = false;
    int width = 0;   ///< px
    int height = 0;  ///< px
    Color color{1, 1, 1, 1};
};

/// Rectangle within an image, px from its bottom left.
struct MediationRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct MediationKindConfig {
    std::optional<bool> fill;           // unset: the SDK-wide `fill`
    std::optional<double> loadSeconds;  // unset: the SDK-wide `loadSeconds`
    bool operator==(const MediationKindConfig&) const = default;
};

/// JSON form (the "mediation" object of the "ads" configuration):
/// `{"configLoads": true, "fill": true, "loadSeconds": 0.5, "interstitial": {"fill": false},
///   "video": {...}, "rewarded": {"fill": true, "loadSeconds": 1, "amount": 10, "name": "coins",
///   "valid": true}, "native": {"fill": true, "imageLoads": true, "imageSeconds": 0.2},
///   "banner": {...}}`. Every key is optional and merges into the current configuration; an
/// SDK-wide "fill" or "loadSeconds" drops the per-kind overrides of that key made earlier.
struct MediationAdConfig {
    bool configLoads = true;   // initialisation reports its configuration loaded (else failed)
    bool fill = true;          // a load request finds an advert
    double loadSeconds = 0.5;  // real seconds from a request (or initialisation) to its event
    MediationKindConfig interstitial, video, rewarded, native, banner;
    int rewardAmount = 1;
    std::string rewardName = "coins";
    bool rewardValid = true;
    bool nativeImageLoads = true;
    double nativeImageSeconds = 0.2;  // real seconds for a native advert's image to arrive

    const MediationKindConfig& kind(MediationAdKind k) const;
    MediationKindConfig& kind(MediationAdKind k);
    bool fillFor(MediationAdKind k) const { return kind(k).fill.value_or(fill); }
    double loadSecondsFor(MediationAdKind k) const { return kind(k).loadSeconds.value_or(loadSeconds); }
    bool operator==(const MediationAdConfig&) const = default;
};

/// Merges a "mediation" object into `config`; on an unknown key, a wrong type or bad JSON: false,
/// `error` names the key by JSON pointer and `config` stays as it was.
bool mergeMediationAdConfig(const std::string& objectText, MediationAdConfig& config, std::string& error);
/// The "mediation" section of the "ads" configuration, for registerAdConfigSection().
AdConfigSection mediationAdConfigSection();

class MediationAdService : public EngineService {
public:
    using Alive = std::function<bool()>;  ///< false once a handler's owner is gone
    using Token = uint64_t;               ///< names a registered handler; 0 is never one

    MediationAdService();
    ~MediationAdService();
    MediationAdService(const MediationAdService&) = delete;
    MediationAdService& operator=(const MediationAdService&) = delete;

    /// Back to a fresh process: not initialised, default configuration, no handlers, nothing
    /// loaded or pending, counters at zero, no log attached.
    void reset();
    /// Where diagnostics go; nullptr = nowhere.
    void attach(Log* log);

    void configure(MediationAdConfig config);
    const MediationAdConfig& config() const { return m_config; }

    /// Starts the SDK with its own configuration; configuration loaded (or failed) follows after
    /// loadSeconds. A second call only logs.
    void initialize();
    bool isInitialized() const { return m_initialized; }
    /// The application went to the background (true) or came back.
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

    // ---- handlers: called in the order they were added ----
    Token addConfigLoadedHandler(std::function<void()> handler, Alive alive = {});
    Token addConfigFailedHandler(std::function<void(const std::string& error)> handler, Alive alive = {});
    Token addAdAvailableHandler(std::function<void(const MediationAdEvent&)> handler, Alive alive = {});
    Token addAdClickedHandler(std::function<void(const MediationAdEvent&)> handler, Alive alive = {});
    Token addAdClosedHandler(std::function<void(const MediationAdEvent&)> handler, Alive alive = {});
    Token addAdNotAvailableHandler(std::function<void(const MediationAdEvent&)> handler, Alive alive = {});
    Token addAdWillDisplayHandler(std::function<void(const MediationAdEvent&)> handler, Alive alive = {});
    Token addAdDidDisplayHandler(std::function<void(const MediationAdEvent&)> handler, Alive alive = {});
    Token addRewardVideoValidatedHandler(std::function<void(const MediationReward&)> handler, Alive alive = {});
    /// Unknown or already removed tokens change nothing.
    void removeHandler(Token token);
    int handlerCount() const { return static_cast<int>(m_handlers.size()); }

    // ---- interstitials, videos, rewarded videos by tag ----
    /// Asks for an advert of `kind` under `tag`: after loadSeconds ad available (and it is ready)
    /// or ad not available. Every request counts. Native adverts and banners have their own calls.
    void load(MediationAdKind kind, std::string tag);
    /// Whether an advert of `kind` has loaded under `tag` and not been shown yet.
    bool isAvailable(MediationAdKind kind, std::string_view tag) const;
    /// Shows the ready advert: will display, did display, (rewarded: reward validated), closed at
    /// the next deliver. When none is ready it only logs.
    void show(MediationAdKind kind, std::string tag, std::string customData = {});
    /// Whether the event is one of `kind`'s (what an event's handler asks before acting on it).
    static bool isEventOf(const MediationAdEvent& e, MediationAdKind kind) { return e.kind == kind; }

    // ---- banners ----
    void requestBanner(MediationBannerSize size);
    bool isBannerAvailable() const;
    void showBanner(MediationBannerPosition position);
    bool isBannerShown() const { return m_bannerShown; }

    // ---- native adverts ----
    void loadNativeAd(NativeAdFormat format, std::string tag);
    /// The advert of `format` last served under `tag`, or an empty handle.
    MediationNativeAd nativeAd(NativeAdFormat format, std::string_view tag) const;
    /// Fetches the advert's picture; it is loaded after nativeImageSeconds. No event follows.
    void loadNativeImage(MediationNativeAd ad);
    /// The advert's picture (not loaded for an unknown handle).
    MediationNativeImage nativeImage(MediationNativeAd ad) const;
    /// Reports a click on the advert: ad clicked at the next deliver.
    void nativeAdClick(MediationNativeAd ad);
    /// Display size of a format, px.
    static Vec2 nativeAdSize(NativeAdFormat format);
    /// A sprite of `rect` within the advert's loaded picture (sprites pivot at their centre); the
    /// SDK owns it until reset. nullptr when the picture is not loaded or `rect` leaves it.
    Sprite* createSprite(MediationNativeAd ad, MediationRect rect);

    /// Delivers the events that are due, in the order they were produced; a request is due once
    /// its latency of real time has passed since the last deliver() before it. Events a handler
    /// produces wait for the next call.
    void deliver(double realNow);
    void deliverEvents(double realNow) override { deliver(realNow); }

    // ---- what the SDK was asked, for tests and dumps ----
    int loadRequests(MediationAdKind kind) const { return m_loadRequests[index(kind)]; }
    int shows(MediationAdKind kind) const { return m_shows[index(kind)]; }
    int nativeClicks() const { return m_nativeClicks; }
    int pendingEvents() const { return static_cast<int>(m_events.size()); }

private:
    enum class EventKind { ConfigLoaded, ConfigFailed, AdAvailable, AdClicked, AdClosed, AdNotAvailable, AdWillDisplay,
                           AdDidDisplay, RewardVideoValidated };
    enum class Effect { None, Ready, NativeReady, ImageLoaded };
    struct Handler {
        Token token = 0;
        EventKind kind = EventKind::ConfigLoaded;
        std::function<void()> plain;
        std::function<void(const std::string&)> failed;
        std::function<void(const MediationAdEvent&)> ad;
        std::function<void(const MediationReward&)> reward;
        Alive alive;
    };
    struct Event {
        EventKind kind = EventKind::ConfigLoaded;
        Effect effect = Effect::None;
        MediationAdEvent ad;
        MediationReward reward;
        std::string error;                  // configuration failed
        NativeAdFormat format = NativeAdFormat::Small;
        uint64_t nativeId = 0;
        double latency = 0;                 // real seconds
        std::optional<double> since;
    };
    struct NativeRecord {
        uint64_t id = 0;
        NativeAdFormat format = NativeAdFormat::Small;
        std::string tag;
        MediationNativeImage image;
        bool imageRequested = false;
        bool showWhenLoaded = false;  // its picture was asked for: it goes on screen as it arrives
        bool onScreen = false;        // its house card is up or waiting, so a second ask adds none
    };
    /// A slot for a loaded advert. Shown, it is freed, not erased: the next advert to load takes
    /// it, tag storage and all, so a menu loading and showing adverts allocates nothing.
    struct ReadyAd {
        MediationAdKind kind;
        std::string tag;
        bool loaded = false;
    };

    static int index(MediationAdKind k) { return static_cast<int>(k); }
    static MediationAdEvent adEvent(MediationAdKind kind, std::string tag, std::string message, std::string error = {});
    Token addHandler(Handler h);
    void push(Event e);
    void dispatch(Event& e);
    void notify(const Event& e);
    NativeRecord* findNative(uint64_t id);
    /// Puts a native advert with its picture on screen as a house card; a press on its call to
    /// action reaches the SDK as a click when the card closes.
    void presentNative(NativeRecord& r);
    const NativeRecord* findNative(uint64_t id) const;

    MediationAdConfig m_config;
    Log* m_log = nullptr;
    bool m_initialized = false;
    bool m_paused = false;
    std::vector<Handler> m_handlers;
    std::vector<Token> m_notifyTokens;  // the handlers of the event being handed out
    static constexpr size_t kRoom = 16;
    Token m_nextToken = 1;
    std::vector<ReadyAd> m_ready;  // loaded, not shown yet (the slots with `loaded`); one per advert
    bool m_bannerReady = false;
    uint64_t m_bannerPresenterId = 0;  // its entry with the house-advert presenter once shown
    bool m_bannerShown = false;
    std::vector<NativeRecord> m_natives;
    uint64_t m_nextNativeId = 1;
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::array<int, kMediationAdKindCount> m_loadRequests{};
    std::array<int, kMediationAdKindCount> m_shows{};
    int m_nativeClicks = 0;
    DelayedEvents<Event> m_events;
    std::optional<double> m_now;
};

/// The process's mediation SDK. A new engine is a new start of the app: the engine resets it,
/// attaches its log and delivers its events once a frame.
MediationAdService& mediationAds();

}  // namespace hunt
