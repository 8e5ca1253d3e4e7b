#pragma once
// Where the simulated ad services put their adverts on screen. Headless nobody presents: a shown
// advert ends at once as watched, so the services behave exactly as configured. A window turns
// presenting on; then every full-screen advert waits in a queue, is shown as a house advert (a
// picture, a countdown, a close or skip button) and its end reaches the service that showed it
// only when the player closes it. Banners are listed while they are up. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace hunt {

enum class AdvertFormat { Interstitial, Video, RewardedVideo, Banner, Native };
/// "interstitial", "video", "rewarded video", "banner", "native".
const char* toString(AdvertFormat format);

/// How a presented advert ended: watched to the end of its countdown, closed before it, or left
/// through its own button (a native advert's call to action).
enum class AdvertEnd { Watched, Skipped, Clicked };

/// A picture to promote (a rendered view of one of the game's scenes) and its line of text.
struct HousePicture {
    std::string image;  // path under the content dir
    std::string title;
    bool operator==(const HousePicture&) const = default;
};

/// JSON form (the "house" object of the "ads" configuration): `{"pictures": [{"image":
/// "assets/adverts/desert.png", "title": "..."}], "seconds": {"interstitial": 5, "video": 8,
/// "rewarded": 10}, "skipAfter": {"interstitial": 5, "video": 3, "rewarded": 0}}`.
struct HouseAdvertConfig {
    std::vector<HousePicture> pictures;
    double seconds[3] = {5, 8, 10};    // interstitial, video, rewarded video: countdown length
    double skipAfter[3] = {5, 3, 0};  // the close/skip button takes presses after this many s
    bool operator==(const HouseAdvertConfig&) const = default;
};

class AdvertPresenter {
public:
    using Done = std::function<void(AdvertEnd)>;

    struct Showing {
        uint64_t id = 0;
        AdvertFormat format = AdvertFormat::Interstitial;
        std::string source;  // which service and unit, for the log and the panel's small print
        int picture = -1;    // index into config().pictures, -1 when there are none
        double elapsed = 0;  // real seconds on screen
        double seconds = 0;
        double skipAfter = 0;
        Done done;
    };
    struct Banner {
        uint64_t id = 0;
        AdvertFormat format = AdvertFormat::Banner;
        bool top = false;
        std::string source;
        int picture = -1;
        bool dismissed = false;  // the player closed it; the service still thinks it is up
    };

    void reset();
    void configure(HouseAdvertConfig config);
    const HouseAdvertConfig& config() const { return m_config; }

    /// On in a window, off headless (the default).
    void setPresenting(bool on);
    bool presenting() const { return m_presenting; }

    // ---- what the services call ----
    /// A full-screen advert: presented in turn, `done` runs when it is closed. Not presenting:
    /// `done(Watched)` runs before this returns. A native advert is a card with a call to action
    /// and no countdown (it closes at any time). Banners are refused (done(Watched)).
    void present(AdvertFormat format, std::string source, Done done);
    /// A banner or native banner came up / went down; ids are never 0.
    uint64_t bannerUp(AdvertFormat format, bool top, std::string source);
    void bannerDown(uint64_t id);

    // ---- what the window calls ----
    /// The advert on screen, or nullptr.
    const Showing* current() const { return m_queue.empty() ? nullptr : &m_queue.front(); }
    /// Adverts waiting behind the current one.
    int waiting() const { return m_queue.empty() ? 0 : static_cast<int>(m_queue.size()) - 1; }
    /// Advances the current advert's countdown by real seconds.
    void tick(double realDt);
    /// Seconds left on the current advert's countdown (0 when none).
    double remaining() const;
    /// Whether the close/skip button takes a press now.
    bool canClose() const;
    /// Closes the current advert when allowed: Watched once its countdown has run out, Skipped
    /// before. Returns whether it closed.
    bool close();
    /// Presses the current native advert's call to action: it closes as Clicked. False (nothing
    /// changes) when no native advert is on screen.
    bool click();
    const std::vector<Banner>& banners() const { return m_banners; }
    /// Screen px per unit of a banner's size on a `width` × `height` px screen.
    static float bannerScale(float width, float height);
    /// Height in px of a banner strip on that screen: 50 units, 60 for a native banner.
    static float bannerHeight(AdvertFormat format, float width, float height);
    /// Px the banners on show (not dismissed) take at the top and at the bottom of the screen, one
    /// strip above the other: where a HUD keeps nothing the player needs.
    struct Bands {
        float top = 0;
        float bottom = 0;
    };
    Bands bannerBands(float width, float height) const;
    void dismissBanner(uint64_t id);
    /// Adverts closed since reset.
    int closedCount() const { return m_closed; }

private:
    int nextPicture();

    HouseAdvertConfig m_config;
    bool m_presenting = false;
    std::deque<Showing> m_queue;
    std::vector<Banner> m_banners;
    uint64_t m_nextId = 1;
    int m_pictureTurn = 0;
    int m_closed = 0;
};

/// The process's presenter, shared by every ad service.
AdvertPresenter& houseAdverts();

/// Merges a "house" JSON object into `config`; on error sets `error` and leaves `config` as it was.
bool mergeHouseAdvertConfig(const std::string& objectText, HouseAdvertConfig& config, std::string& error);

}  // namespace hunt
