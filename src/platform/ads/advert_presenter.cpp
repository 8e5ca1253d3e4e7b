/*
 * Holds full-screen adverts in a first-in, first-out queue and banners in a separate list; both
 * draw on one id counter and one picture rotation. present() either answers at once or queues the
 * advert. The window then ticks the front entry, and close() or click() removes it and runs its
 * callback, which carries the result back to the service. Services add and remove banners, while a
 * dismissal only hides one.
 */
#include "platform/ads/advert_presenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace hunt {

namespace {

// Index into the `seconds` and `skipAfter` arrays; mergeHouseAdvertConfig uses the same order when
// it fills them.
int timedSlot(AdvertFormat f) {
    switch (f) {
        case AdvertFormat::Video: return 1;
        case AdvertFormat::RewardedVideo: return 2;
        default: return 0;
    }
}

}  // namespace

const char* toString(AdvertFormat format) {
    switch (format) {
        case AdvertFormat::Interstitial: return "interstitial";
        case AdvertFormat::Video: return "video";
        case AdvertFormat::RewardedVideo: return "rewarded video";
        case AdvertFormat::Banner: return "banner";
        case AdvertFormat::Native: return "native";
    }
    return "interstitial";
}

// Also turns presenting off. Queued adverts are dropped without running their callbacks.
void AdvertPresenter::reset() {
    m_config = {};
    m_presenting = false;
    m_queue.clear();
    m_banners.clear();
    m_nextId = 1;
    m_pictureTurn = 0;
    m_closed = 0;
}

void AdvertPresenter::configure(HouseAdvertConfig config) { m_config = std::move(config); }

void AdvertPresenter::setPresenting(bool on) { m_presenting = on; }

int AdvertPresenter::nextPicture() {
    if (m_config.pictures.empty()) return -1;
    const int n = static_cast<int>(m_config.pictures.size());
    // The modulo comes before use because a new configuration may have shortened the list: turn 4
    // with 3 pictures shows picture 1, and the next turn is 2.
    const int p = m_pictureTurn % n;
    m_pictureTurn = (m_pictureTurn + 1) % n;
    return p;
}

void AdvertPresenter::present(AdvertFormat format, std::string source, Done done) {
    if (!m_presenting || format == AdvertFormat::Banner) {
        if (done) done(AdvertEnd::Watched);
        return;
    }
    Showing s;
    s.id = m_nextId++;
    s.format = format;
    s.source = std::move(source);
    s.picture = nextPicture();
    // A native card keeps both times at 0, so canClose() holds at once and close() reports it as
    // Watched.
    if (format != AdvertFormat::Native) {
        s.seconds = m_config.seconds[timedSlot(format)];
        // Capped because tick() stops `elapsed` at `seconds`: with a 3 s countdown and a skip time
        // of 5, the button would otherwise never open.
        s.skipAfter = std::min(m_config.skipAfter[timedSlot(format)], s.seconds);
    }
    s.done = std::move(done);
    m_queue.push_back(std::move(s));
}

uint64_t AdvertPresenter::bannerUp(AdvertFormat format, bool top, std::string source) {
    Banner b;
    b.id = m_nextId++;
    b.format = format == AdvertFormat::Native ? AdvertFormat::Native : AdvertFormat::Banner;
    b.top = top;
    b.source = std::move(source);
    b.picture = nextPicture();
    m_banners.push_back(std::move(b));
    return m_banners.back().id;
}

// The smaller ratio keeps a strip in proportion on narrow or flat screens. At 1920 × 1080 the
// scale is 1.5, so a banner is 75 px high and a native one 90; at 320 × 240 the ratio 0.25 is
// raised to 0.5.
float AdvertPresenter::bannerScale(float width, float height) { return std::clamp(std::min(width / 1280.0f, height / 720.0f), 0.5f, 3.0f); }

float AdvertPresenter::bannerHeight(AdvertFormat format, float width, float height) {
    return (format == AdvertFormat::Native ? 60.0f : 50.0f) * bannerScale(width, height);
}

AdvertPresenter::Bands AdvertPresenter::bannerBands(float width, float height) const {
    Bands b;
    for (const Banner& banner : m_banners)
        if (!banner.dismissed) (banner.top ? b.top : b.bottom) += bannerHeight(banner.format, width, height);
    return b;
}

void AdvertPresenter::bannerDown(uint64_t id) {
    std::erase_if(m_banners, [id](const Banner& b) { return b.id == id; });
}

