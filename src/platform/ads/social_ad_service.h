#pragma once
// Stand-in for the platform's social-network ad SDK: banner views and interstitials are objects
// made for a placement id, registered with a scene object, asked to load, and reporting did-load,
// did-fail-with-error and did-close through callbacks set on them. Fill, latency and the error
// text come from configuration; callbacks run only from deliver(), never inside the call that
// caused them, and never once the object they are registered with is gone. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/delayed_events.h"
#include "platform/object/ref.h"
#include "platform/runtime/engine_service.h"

namespace hunt {

class GameObject;
class Log;
class SocialAdService;

enum class SocialAdKind { Banner, Interstitial };

struct SocialKindConfig {
    std::optional<bool> fill;           // unset: the service-wide `fill`
    std::optional<double> loadSeconds;  // unset: the service-wide `loadSeconds`
    bool operator==(const SocialKindConfig&) const = default;
};

/// JSON form (the "social" object of the "ads" configuration): `{"fill": true, "loadSeconds": 0.5,
/// "error": "No fill", "banner": {"fill": false}, "interstitial": {"loadSeconds": 2}}`. Every key is
/// optional and merges; a service-wide "fill"/"loadSeconds" drops the kinds' earlier overrides.
struct SocialAdConfig {
    bool fill = true;
    double loadSeconds = 0.5;     // real seconds from load() to its callback; >= 0
    std::string error = "No fill";  // the error text of a load that finds no advert
    SocialKindConfig banner;
    SocialKindConfig interstitial;

    const SocialKindConfig& kind(SocialAdKind k) const { return k == SocialAdKind::Banner ? banner : interstitial; }
    SocialKindConfig& kind(SocialAdKind k) { return k == SocialAdKind::Banner ? banner : interstitial; }
    bool fillFor(SocialAdKind k) const { return kind(k).fill.value_or(fill); }
    double loadSecondsFor(SocialAdKind k) const { return kind(k).loadSeconds.value_or(loadSeconds); }
    bool operator==(const SocialAdConfig&) const = default;
};

/// One advert object of the SDK. The service keeps it alive while a load or show is under way.
class SocialAd : public std::enable_shared_from_this<SocialAd> {
public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    SocialAdKind kind() const { return m_kind; }
    const std::string& placementId() const { return m_placementId; }
    /// Callbacks go quiet once `owner` is destroyed; an ad never registered reports to no one.
    void registerWith(GameObject* owner);
    bool registered() const { return m_registered; }

    Callback onLoaded;
    ErrorCallback onError;
    Callback onClosed;  // interstitials only

    /// Asks for an advert; onLoaded or onError follows after the configured latency. A second
    /// load while one runs replaces it (only the last reports).
    void load();
    bool isLoaded() const { return m_loaded; }
    /// Interstitial: shows the loaded advert (did-close follows once it is closed); not loaded:
    /// only logs. Banner: puts the loaded view on screen at the top or bottom.
    void show(bool top = true);
    /// Banner on screen.
    bool onScreen() const { return m_onScreen; }
    /// Takes a banner down and silences every callback for good.
    void dispose();
    bool disposed() const { return m_disposed; }

protected:
    SocialAd(SocialAdService& service, SocialAdKind kind, std::string placementId, int height);

private:
    friend class SocialAdService;
    bool canReport() const;

    SocialAdService* m_service = nullptr;
    SocialAdKind m_kind;
    std::string m_placementId;
    int m_height = 0;
    Ref<GameObject> m_owner;
    bool m_registered = false;
    bool m_loaded = false;
    bool m_onScreen = false;
    bool m_top = true;
    bool m_disposed = false;
    uint64_t m_loadGeneration = 0;
    uint64_t m_presenterId = 0;  // the banner's entry with the house-advert presenter while on screen
};

class SocialAdService : public EngineService {
public:
    /// The SDK's standard banner height, in its size units.
    static constexpr int kBannerHeight50 = 50;

    /// Back to a fresh process: default configuration, no adverts, counters at zero, no log.
    void reset();
    void attach(Log* log);

    void configure(SocialAdConfig config);
    const SocialAdConfig& config() const;

    std::shared_ptr<SocialAd> createInterstitial(std::string placementId);
    std::shared_ptr<SocialAd> createBanner(std::string placementId, int height = kBannerHeight50);

    void deliver(double realNow);
    void deliverEvents(double realNow) override { deliver(realNow); }

    /// Since reset: load() calls per kind, interstitials shown, callbacks still to come per kind.
    int loadRequests(SocialAdKind kind) const;
    int interstitialsShown() const;
    int pendingLoads(SocialAdKind kind) const;
    /// Adverts created since reset that are banners currently on screen.
    int bannersOnScreen() const;

private:
    friend class SocialAd;
    enum class What { Loaded, Failed, Closed };
    struct Event {
        std::shared_ptr<SocialAd> ad;
        What what = What::Loaded;
        uint64_t generation = 0;
        double latency = 0;
        std::optional<double> since;
    };
    void requestLoad(SocialAd& ad);
    void requestShow(SocialAd& ad, bool top);
    void dispatch(Event& e);
    Log* log() const { return m_log; }

    SocialAdConfig m_config;
    Log* m_log = nullptr;
    int m_loads[2]{};
    int m_pending[2]{};
    int m_shown = 0;
    uint64_t m_nextGeneration = 1;
    std::vector<std::weak_ptr<SocialAd>> m_banners;
    DelayedEvents<Event> m_events;
    std::optional<double> m_now;
    uint64_t m_resets = 0;
};

/// The process's social-network ad SDK.
SocialAdService& socialAds();

/// Merges a "social" JSON object into `config`; on error sets `error` ("/fill: expected a bool")
/// and leaves `config` as it was.
bool mergeSocialAdConfig(const std::string& objectText, SocialAdConfig& config, std::string& error);

}  // namespace hunt
