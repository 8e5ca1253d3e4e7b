/*
 * Simulates a social-network ad SDK on top of the house-advert presenter, with outcomes taken from
 * configuration. An advert hands its load and show calls to the service, which queues an event per
 * load; deliver() pulls due events from the queue and dispatch() updates the advert and runs its
 * callback. An advert must therefore load, and a later deliver() must process the result, before
 * show() has any effect. Generation numbers weed out replaced loads, and a reset counter weeds out
 * interstitials from before a reset. The last part merges JSON into the configuration, all or
 * nothing.
 */
#include "platform/ads/social_ad_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/ads/advert_presenter.h"
#include "platform/object/game_object.h"
#include "platform/runtime/log.h"

namespace hunt {

namespace {

int slot(SocialAdKind k) { return k == SocialAdKind::Banner ? 0 : 1; }
const char* name(SocialAdKind k) { return k == SocialAdKind::Banner ? "banner" : "interstitial"; }

}  // namespace

// ---------------------------------------------------------------- the advert objects

SocialAd::SocialAd(SocialAdService& service, SocialAdKind kind, std::string placementId, int height)
    : m_service(&service), m_kind(kind), m_placementId(std::move(placementId)), m_height(height) {}

// A null owner unregisters the advert: canReport() is then false and its callbacks are dropped at
// dispatch.
void SocialAd::registerWith(GameObject* owner) {
    m_owner = Ref<GameObject>(owner);
    m_registered = owner != nullptr;
}

bool SocialAd::canReport() const { return !m_disposed && m_registered && m_owner; }

void SocialAd::load() {
    if (m_disposed) return;
    m_service->requestLoad(*this);
}

void SocialAd::show(bool top) {
    if (m_disposed) return;
    m_service->requestShow(*this, top);
}

void SocialAd::dispose() {
    if (m_disposed) return;
    // A load still queued is not removed here. dispatch() sees this flag when the event falls due,
    // lowers the pending count and stops there.
    m_disposed = true;
    m_loaded = false;
    if (m_onScreen) {
        m_onScreen = false;
        houseAdverts().bannerDown(m_presenterId);
    }
    if (m_service->log()) m_service->log()->engineInfo("social ads: {} {} disposed", name(m_kind), m_placementId);
}

// ---------------------------------------------------------------- the service

void SocialAdService::reset() {
    // m_resets is the one counter that grows here instead of going back: close handlers still held
    // by the presenter compare it with the value they captured and do nothing if it differs.
    m_config = {};
    m_log = nullptr;
    for (int i = 0; i < 2; ++i) m_loads[i] = m_pending[i] = 0;
    m_shown = 0;
    m_nextGeneration = 1;
    m_banners.clear();
    m_events.clear();
    m_now.reset();
    ++m_resets;
}

void SocialAdService::attach(Log* log) { m_log = log; }

void SocialAdService::configure(SocialAdConfig config) { m_config = std::move(config); }

const SocialAdConfig& SocialAdService::config() const { return m_config; }

std::shared_ptr<SocialAd> SocialAdService::createInterstitial(std::string placementId) {
    // The constructor is protected, so std::make_shared cannot reach it; the service can, as a
    // friend. Shared ownership is required because requestLoad() and requestShow() call
    // shared_from_this().
    return std::shared_ptr<SocialAd>(new SocialAd(*this, SocialAdKind::Interstitial, std::move(placementId), 0));
}

std::shared_ptr<SocialAd> SocialAdService::createBanner(std::string placementId, int height) {
    auto ad = std::shared_ptr<SocialAd>(new SocialAd(*this, SocialAdKind::Banner, std::move(placementId), height));
    // The list holds weak pointers and does not keep banners alive. Dropping the dead ones at each
    // creation stops it from growing with them.
    std::erase_if(m_banners, [](const std::weak_ptr<SocialAd>& w) { return w.expired(); });
    m_banners.push_back(ad);
    return ad;
}

void SocialAdService::requestLoad(SocialAd& ad) {
    const int i = slot(ad.m_kind);
    ++m_loads[i];
    // A new load replaces a running one: only the latest generation reports.
    ad.m_loaded = false;
    // With two loads in a row numbered 1 and 2, the event carrying 1 no longer matches the
    // advert's 2 when it arrives, so only the second reports.
    ad.m_loadGeneration = m_nextGeneration++;
    ++m_pending[i];
    Event e;
    e.ad = ad.shared_from_this();
    // Fill and latency are fixed when the load is asked for, so a later configure() affects only
    // later loads. The error text differs: dispatch() reads it at delivery.
    e.what = m_config.fillFor(ad.m_kind) ? What::Loaded : What::Failed;
    e.generation = ad.m_loadGeneration;
    e.latency = m_config.loadSecondsFor(ad.m_kind);
    // The time of the latest deliver(), or empty if none has run since reset.
    e.since = m_now;
    if (m_log) m_log->engineInfo("social ads: load {} {}", name(ad.m_kind), ad.m_placementId);
    m_events.push(std::move(e));
}

void SocialAdService::requestShow(SocialAd& ad, bool top) {
    if (!ad.m_loaded) {
        if (m_log) m_log->engineInfo("social ads: {} {} shown before it loaded", name(ad.m_kind), ad.m_placementId);
        return;
    }
    if (ad.m_kind == SocialAdKind::Banner) {
        // The old entry comes down first, because its id is overwritten below and it could not be
        // taken down afterwards. A banner stays loaded after showing, so a second show() can move
        // it to the other edge.
        if (ad.m_onScreen) houseAdverts().bannerDown(ad.m_presenterId);
        ad.m_onScreen = true;
        ad.m_top = top;
        ad.m_presenterId = houseAdverts().bannerUp(AdvertFormat::Banner, top, "social banner " + ad.m_placementId);
        if (m_log) m_log->engineInfo("social ads: banner {} on screen ({})", ad.m_placementId, top ? "top" : "bottom");
        return;
    }
    // Showing uses up an interstitial; another show() needs a new load to succeed first.
    ad.m_loaded = false;
    ++m_shown;
    if (m_log) m_log->engineInfo("social ads: show interstitial {}", ad.m_placementId);
    const uint64_t resets = m_resets;
    // The handler's copy keeps the advert alive while it is on screen, even if the game lets go of
    // it.
    std::shared_ptr<SocialAd> self = ad.shared_from_this();
    houseAdverts().present(AdvertFormat::Interstitial, "social interstitial " + ad.m_placementId,
                           [this, resets, self](AdvertEnd) {
                               if (resets != m_resets) return;  // a new start of the app: that advert is gone
                               Event e;
                               e.ad = self;
                               e.what = What::Closed;
                               e.generation = self->m_loadGeneration;
                               e.since = m_now;
                               // Closing only queues the event, so onClosed runs from deliver()
                               // and not from inside the presenter's handler.
                               m_events.push(std::move(e));
                           });
}

void SocialAdService::dispatch(Event& e) {
    SocialAd& ad = *e.ad;
    if (e.what != What::Closed) {
        // Counted down before the check for stale events, since requestLoad() counted replaced and
        // disposed loads too. Two quick loads give 2, then 1 when the replaced one arrives, then
        // 0.
        --m_pending[slot(ad.m_kind)];
        if (e.generation != ad.m_loadGeneration || ad.m_disposed) return;  // replaced or disposed since
        // Set before the owner check, so an advert without a live owner still becomes loaded and
        // can be shown; only its callback is dropped.
        if (e.what == What::Loaded) ad.m_loaded = true;
    }
    // Closed events skip the generation check, so a load started while the interstitial was on
    // screen does not suppress onClosed. Disposal is caught here for them.
    if (!ad.canReport()) {
        if (m_log) m_log->engineInfo("social ads: {} {} has no live owner; callback dropped", name(ad.m_kind), ad.m_placementId);
        return;
    }
    // Copies: a callback may replace the callbacks (or load again) while it runs.
    switch (e.what) {
        case What::Loaded:
            if (auto cb = ad.onLoaded) cb();
            break;
        case What::Failed:
            if (auto cb = ad.onError) cb(m_config.error);
            break;
        case What::Closed:
            if (auto cb = ad.onClosed) cb();
            break;
    }
}

void SocialAdService::deliver(double realNow) {
    // A callback that calls deliver() again returns here, leaving the outer call to carry on.
    if (m_events.delivering()) return;
    // Set before the events run, so loads asked for from a callback are timed from this delivery.
    m_now = realNow;
    m_events.deliver(realNow, [this](Event& e) { dispatch(e); });
}

int SocialAdService::loadRequests(SocialAdKind kind) const { return m_loads[slot(kind)]; }
int SocialAdService::interstitialsShown() const { return m_shown; }
int SocialAdService::pendingLoads(SocialAdKind kind) const { return m_pending[slot(kind)]; }

int SocialAdService::bannersOnScreen() const {
    int n = 0;
    for (const auto& w : m_banners)
        if (auto ad = w.lock(); ad && ad->onScreen()) ++n;
    return n;
}

SocialAdService& socialAds() {
    static SocialAdService service;
    return service;
}

// ---------------------------------------------------------------- configuration

namespace {

using nlohmann::json;

// Returns false in all cases, so a caller can record the error and leave in one statement.
bool fail(std::string& error, const std::string& at, const std::string& what) {
    error = at + ": " + what;
    return false;
}

// Writes into `k` key by key, so a failure can leave it half changed; callers pass a scratch value
// or a copy. `at` is the path so far: "/banner" with a bad "fill" gives "/banner/fill: expected a
// bool".
bool mergeKind(const json& v, const std::string& at, SocialKindConfig& k, std::string& error) {
    if (!v.is_object()) return fail(error, at, "expected an object");
    for (const auto& item : v.items()) {
        const std::string where = at + "/" + item.key();
        if (item.key() == "fill") {
            if (!item.value().is_boolean()) return fail(error, where, "expected a bool");
            k.fill = item.value().get<bool>();
        } else if (item.key() == "loadSeconds") {
            // The negated comparison also rejects NaN, and isfinite() rejects infinity. Zero is
            // accepted.
            if (!item.value().is_number() || !(item.value().get<double>() >= 0) || !std::isfinite(item.value().get<double>()))
                return fail(error, where, "expected a number of seconds >= 0");
            k.loadSeconds = item.value().get<double>();
        } else {
            return fail(error, where, "unknown key");
        }
    }
    return true;
}

}  // namespace

bool mergeSocialAdConfig(const std::string& objectText, SocialAdConfig& config, std::string& error) {
    // With exceptions off, bad text yields a discarded value, which is tested next.
    const json obj = json::parse(objectText, nullptr, /*allow_exceptions*/ false);
    if (obj.is_discarded()) {
        error = "invalid JSON";
        return false;
    }
    if (!obj.is_object()) {
        error = "expected an object";
        return false;
    }
    // All changes go to this copy, so an error return at any point leaves the caller's
    // configuration untouched.
    SocialAdConfig merged = config;
    // Service-wide keys first: they speak for both kinds, and the kinds' objects refine them.
    SocialKindConfig wide;
    if (auto it = obj.find("fill"); it != obj.end() || obj.contains("loadSeconds")) {
        // Packing the two keys into an object of their own lets mergeKind() check them; the empty
        // path gives errors such as "/fill: expected a bool".
        json both = json::object();
        if (it != obj.end()) both["fill"] = *it;
        if (obj.contains("loadSeconds")) both["loadSeconds"] = obj["loadSeconds"];
        if (!mergeKind(both, "", wide, error)) return false;
        if (wide.fill) {
            merged.fill = *wide.fill;
            // If the banner had fill false, {"fill": true} clears that and it now fills. {"fill":
            // true, "banner": {"fill": false}} clears it too, but the loop below sets it to false
            // again, whatever the order of keys in the text.
            merged.banner.fill.reset();
            merged.interstitial.fill.reset();
        }
        if (wide.loadSeconds) {
            merged.loadSeconds = *wide.loadSeconds;
            merged.banner.loadSeconds.reset();
            merged.interstitial.loadSeconds.reset();
        }
    }
    for (const auto& item : obj.items()) {
        const std::string& key = item.key();
        // Already applied above; without this skip they would be rejected as unknown keys.
        if (key == "fill" || key == "loadSeconds") continue;
        if (key == "error") {
            if (!item.value().is_string()) return fail(error, "/error", "expected a string");
            merged.error = item.value().get<std::string>();
        } else if (key == "banner") {
            if (!mergeKind(item.value(), "/banner", merged.banner, error)) return false;
        } else if (key == "interstitial") {
            if (!mergeKind(item.value(), "/interstitial", merged.interstitial, error)) return false;
        } else {
            return fail(error, "/" + key, "unknown key");
        }
    }
    config = std::move(merged);
    return true;
}

}  // namespace hunt
