/*
 * Simulates an ad network SDK: a load or banner request is turned at once into a queued event
 * whose outcome, message and latency are already fixed, and deliver() later plays the queue back.
 * dispatch() applies an event's effect to the ready flags, pending counters and banner records
 * first, and only then calls the channel's handler through notify(). Interstitials and rewarded
 * videos go through a ready slot per channel, filled by a load and emptied by show(), while
 * banners live in a list of records keyed by instance name. The visible side is handed to
 * houseAdverts(), whose end callback queues the reward and close events. Per-channel arrays are
 * indexed by the enumerator's value, so AdChannel and kAdChannelCount must stay in step.
 */
#include "platform/ads/network_ad_service.h"

#include <algorithm>
#include <utility>

#include "platform/ads/ad_config.h"
#include "platform/ads/advert_presenter.h"
#include "platform/runtime/log.h"

namespace hunt {

namespace {

// Real time summed from frame steps drifts by a few ulps; a load asked 0.2 s ago must not wait
// one more frame because ten steps of 0.02 s add up to 0.19999999999999998.

std::string_view logName(AdChannel channel) {
    switch (channel) {
        case AdChannel::Banner: return "banner";
        case AdChannel::Interstitial: return "interstitial";
        case AdChannel::RewardedVideo: return "rewarded video";
        case AdChannel::NativeBanner: return "native banner";
    }
    // Reached only for a value outside the enumerators. With no default case in the switch,
    // compilers can still warn when a new channel is not handled.
    return "banner";
}

// Reduces seven positions to the one flag the presenter takes. Center is not top, so it is treated
// like the bottom positions.
bool isTop(BannerPosition p) {
    return p == BannerPosition::TopLeft || p == BannerPosition::TopCenter || p == BannerPosition::TopRight;
}

}  // namespace

std::string_view toString(AdChannel channel) {
    switch (channel) {
        case AdChannel::Banner: return "Banner";
        case AdChannel::Interstitial: return "Interstitial";
        case AdChannel::RewardedVideo: return "RewardedVideo";
        case AdChannel::NativeBanner: return "NativeBanner";
    }
    return "Banner";
}

std::string_view toString(BannerSize size) {
    switch (size) {
        case BannerSize::Banner: return "Banner";
        case BannerSize::SmartBanner: return "SmartBanner";
        case BannerSize::Custom: return "Custom";
    }
    return "Banner";
}

std::string_view toString(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft: return "TopLeft";
        case BannerPosition::TopCenter: return "TopCenter";
        case BannerPosition::TopRight: return "TopRight";
        case BannerPosition::Center: return "Center";
        case BannerPosition::BottomLeft: return "BottomLeft";
        case BannerPosition::BottomCenter: return "BottomCenter";
        case BannerPosition::BottomRight: return "BottomRight";
    }
    return "BottomCenter";
}

const NetworkChannelConfig& NetworkAdConfig::channel(AdChannel c) const {
    switch (c) {
        case AdChannel::Banner: return banner;
        case AdChannel::Interstitial: return interstitial;
        case AdChannel::RewardedVideo: return rewarded;
        case AdChannel::NativeBanner: return nativeBanner;
    }
    return banner;
}

// Reuses the const lookup so the channel mapping exists once. Casting the const away is allowed
// because this overload only runs on a non-const object.
NetworkChannelConfig& NetworkAdConfig::channel(AdChannel c) {
    return const_cast<NetworkChannelConfig&>(std::as_const(*this).channel(c));
}

// An override of false is still an override: with fill true and interstitial.fill false,
// interstitials get no fill, while a channel left unset follows the network-wide value.
bool NetworkAdConfig::fillFor(AdChannel c) const { return channel(c).fill.value_or(fill); }

double NetworkAdConfig::loadSecondsFor(AdChannel c) const { return channel(c).loadSeconds.value_or(loadSeconds); }

