/*
 * Simulates an ad SDK whose answers arrive later as events. A request decides its outcome and
 * latency from the current configuration and queues an event; deliver() later hands due events to
 * dispatch, which first updates what is ready and then lets notify call the registered handlers.
 * Showing an advert goes through the house-advert presenter, whose callback queues the closing
 * events or a click. Callbacks and the notify loop remember the queue's epoch and stop if it has
 * changed, since reset() clears all the state they would touch. Handlers should be added before
 * the deliver() that hands out the event they wait for.
 */
#include "platform/ads/mediation_ad_service.h"

#include "platform/ads/advert_presenter.h"

#include <algorithm>
#include <utility>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

namespace hunt {

namespace {

// Real time summed from frame steps drifts by a few ulps; a request made 0.5 s ago must not wait
// one more frame because 25 steps of 0.02 s add up to a hair under 0.5.
// Banners are not placed by tag; their events carry the SDK's default one.
constexpr std::string_view kBannerTag = "default";

}  // namespace

// These strings go into MediationAdEvent::adType and the log, and mediationAdKindFromName compares
// against them, so changing one changes all three. They differ from the configuration's keys: a
// rewarded video is "REWARD_AD" here and "rewarded" there.
std::string_view toString(MediationAdKind kind) {
    switch (kind) {
        case MediationAdKind::Interstitial: return "INTERSTITIAL";
        case MediationAdKind::Video: return "VIDEO";
        case MediationAdKind::RewardedVideo: return "REWARD_AD";
        case MediationAdKind::Native: return "NATIVE_AD";
        case MediationAdKind::Banner: return "BANNER";
    }
    return "INTERSTITIAL";
}

// Searches through toString, so there is no second table of names to keep in step. The match is
// exact: "BANNER" gives Banner, "banner" gives nullopt.
std::optional<MediationAdKind> mediationAdKindFromName(std::string_view name) {
    for (MediationAdKind k : {MediationAdKind::Interstitial, MediationAdKind::Video, MediationAdKind::RewardedVideo,
                              MediationAdKind::Native, MediationAdKind::Banner})
        if (toString(k) == name) return k;
    return std::nullopt;
}

std::string_view toString(NativeAdFormat format) {
    switch (format) {
        case NativeAdFormat::Small: return "SMALL";
        case NativeAdFormat::Medium: return "MEDIUM";
        case NativeAdFormat::LargeSquare: return "LARGE_1x1";
        case NativeAdFormat::LargeWide: return "LARGE_2x1";
    }
    return "SMALL";
}

MediationAdService::MediationAdService() = default;
MediationAdService::~MediationAdService() = default;

MediationAdService& mediationAds() {
    // Constructed on the first call and kept until the process ends. Callbacks that capture `this`
    // rely on the service outliving them.
    static MediationAdService service;
    return service;
}

// ---------------------------------------------------------------- set-up

void MediationAdService::reset() {
    // Also takes back every configure() call: the defaults fill every request after 0.5 s.
    m_config = {};
    m_log = nullptr;
    m_initialized = false;
    m_paused = false;
    m_handlers.clear();
    // Tokens start at 1 again, so a token kept from before the reset may name a different handler
    // afterwards. notify guards against this by giving up when the epoch changes.
    m_nextToken = 1;
    m_ready.clear();
    m_bannerReady = false;
    m_bannerShown = false;
    m_bannerPresenterId = 0;
    m_natives.clear();
    m_nextNativeId = 1;
    m_sprites.clear();
    m_loadRequests = {};
    m_shows = {};
    m_nativeClicks = 0;
    m_events.clear();
    m_now.reset();
    // Room for a menu's adverts from the start: the first that arrives mid-play allocates nothing.
    m_ready.reserve(kRoom);
    // dispatch hands out NativeRecord pointers into this vector, so the reserve saves allocations
    // but does not make those pointers lasting: replacing an advert still erases and shifts
    // elements.
    m_natives.reserve(kRoom);
    m_notifyTokens.reserve(kRoom);
}

void MediationAdService::attach(Log* log) { m_log = log; }

// Affects later requests only. An event already queued keeps the outcome and latency it was given
// when it was requested.
void MediationAdService::configure(MediationAdConfig config) { m_config = std::move(config); }

void MediationAdService::initialize() {
    if (m_initialized) {
        if (m_log) m_log->engineInfo("mediation ads: already initialized");
        return;
    }
    // Set at once, not when the configuration event arrives, so a load made right after
    // initialize() can already fill. It also stays set when the configuration is reported as
    // failed.
    m_initialized = true;
    if (m_log) m_log->engineInfo("mediation ads: initialized");
    Event e;
    e.kind = m_config.configLoads ? EventKind::ConfigLoaded : EventKind::ConfigFailed;
    if (!m_config.configLoads) e.error = "configuration unavailable";
    e.latency = m_config.loadSeconds;
    push(std::move(e));
}

// Records the state for isPaused() and logs it. Loading, showing and deliver() do not consult it,
// so events keep flowing while paused.
void MediationAdService::setPaused(bool paused) {
    m_paused = paused;
    if (m_log) m_log->engineInfo("mediation ads: {}", paused ? "paused" : "resumed");
}

// ---------------------------------------------------------------- handlers

MediationAdService::Token MediationAdService::addHandler(Handler h) {
    // Tokens count up and are not reused between resets, so removing an old token twice cannot hit
    // a newer handler.
    h.token = m_nextToken++;
    m_handlers.push_back(std::move(h));
    // `h` has been moved from by now, so the token is read from the stored copy.
    return m_handlers.back().token;
}

// Each add method fills exactly one of Handler's function members, the one notify picks for that
// event kind. The two must agree: a function stored in another member would be found empty and not
// called.
MediationAdService::Token MediationAdService::addConfigLoadedHandler(std::function<void()> handler, Alive alive) {
    Handler h;
    h.kind = EventKind::ConfigLoaded;
    h.plain = std::move(handler);
    h.alive = std::move(alive);
    return addHandler(std::move(h));
}

MediationAdService::Token MediationAdService::addConfigFailedHandler(std::function<void(const std::string&)> handler,
                                                                     Alive alive) {
    Handler h;
    h.kind = EventKind::ConfigFailed;
    h.failed = std::move(handler);
    h.alive = std::move(alive);
    return addHandler(std::move(h));
}

// The six advert events share one handler signature and differ only in the event kind, so one
// macro generates their registration methods.
#define HUNT_AD_HANDLER(Name, Kind)                                                                               \
    MediationAdService::Token MediationAdService::Name(std::function<void(const MediationAdEvent&)> handler,      \
                                                       Alive alive) {                                             \
        Handler h;                                                                                                \
        h.kind = EventKind::Kind;                                                                                 \
        h.ad = std::move(handler);                                                                                \
        h.alive = std::move(alive);                                                                               \
        return addHandler(std::move(h));                                                                          \
    }
HUNT_AD_HANDLER(addAdAvailableHandler, AdAvailable)
HUNT_AD_HANDLER(addAdClickedHandler, AdClicked)
HUNT_AD_HANDLER(addAdClosedHandler, AdClosed)
HUNT_AD_HANDLER(addAdNotAvailableHandler, AdNotAvailable)
HUNT_AD_HANDLER(addAdWillDisplayHandler, AdWillDisplay)
HUNT_AD_HANDLER(addAdDidDisplayHandler, AdDidDisplay)
#undef HUNT_AD_HANDLER

MediationAdService::Token MediationAdService::addRewardVideoValidatedHandler(
    std::function<void(const MediationReward&)> handler, Alive alive) {
    Handler h;
    h.kind = EventKind::RewardVideoValidated;
    h.reward = std::move(handler);
    h.alive = std::move(alive);
    return addHandler(std::move(h));
}

// May be called from inside a handler, even for the handler now running: notify works from tokens
// and looks each one up again.
void MediationAdService::removeHandler(Token token) {
    std::erase_if(m_handlers, [token](const Handler& h) { return h.token == token; });
}

// ---------------------------------------------------------------- requests

MediationAdEvent MediationAdService::adEvent(MediationAdKind kind, std::string tag, std::string message,
                                             std::string error) {
    MediationAdEvent e;
    e.kind = kind;
    // Derived from `kind` here, so the name and the enum value in an event cannot disagree.
    e.adType = std::string(toString(kind));
    e.tag = std::move(tag);
    e.message = std::move(message);
    e.error = std::move(error);
    return e;
}

void MediationAdService::push(Event e) {
    // The latency counts from the time of the latest deliver(), because the service has no clock
    // of its own. Before the first deliver() there is no such time and `since` stays unset.
    e.since = m_now;
    m_events.push(std::move(e));
}

void MediationAdService::load(MediationAdKind kind, std::string tag) {
    if (kind == MediationAdKind::Native || kind == MediationAdKind::Banner) {
        if (m_log) m_log->engineWarning("mediation ads: {} adverts load through their own request", toString(kind));
        return;
    }
    // Counted after the check above, so a rejected kind adds nothing, but before the outcome is
    // known, so failed loads count as requests too.
    ++m_loadRequests[index(kind)];
    if (m_log) m_log->engineInfo("mediation ads: load {} {}", toString(kind), tag);
    Event e;
    // Failures wait as long as successes. With the default 0.5, a request made after deliver(10.0)
    // is answered once real time reaches about 10.5, whether it fills or not.
    e.latency = m_config.loadSecondsFor(kind);
    // The outcome is settled now, not on delivery: initializing the SDK while this event is
    // pending does not turn the failure into an advert.
    if (!m_initialized) {
        e.kind = EventKind::AdNotAvailable;
        e.ad = adEvent(kind, std::move(tag), "load failed", "not initialized");
    } else if (m_config.fillFor(kind)) {
        e.kind = EventKind::AdAvailable;
        // The advert becomes ready only when dispatch applies this effect, so isAvailable() stays
        // false until the event is delivered.
        e.effect = Effect::Ready;
        e.ad = adEvent(kind, std::move(tag), "ad available");
    } else {
        e.kind = EventKind::AdNotAvailable;
        e.ad = adEvent(kind, std::move(tag), "load failed", "no fill");
    }
    push(std::move(e));
}

bool MediationAdService::isAvailable(MediationAdKind kind, std::string_view tag) const {
    // The tag is ignored for banners, since there is one banner state for the whole service.
    // Native adverts do not enter m_ready, so for them the answer below is false; nativeAd() is
    // the way to find them.
    if (kind == MediationAdKind::Banner) return m_bannerReady;
    return std::any_of(m_ready.begin(), m_ready.end(), [&](const ReadyAd& r) { return r.loaded && r.kind == kind && r.tag == tag; });
}

void MediationAdService::show(MediationAdKind kind, std::string tag, std::string customData) {
    auto it = std::find_if(m_ready.begin(), m_ready.end(), [&](const ReadyAd& r) { return r.loaded && r.kind == kind && r.tag == tag; });
    if (it == m_ready.end()) {
        if (m_log) m_log->engineInfo("mediation ads: {} {} not available", toString(kind), tag);
        return;
    }
    // Frees this one slot before anything is presented, so the same advert cannot be shown twice.
    // If two loads filled under the same tag there are two slots, and the tag stays available for
    // one more show.
    it->loaded = false;
    ++m_shows[index(kind)];
    if (m_log) m_log->engineInfo("mediation ads: show {} {}", toString(kind), tag);
    Event e;
    e.ad = adEvent(kind, tag, "displayed");
    e.kind = EventKind::AdWillDisplay;
    // Passed by copy, because the same event is changed and queued twice more: as "did display"
    // below and as "closed" from the callback.
    push(e);
    e.kind = EventKind::AdDidDisplay;
    push(e);
    // Headless the advert plays through at once and its whole display sequence is due together;
    // in a window the reward and the close wait for the house advert's panel to close.
    const AdvertFormat format = kind == MediationAdKind::RewardedVideo ? AdvertFormat::RewardedVideo
                                : kind == MediationAdKind::Video       ? AdvertFormat::Video
                                                                       : AdvertFormat::Interstitial;
    const uint64_t epoch = m_events.epoch();
    std::string source = std::string("mediation ").append(toString(kind)).append(" ").append(tag);
    // The callback may run inside this call or much later, so it owns its strings instead of
    // referring to locals. `source` is built beforehand because `tag` is moved into the callback.
    // The strings are moved out again when it runs, so it is good for one call.
    houseAdverts().present(format, std::move(source),
                           [this, epoch, kind, e = std::move(e), tag = std::move(tag),
                            customData = std::move(customData)](AdvertEnd end) mutable {
                               if (epoch != m_events.epoch()) return;  // the SDK was reset meanwhile
                               // A video left early gives no reward event but is still closed. The
                               // reward is queued before the close, so a handler learns of it
                               // first, and its amount, name and validity come from the
                               // configuration in force when the advert ends.
                               if (kind == MediationAdKind::RewardedVideo && end == AdvertEnd::Watched) {
                                   Event r;
                                   r.kind = EventKind::RewardVideoValidated;
                                   r.reward = {m_config.rewardAmount, m_config.rewardName, tag, m_config.rewardValid,
                                               std::move(customData)};
                                   push(std::move(r));
                               }
                               e.kind = EventKind::AdClosed;
                               e.ad.message = "closed";
                               push(std::move(e));
                           });
}

// The size appears only in the log; it changes neither the outcome nor the banner that showBanner
// puts up.
void MediationAdService::requestBanner(MediationBannerSize size) {
    ++m_loadRequests[index(MediationAdKind::Banner)];
    const char* sizeName = size == MediationBannerSize::Standard ? "standard"
                           : size == MediationBannerSize::Large  ? "large"
                           : size == MediationBannerSize::Rectangle ? "rectangle"
                                                                    : "smart";
    if (m_log) m_log->engineInfo("mediation ads: load BANNER {}", sizeName);
    Event e;
    e.latency = m_config.loadSecondsFor(MediationAdKind::Banner);
    // Fill needs both an initialized SDK and a configuration that fills banners. Kind, effect and
    // message all follow from this one flag, so a failed request cannot mark the banner ready.
    const bool fill = m_initialized && m_config.fillFor(MediationAdKind::Banner);
    e.kind = fill ? EventKind::AdAvailable : EventKind::AdNotAvailable;
    e.effect = fill ? Effect::Ready : Effect::None;
    e.ad = fill ? adEvent(MediationAdKind::Banner, std::string(kBannerTag), "ad available")
                : adEvent(MediationAdKind::Banner, std::string(kBannerTag), "load failed",
                          m_initialized ? "no fill" : "not initialized");
    push(std::move(e));
}

bool MediationAdService::isBannerAvailable() const { return m_bannerReady; }

void MediationAdService::showBanner(MediationBannerPosition position) {
    // Showing does not use the banner up: m_bannerReady stays set until reset, so it can be shown
    // again, for example at the other edge, without a new request.
    if (!m_bannerReady) {
        if (m_log) m_log->engineInfo("mediation ads: BANNER not available");
        return;
    }
    // Takes down the entry already up before its id is overwritten; without this the old banner
    // could no longer be reached through m_bannerPresenterId.
    if (m_bannerShown) houseAdverts().bannerDown(m_bannerPresenterId);
    m_bannerPresenterId =
        houseAdverts().bannerUp(AdvertFormat::Banner, position == MediationBannerPosition::Top, "mediation BANNER");
    m_bannerShown = true;
    ++m_shows[index(MediationAdKind::Banner)];
    if (m_log) m_log->engineInfo("mediation ads: show BANNER {}", position == MediationBannerPosition::Top ? "top" : "bottom");
    Event e;
    e.ad = adEvent(MediationAdKind::Banner, std::string(kBannerTag), "displayed");
    e.kind = EventKind::AdWillDisplay;
    push(e);
    e.kind = EventKind::AdDidDisplay;
    push(std::move(e));
}

// ---------------------------------------------------------------- native adverts

MediationAdService::NativeRecord* MediationAdService::findNative(uint64_t id) {
    // The pointer is valid only until m_natives changes, so code that waits, such as the presenter
    // callback, keeps the id and searches again. Ids start at 1, so an empty handle with id 0
    // finds nothing.
    auto it = std::find_if(m_natives.begin(), m_natives.end(), [id](const NativeRecord& r) { return r.id == id; });
    return it == m_natives.end() ? nullptr : &*it;
}

const MediationAdService::NativeRecord* MediationAdService::findNative(uint64_t id) const {
    return const_cast<MediationAdService*>(this)->findNative(id);
}

void MediationAdService::loadNativeAd(NativeAdFormat format, std::string tag) {
    ++m_loadRequests[index(MediationAdKind::Native)];
    if (m_log) m_log->engineInfo("mediation ads: load NATIVE_AD {} {}", toString(format), tag);
    Event e;
    e.latency = m_config.loadSecondsFor(MediationAdKind::Native);
    e.format = format;
    const bool fill = m_initialized && m_config.fillFor(MediationAdKind::Native);
    e.kind = fill ? EventKind::AdAvailable : EventKind::AdNotAvailable;
    // The record and its id are created on delivery, not here; until then nativeAd() returns the
    // previous advert of this format and tag, if there is one.
    e.effect = fill ? Effect::NativeReady : Effect::None;
    e.ad = fill ? adEvent(MediationAdKind::Native, std::move(tag), "ad available")
                : adEvent(MediationAdKind::Native, std::move(tag), "load failed",
                          m_initialized ? "no fill" : "not initialized");
    push(std::move(e));
}

MediationNativeAd MediationAdService::nativeAd(NativeAdFormat format, std::string_view tag) const {
    // Searches from the newest record back, so the latest one served wins.
    for (auto it = m_natives.rbegin(); it != m_natives.rend(); ++it)
        if (it->format == format && it->tag == tag) return MediationNativeAd{it->id};
    return {};
}

void MediationAdService::loadNativeImage(MediationNativeAd ad) {
    NativeRecord* r = findNative(ad.id);
    if (!r) {
        if (m_log) m_log->engineInfo("mediation ads: image of an unknown native advert not loaded");
        return;
    }
    if (m_log) m_log->engineInfo("mediation ads: load native image {} {}", toString(r->format), r->tag);
    // Set before the checks below, so a call made while the picture is still on its way also
    // counts as a wish to show it when it arrives.
    r->showWhenLoaded = true;
    if (r->image.loaded) {
        presentNative(*r);
        return;
    }
    // One fetch per advert: repeated calls while it is pending queue nothing more. With
    // nativeImageLoads off, imageRequested stays false, so a later call can still fetch the
    // picture once the configuration allows it.
    if (r->imageRequested || !m_config.nativeImageLoads) return;
    r->imageRequested = true;
    Event e;
    e.effect = Effect::ImageLoaded;
    // The event carries the id, not a pointer, because the advert may be replaced before its
    // picture arrives.
    e.nativeId = ad.id;
    e.latency = m_config.nativeImageSeconds;
    push(std::move(e));
}

// Returns a copy. Width and height are filled in as soon as the advert is served, so check
// `loaded` rather than the size to know whether the picture has arrived.
MediationNativeImage MediationAdService::nativeImage(MediationNativeAd ad) const {
    const NativeRecord* r = findNative(ad.id);
    return r ? r->image : MediationNativeImage{};
}

void MediationAdService::nativeAdClick(MediationNativeAd ad) {
    const NativeRecord* r = findNative(ad.id);
    if (!r) return;
    // Unknown or replaced adverts are turned away above, so they neither count nor raise an event.
    ++m_nativeClicks;
    if (m_log) m_log->engineInfo("mediation ads: click NATIVE_AD {}", r->tag);
    Event e;
    e.kind = EventKind::AdClicked;
    e.ad = adEvent(MediationAdKind::Native, r->tag, "clicked");
    push(std::move(e));
}

void MediationAdService::presentNative(NativeRecord& r) {
    // Clears the pending wish even when the card is already up; otherwise the request would linger
    // after being answered.
    r.showWhenLoaded = false;
    if (r.onScreen) return;
    // Must be set before present(): headless the callback runs inside that call and sets it back
    // to false. Set afterwards, it would stay true and block every later showing of this advert.
    r.onScreen = true;
    const uint64_t epoch = m_events.epoch(), id = r.id;
    std::string source = std::string("mediation NATIVE_AD ").append(toString(r.format)).append(" ").append(r.tag);
    // Headless this returns at once as watched: nothing is clicked, nothing changes.
    houseAdverts().present(AdvertFormat::Native, std::move(source), [this, epoch, id](AdvertEnd end) {
        if (epoch != m_events.epoch()) return;  // the SDK was reset meanwhile
        NativeRecord* shown = findNative(id);
        if (!shown) return;                     // replaced by a newer advert meanwhile
        shown->onScreen = false;
        // The click is reported only once the card has closed, and it goes through nativeAdClick,
        // so it is counted and logged like a click reported directly.
        if (end == AdvertEnd::Clicked) nativeAdClick(MediationNativeAd{id});
    });
}

// dispatch uses these sizes as the picture's dimensions, so they also bound the rectangles that
// createSprite accepts.
Vec2 MediationAdService::nativeAdSize(NativeAdFormat format) {
    switch (format) {
        case NativeAdFormat::Small: return {320, 100};
        case NativeAdFormat::Medium: return {320, 250};
        case NativeAdFormat::LargeSquare: return {300, 300};
        case NativeAdFormat::LargeWide: return {600, 300};
    }
    return {320, 100};
}

Sprite* MediationAdService::createSprite(MediationNativeAd ad, MediationRect rect) {
    const NativeRecord* r = findNative(ad.id);
    if (!r || !r->image.loaded) return nullptr;
    const MediationNativeImage& img = r->image;
    // The rectangle must have an area and lie wholly within the picture; touching the edge is
    // allowed. In a 320 x 100 picture, x = 200 with width 120 ends at 320 and passes, while width
    // 121 ends at 321 and is refused. NaN fails these comparisons and is refused too.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        rect.x + rect.width <= static_cast<float>(img.width) &&
                        rect.y + rect.height <= static_cast<float>(img.height);
    if (!inside) return nullptr;
    auto sprite = std::make_unique<Sprite>();
    sprite->name = "native ad " + std::to_string(ad.id);
    sprite->path = "ads/native/" + std::to_string(ad.id);
    sprite->color = img.color;
    // Fractions are cut off, not rounded: a width of 99.5 gives a sprite 99 wide.
    sprite->width = static_cast<int>(rect.width);
    sprite->height = static_cast<int>(rect.height);
    m_sprites.push_back(std::move(sprite));
    // The vector holds unique_ptrs, so its growth moves the pointers and not the sprites, and
    // earlier results stay valid until reset. Every call makes a new sprite, even for the same
    // rectangle.
    return m_sprites.back().get();
}

// ---------------------------------------------------------------- delivery

void MediationAdService::dispatch(Event& e) {
    // The effect is applied before the handlers are told, so an "ad available" handler already
    // finds the advert ready and may show it straight away.
    switch (e.effect) {
        case Effect::None: break;
        case Effect::Ready:
            if (e.ad.kind == MediationAdKind::Banner) m_bannerReady = true;
            else {
                // Takes the first freed slot and appends only if all are in use, so m_ready grows
                // to the largest number of adverts loaded at once, not to the number ever loaded.
                // Slot order therefore says nothing about load order.
                auto slot = std::find_if(m_ready.begin(), m_ready.end(), [](const ReadyAd& r) { return !r.loaded; });
                ReadyAd& r = slot != m_ready.end() ? *slot : m_ready.emplace_back();
                r.kind = e.ad.kind;
                r.tag.assign(e.ad.tag);
                r.loaded = true;
            }
            break;
        case Effect::NativeReady: {
            NativeRecord r;
            // A replacement gets a new id, so handles to the advert it replaces go stale instead
            // of quietly pointing at the new one.
            r.id = m_nextNativeId++;
            r.format = e.format;
            r.tag = e.ad.tag;
            const Vec2 size = nativeAdSize(e.format);
            r.image.width = static_cast<int>(size.x);
            r.image.height = static_cast<int>(size.y);
            r.image.color = Color{0.95f, 0.8f, 0.3f, 1};
            // A newer advert of the same format and tag replaces the old one.
            std::erase_if(m_natives, [&](const NativeRecord& n) { return n.format == r.format && n.tag == r.tag; });
            // Added after the erase, whose test would otherwise match the new record as well.
            m_natives.push_back(std::move(r));
            break;
        }
        case Effect::ImageLoaded:
            if (m_log) m_log->engineInfo("mediation ads: native image loaded");
            // If the advert was replaced while its picture was on the way, nothing is found and
            // the picture is dropped.
            if (NativeRecord* r = findNative(e.nativeId)) {
                r->image.loaded = true;
                if (r->showWhenLoaded) presentNative(*r);
            }
            // Returning here is essential: the event's kind is still the default ConfigLoaded, so
            // going on would call the configuration handlers for every picture.
            return;  // the SDK reports no event for a picture
    }
    if (m_log) {
        switch (e.kind) {
            case EventKind::ConfigLoaded: m_log->engineInfo("mediation ads: configuration loaded"); break;
            case EventKind::ConfigFailed: m_log->engineInfo("mediation ads: configuration failed: {}", e.error); break;
            case EventKind::RewardVideoValidated:
                m_log->engineInfo("mediation ads: reward {} {} validated ({})", e.reward.amount, e.reward.name, e.reward.tag);
                break;
            default: {
                const char* name = e.kind == EventKind::AdAvailable      ? "available"
                                   : e.kind == EventKind::AdNotAvailable ? "not available"
                                   : e.kind == EventKind::AdClicked      ? "clicked"
                                   : e.kind == EventKind::AdClosed       ? "closed"
                                   : e.kind == EventKind::AdWillDisplay  ? "will display"
                                                                         : "did display";
                if (e.ad.error.empty())
                    m_log->engineInfo("mediation ads: {} {} {}", e.ad.adType, e.ad.tag, name);
                else
                    m_log->engineInfo("mediation ads: {} {} {}: {}", e.ad.adType, e.ad.tag, name, e.ad.error);
            }
        }
    }
    notify(e);
}

void MediationAdService::notify(const Event& e) {
    // Tokens, not handlers: a handler may add or remove handlers while the event is handed out.
    // Events are handed out one at a time (deliver() does not nest), so one list serves them all.
    m_notifyTokens.clear();
    // Fixes who hears this event before any handler runs. A handler added during the event waits
    // for the next one, and one removed before its turn is skipped: with tokens 1, 2 and 3, if 1
    // removes 2, then 3 still runs.
    for (const Handler& h : m_handlers)
        if (h.kind == e.kind) m_notifyTokens.push_back(h.token);
    const uint64_t epoch = m_events.epoch();
    auto find = [this](Token t) { return std::find_if(m_handlers.begin(), m_handlers.end(), [t](const Handler& h) { return h.token == t; }); };
    // The function is taken out of its handler while it runs, so the handler may remove itself; it
    // goes back if the handler is still there afterwards. Moving it costs no allocation.
    auto run = [&](Token t, auto member, const auto&... args) {
        // Uses the result of find(t) unchecked, so `t` must still be registered when run is
        // called; the loop below looks it up first.
        auto fn = std::move((*find(t)).*member);
        if (fn) fn(args...);
        // Looks the token up again, because the call may have changed m_handlers and left older
        // iterators invalid. The function goes back only into an empty member, so it does not
        // overwrite one stored there meanwhile.
        if (auto it = find(t); it != m_handlers.end() && !((*it).*member)) (*it).*member = std::move(fn);
    };
    for (Token t : m_notifyTokens) {
        auto it = find(t);
        if (it == m_handlers.end()) continue;
        // An empty `alive` means the handler has no owner to check and stays until it is removed.
        // Owners are asked only when an event of the handler's kind comes up, so handlerCount()
        // can include handlers whose owner has already gone.
        if (it->alive && !it->alive()) {
            m_handlers.erase(it);  // its owner is gone: dropped uncalled
            continue;
        }
        // Must match the member each add method fills, and passes the part of the event that
        // belongs to its kind.
        switch (e.kind) {
            case EventKind::ConfigLoaded: run(t, &Handler::plain); break;
            case EventKind::ConfigFailed: run(t, &Handler::failed, e.error); break;
            case EventKind::RewardVideoValidated: run(t, &Handler::reward, e.reward); break;
            default: run(t, &Handler::ad, e.ad); break;
        }
        // A handler may reset the service. The tokens left in the list are then from before the
        // reset and could name handlers added since, so the rest of the list is abandoned.
        if (m_events.epoch() != epoch) return;
    }
}

void MediationAdService::deliver(double realNow) {
    // A nested call returns before m_now is touched. Letting it through would have the inner
    // notify rewrite m_notifyTokens while the outer one is still walking it.
    if (m_events.delivering()) {
        if (m_log) m_log->engineWarning("mediation ads: deliver() called from an event handler, ignored");
        return;
    }
    // Updated before any handler runs, so a request made inside a handler counts its latency from
    // this call's time and not from the previous one's.
    m_now = realNow;
    m_events.deliver(realNow, [this](Event& e) { dispatch(e); });
}

}  // namespace hunt