// The entry stays listed until the service calls bannerDown with its id; bannerBands stops
// counting it at once.
void AdvertPresenter::dismissBanner(uint64_t id) {
    for (Banner& b : m_banners)
        if (b.id == id) b.dismissed = true;
}

void AdvertPresenter::tick(double realDt) {
    // !(realDt > 0) turns away zero, negative and NaN steps alike.
    if (m_queue.empty() || !(realDt > 0) || !std::isfinite(realDt)) return;
    Showing& s = m_queue.front();
    s.elapsed = std::min(s.seconds, s.elapsed + realDt);
}

double AdvertPresenter::remaining() const {
    const Showing* s = current();
    return s ? std::max(0.0, s->seconds - s->elapsed) : 0.0;
}

bool AdvertPresenter::canClose() const {
    const Showing* s = current();
    // The small slack covers summed frame times that land a hair below the limit.
    return s && s->elapsed + 1e-9 >= s->skipAfter;
}

bool AdvertPresenter::close() {
    if (!canClose()) return false;
    // Moved out and popped before the callback runs, so the handler sees a queue without this
    // advert and can call present() freely.
    Showing s = std::move(m_queue.front());
    m_queue.pop_front();
    ++m_closed;
    // For a video with 8 s and a skip time of 3, closing at 4 s gives Skipped and at 8 s Watched.
    const AdvertEnd end = s.elapsed + 1e-9 >= s.seconds ? AdvertEnd::Watched : AdvertEnd::Skipped;
    // Last: the service's handler may show the next advert at once, which joins the queue.
    if (s.done) s.done(end);
    return true;
}

bool AdvertPresenter::click() {
    if (m_queue.empty() || m_queue.front().format != AdvertFormat::Native) return false;
    Showing s = std::move(m_queue.front());
    m_queue.pop_front();
    ++m_closed;
    if (s.done) s.done(AdvertEnd::Clicked);
    return true;
}

AdvertPresenter& houseAdverts() {
    static AdvertPresenter presenter;
    return presenter;
}

// Edits a copy and assigns it at the end, so an error at any key leaves `config` unchanged.
bool mergeHouseAdvertConfig(const std::string& objectText, HouseAdvertConfig& config, std::string& error) {
    using nlohmann::json;
    // With exceptions off, bad text yields a discarded value, tested below.
    const json obj = json::parse(objectText, nullptr, /*allow_exceptions*/ false);
    auto fail = [&error](std::string what) {
        error = std::move(what);
        return false;
    };
    if (obj.is_discarded()) return fail("invalid JSON");
    if (!obj.is_object()) return fail("expected an object");
    HouseAdvertConfig merged = config;
    for (const auto& item : obj.items()) {
        const std::string& key = item.key();
        const json& v = item.value();
        if (key == "pictures") {
            if (!v.is_array()) return fail("/pictures: expected an array");
            // A given picture list replaces the old one whole, whereas the times change slot by
            // slot: {"seconds": {"video": 4}} on the defaults gives 5, 4, 10.
            merged.pictures.clear();
            for (size_t i = 0; i < v.size(); ++i) {
                const std::string at = "/pictures/" + std::to_string(i);
                const json& p = v[i];
                if (!p.is_object()) return fail(at + ": expected an object");
                HousePicture pic;
                for (const auto& f : p.items()) {
                    if (f.key() != "image" && f.key() != "title") return fail(at + "/" + f.key() + ": unknown key");
                    if (!f.value().is_string()) return fail(at + "/" + f.key() + ": expected a string");
                    (f.key() == "image" ? pic.image : pic.title) = f.value().get<std::string>();
                }
                // The title may be left out, the image may not.
                if (pic.image.empty()) return fail(at + "/image: expected a picture path");
                merged.pictures.push_back(std::move(pic));
            }
        } else if (key == "seconds" || key == "skipAfter") {
            if (!v.is_object()) return fail("/" + key + ": expected an object");
            double* into = key == "seconds" ? merged.seconds : merged.skipAfter;
            for (const auto& f : v.items()) {
                const std::string at = "/" + key + "/" + f.key();
                int slot = f.key() == "interstitial" ? 0 : f.key() == "video" ? 1 : f.key() == "rewarded" ? 2 : -1;
                if (slot < 0) return fail(at + ": unknown key");
                if (!f.value().is_number() || !(f.value().get<double>() >= 0) || f.value().get<double>() > 600)
                    return fail(at + ": expected seconds in 0..600");
                into[slot] = f.value().get<double>();
            }
        } else {
            return fail("/" + key + ": unknown key");
        }
    }
    config = std::move(merged);
    return true;
}

}  // namespace hunt