// The banner generation counter can restart at 1 only because the event queue is emptied in the
// same call; a surviving load event could otherwise match a new banner of the same name and
// generation.
void NetworkAdService::reset() {
    m_config = {};
    m_log = nullptr;
    m_initialized = false;
    m_appId.clear();
    m_properties = {};
    m_handlers = {};
    m_ready = {};
    m_loadedUnit = {};
    m_loadRequests = {};
    m_shows = {};
    m_pendingLoads = {};
    m_banners.clear();
    m_nextGeneration = 1;
    m_nextUpOrder = 1;
    m_events.clear();
    // Until the next deliver() sets it again, pushed events carry no start time.
    m_now.reset();
}

void NetworkAdService::attach(Log* log) { m_log = log; }

void NetworkAdService::configure(NetworkAdConfig config) { m_config = std::move(config); }

const NetworkAdConfig& NetworkAdService::config() const { return m_config; }

bool NetworkAdService::configureFromJson(const std::string& jsonObjectText, std::string& error) {
    // The merge works on a copy, so a failure halfway through the JSON leaves the configuration in
    // force untouched.
    NetworkAdConfig merged = m_config;
    if (!mergeNetworkAdConfig(jsonObjectText, merged, error)) return false;
    m_config = std::move(merged);
    return true;
}

void NetworkAdService::initialize(std::string appId, AdProperties properties) {
    // The first call wins: a later one changes neither the app id nor the properties, even if they
    // differ.
    if (m_initialized) {
        if (m_log) m_log->engineWarning("network ads: already initialized as {}, {} ignored", m_appId, appId);
        return;
    }
    m_initialized = true;
    m_appId = std::move(appId);
    m_properties = properties;
    if (m_log) m_log->engineInfo("network ads: initialized {} (testing {})", m_appId, properties.testing ? "on" : "off");
}

bool NetworkAdService::isInitialized() const { return m_initialized; }

const AdProperties& NetworkAdService::properties() const { return m_properties; }

void NetworkAdService::setHandler(AdChannel channel, Handler handler, Alive alive) {
    HandlerSlot& slot = m_handlers[index(channel)];
    slot.handler = std::move(handler);
    // Tests the slot's handler, since the parameter has already been moved from. Clearing a
    // channel also drops the liveness check, so nothing of the old owner stays captured.
    slot.alive = slot.handler ? std::move(alive) : Alive{};
}

void NetworkAdService::push(Event event) {
    // Stamped with the time of the last deliver(), not the current time, because the service has
    // no clock of its own. An event pushed by a handler gets the time of the delivery in progress.
    event.since = m_now;
    m_events.push(std::move(event));
}

// Queues one load event for an interstitial or rewarded video. Fill and latency are read here, so
// neither a later configure() nor a later initialize() changes the result of this request.
void NetworkAdService::requestLoad(AdChannel channel, std::string unitId) {
    const int i = index(channel);
    ++m_loadRequests[i];
    ++m_pendingLoads[i];
    Event e;
    e.channel = channel;
    e.isLoad = true;
    e.latency = m_config.loadSecondsFor(channel);
    if (!m_initialized) {
        if (m_log) m_log->engineWarning("network ads: load {} {} before initialize", logName(channel), unitId);
        // The effect stays None on both failure paths, so an advert that is already ready survives
        // a failed reload; isLoad is what makes dispatch() settle the pending count.
        e.name = kAdFailedToLoad;
        e.msg = unitId + ": not initialized";
    } else if (m_config.fillFor(channel)) {
        if (m_log) m_log->engineInfo("network ads: load {} {}", logName(channel), unitId);
        e.name = kAdLoaded;
        e.effect = Effect::Loaded;
        // Moved only after the log line above has used it.
        e.msg = std::move(unitId);
    } else {
        if (m_log) m_log->engineInfo("network ads: load {} {}", logName(channel), unitId);
        e.name = kAdFailedToLoad;
        e.msg = unitId + ": no fill";
    }
    push(std::move(e));
}

void NetworkAdService::show(AdChannel channel) {
    const int i = index(channel);
    if (!m_ready[i]) {
        if (m_log) m_log->engineInfo("network ads: {} not ready", logName(channel));
        return;
    }
    // Cleared before anything is presented, so one load pays for one show: a second show() without
    // a new load stops at the check above.
    m_ready[i] = false;
    ++m_shows[i];
    const std::string unit = std::move(m_loadedUnit[i]);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    m_loadedUnit[i].clear();
    if (m_log) m_log->engineInfo("network ads: show {} {}", logName(channel), unit);
    Event e;
    e.channel = channel;
    e.msg = unit;
    e.name = kAdOpened;
    // Pushed as a copy because the same event, renamed, serves for the reward and the close. Its
    // effect is None and isLoad is false, so dispatch() only logs and notifies.
    push(e);
    // Headless the advert plays through at once and its whole sequence is due together; in a
    // window the reward and the close wait for the house advert's panel to close.
    const uint64_t epoch = m_events.epoch();
    const bool rewarded = channel == AdChannel::RewardedVideo;
    houseAdverts().present(rewarded ? AdvertFormat::RewardedVideo : AdvertFormat::Interstitial,
                           std::string("network ").append(logName(channel)).append(" ").append(unit),
                           [this, epoch, e = std::move(e), rewarded](AdvertEnd end) mutable {
                               if (epoch != m_events.epoch()) return;  // the SDK was reset meanwhile
                               // rewardedCompletes is read when the advert ends, not when it was
                               // shown. A watched video gives opened, rewarded, closed; one ended
                               // early, or with rewardedCompletes false, gives opened, closed.
                               if (rewarded && m_config.rewardedCompletes && end == AdvertEnd::Watched) {
                                   e.name = kRewarded;
                                   push(e);
                               }
                               e.name = kAdClosed;
                               push(std::move(e));
                           });
}

void NetworkAdService::loadInterstitial(std::string unitId) { requestLoad(AdChannel::Interstitial, std::move(unitId)); }

bool NetworkAdService::isInterstitialReady() const { return m_ready[index(AdChannel::Interstitial)]; }

void NetworkAdService::showInterstitial() { show(AdChannel::Interstitial); }

void NetworkAdService::loadRewardedVideo(std::string unitId) { requestLoad(AdChannel::RewardedVideo, std::move(unitId)); }

bool NetworkAdService::isRewardedVideoReady() const { return m_ready[index(AdChannel::RewardedVideo)]; }

void NetworkAdService::showRewardedVideo() { show(AdChannel::RewardedVideo); }

// Returns a pointer into m_banners, valid only until the next insertion or erase there. Banners
// and native banners share this one list, so a name is unique across both channels.
NetworkAdService::BannerRecord* NetworkAdService::findBanner(std::string_view instanceName) {
    auto it = std::find_if(m_banners.begin(), m_banners.end(),
                           [&](const BannerRecord& r) { return r.info.instanceName == instanceName; });
    return it == m_banners.end() ? nullptr : &*it;
}

const NetworkAdService::BannerRecord* NetworkAdService::findBanner(std::string_view instanceName) const {
    // The non-const overload only searches and writes nothing, so calling it through the cast
    // leaves the object unchanged.
    return const_cast<NetworkAdService*>(this)->findBanner(instanceName);
}

// Registers a banner as loading and queues its load event. The record exists from this moment with
// up false, so banner() and removeBanner() find it before the load ends.
void NetworkAdService::requestBanner(BannerInfo info) {
    const AdChannel channel = info.channel;
    const int i = index(channel);
    if (BannerRecord* old = findBanner(info.instanceName)) {
        // A name stands for one banner view: asking again replaces it, and the old view's load
        // (if still running) never reports.
        if (!old->info.up) --m_pendingLoads[index(old->info.channel)];
        else houseAdverts().bannerDown(old->presenterId);
        m_banners.erase(m_banners.begin() + (old - m_banners.data()));
    }
    ++m_loadRequests[i];
    // Counted at the request, so a banner that later fails to load has still counted as a show.
    ++m_shows[i];
    ++m_pendingLoads[i];

    Event e;
    e.channel = channel;
    e.isLoad = true;
    e.latency = m_config.loadSecondsFor(channel);
    // Copied, as the record takes over info further down while the event still needs the name to
    // find that record.
    e.bannerInstance = info.instanceName;
    if (!m_initialized) {
        if (m_log) m_log->engineWarning("network ads: {} {} shown before initialize", logName(channel), info.instanceName);
        e.name = kAdFailedToLoad;
        e.effect = Effect::BannerFailed;
        e.msg = info.instanceName + ": not initialized";
    } else if (m_config.fillFor(channel)) {
        e.name = kAdLoaded;
        e.effect = Effect::BannerLoaded;
        e.msg = info.instanceName;
    } else {
        e.name = kAdFailedToLoad;
        e.effect = Effect::BannerFailed;
        e.msg = info.instanceName + ": no fill";
    }
    BannerRecord& r = m_banners.emplace_back();
    r.info = std::move(info);
    r.info.up = false;
    // Ties the event to this very record. If "shop" is requested twice while loading, the records
    // get, say, generations 1 and 2, and the first event finds generation 2 under that name and is
    // discarded.
    r.generation = m_nextGeneration++;
    e.bannerGeneration = r.generation;
    push(std::move(e));
}

void NetworkAdService::showBanner(std::string unitId, BannerSize size, BannerPosition position, int verticalMargin,
                                  std::string instanceName) {
    if (m_log)
        m_log->engineInfo("network ads: show banner {} ({}, {}, {}, margin {})", instanceName, unitId, toString(size),
                          toString(position), verticalMargin);
    BannerInfo info;
    info.instanceName = std::move(instanceName);
    info.unitId = std::move(unitId);
    info.channel = AdChannel::Banner;
    info.size = size;
    info.position = position;
    info.margin = verticalMargin;
    requestBanner(std::move(info));
}

void NetworkAdService::showNativeBanner(std::string unitId, int width, int height, BannerPosition position, int margin,
                                        std::string instanceName) {
    if (m_log)
        m_log->engineInfo("network ads: show native banner {} ({}, {}x{}, {}, margin {})", instanceName, unitId, width,
                          height, toString(position), margin);
    BannerInfo info;
    info.instanceName = std::move(instanceName);
    info.unitId = std::move(unitId);
    info.channel = AdChannel::NativeBanner;
    // Native banners are sized by width and height, so the size kind is fixed to Custom.
    info.size = BannerSize::Custom;
    info.position = position;
    info.margin = margin;
    info.width = width;
    info.height = height;
    requestBanner(std::move(info));
}

void NetworkAdService::removeBanner(std::string_view instanceName) {
    BannerRecord* r = findBanner(instanceName);
    if (!r) {
        if (m_log) m_log->engineInfo("network ads: remove banner {}: none up", instanceName);
        return;
    }
    // A banner on screen has a presenter entry to take down and no load outstanding; one still
    // loading is the reverse, so only its pending count is corrected.
    if (r->info.up) {
        houseAdverts().bannerDown(r->presenterId);
        if (m_log) m_log->engineInfo("network ads: remove banner {}", instanceName);
    } else {
        --m_pendingLoads[index(r->info.channel)];
        if (m_log) m_log->engineInfo("network ads: remove banner {} (still loading: its load is cancelled)", instanceName);
    }
    m_banners.erase(m_banners.begin() + (r - m_banners.data()));
}

// m_banners is in request order, which can differ from the order of appearance. If native banner A
// takes 1 s and banner B, asked for just after, takes 0.5 s, B gets the lower upOrder and the
// result is B, A.
std::vector<std::string> NetworkAdService::bannersShown() const {
    std::vector<const BannerRecord*> up;
    for (const BannerRecord& r : m_banners)
        if (r.info.up) up.push_back(&r);
    std::sort(up.begin(), up.end(), [](const BannerRecord* a, const BannerRecord* b) { return a->upOrder < b->upOrder; });
    std::vector<std::string> names;
    names.reserve(up.size());
    for (const BannerRecord* r : up) names.push_back(r->info.instanceName);
    return names;
}

std::optional<BannerInfo> NetworkAdService::banner(std::string_view instanceName) const {
    const BannerRecord* r = findBanner(instanceName);
    if (!r) return std::nullopt;
    // Returned as a copy, so the caller's value outlives the record but does not follow later
    // changes to it.
    return r->info;
}

void NetworkAdService::notify(AdChannel channel, std::string_view name, const std::string& msg) {
    HandlerSlot& slot = m_handlers[index(channel)];
    if (!slot.handler) return;
    // Checked right before the call, because the owner may have gone while the event was waiting.
    // Dropping the handler does not undo the event's effect, which dispatch() has already applied.
    if (slot.alive && !slot.alive()) {
        if (m_log) m_log->engineInfo("network ads: {} handler dropped: its owner is gone", logName(channel));
        slot = {};
        return;
    }
    // A copy: the handler may replace itself through setHandler() while it runs.
    Handler handler = slot.handler;
    handler(std::string(name), msg);
}

// Applies the event's effect before notifying, so a handler already sees the new state: on
// onAdLoaded it can show the advert at once, and on a failed banner it can ask for the same name
// again.
void NetworkAdService::dispatch(Event& e) {
    const int i = index(e.channel);
    switch (e.effect) {
        case Effect::None:
            // Covers failed interstitial and rewarded loads as well as opened, rewarded and closed
            // events; only the loads were counted as pending.
            if (e.isLoad) --m_pendingLoads[i];
            break;
        case Effect::Loaded:
            --m_pendingLoads[i];
            m_ready[i] = true;
            // There is one slot per channel: a second load that succeeds before a show replaces
            // the unit, so two loads still allow only one show.
            m_loadedUnit[i] = e.msg;
            break;
        case Effect::BannerLoaded:
        case Effect::BannerFailed: {
            BannerRecord* r = findBanner(e.bannerInstance);
            // Removed or replaced since the request: that banner view no longer exists to report.
            if (!r || r->generation != e.bannerGeneration) return;
            --m_pendingLoads[i];
            if (e.effect == Effect::BannerLoaded) {
                r->info.up = true;
                r->upOrder = m_nextUpOrder++;
                // The id is kept so that removing or replacing the banner can take down this same
                // presenter entry.
                r->presenterId = houseAdverts().bannerUp(
                    e.channel == AdChannel::NativeBanner ? AdvertFormat::Native : AdvertFormat::Banner,
                    isTop(r->info.position), std::string("network ").append(logName(e.channel)).append(" ").append(r->info.instanceName));
            } else {
                // A failed banner leaves no record behind, so r must not be used after this.
                m_banners.erase(m_banners.begin() + (r - m_banners.data()));
            }
            break;
        }
    }
    if (m_log) m_log->engineInfo("network ads: {} {} {}", logName(e.channel), e.name, e.msg);
    notify(e.channel, e.name, e.msg);
}

void NetworkAdService::deliver(double realNow) {
    // A handler that calls deliver() would re-enter the queue while it is being walked; the nested
    // call returns before it can move m_now.
    if (m_events.delivering()) {
        if (m_log) m_log->engineWarning("network ads: deliver() called from an event handler, ignored");
        return;
    }
    // Set before the events run, so those pushed by handlers during this pass count their latency
    // from realNow.
    m_now = realNow;
    m_events.deliver(realNow, [this](Event& e) { dispatch(e); });
}

int NetworkAdService::loadRequests(AdChannel channel) const { return m_loadRequests[index(channel)]; }

int NetworkAdService::shows(AdChannel channel) const { return m_shows[index(channel)]; }

int NetworkAdService::pendingLoads(AdChannel channel) const { return m_pendingLoads[index(channel)]; }

NetworkAdService& networkAds() {
    // Constructed on the first call and shared by all callers, so its state lasts until reset() or
    // the end of the process.
    static NetworkAdService service;
    return service;
}

}  // namespace hunt
