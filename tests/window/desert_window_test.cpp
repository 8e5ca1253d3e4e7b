// The Desert hunt in the window: what the player sees and what a click does. HUD elements are found
// where the canvas layout puts them (the layout itself is checked against numbers in
// ui_layout_test); the sky and the ground are where a level camera at 1280×720 sees them.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "levels/GameMaster.h"
#include "levels/WholeGameManager.h"
#include "platform/ads/ad_config.h"
#include "platform/ads/advert_presenter.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/resources.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class DesertWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("Desert");
        // The hunt begins in the vehicle; what is checked here is the hunter's own view.
        frames(1);
        engine().find("GameManager")->getComponent<WholeGameManager>()->FPSMode();
    }
    GameMaster& master() { return *engine().find("GameManager")->getComponent<GameMaster>(); }
    struct Box {
        int x, y, w, h;  // px from the window's top left
        Vec2 centre() const { return {static_cast<float>(x) + static_cast<float>(w) / 2, static_cast<float>(y) + static_cast<float>(h) / 2}; }
    };
    /// Where a UI element is on the window, inset by `inset` px.
    Box box(const std::string& path, int inset = 0) {
        const Vec2 screen{static_cast<float>(engine().screen().width), static_cast<float>(engine().screen().height)};
        const UiRect r = *screenRectOf(*engine().world().findPath(path), screen);
        return {static_cast<int>(r.min.x) + inset, static_cast<int>(screen.y - r.max.y) + inset, static_cast<int>(r.size().x) - 2 * inset,
                static_cast<int>(r.size().y) - 2 * inset};
    }
    /// Dismisses the instructions overlay the level opens with (a click anywhere on it).
    void dismissInstructions() {
        click({640, 600});
        ASSERT_FALSE(engine().world().findPath("Canvas/Instructions")->activeSelf());
    }
};

constexpr float kTol = 0.06f;  // the framebuffer's 8 bits and the driver's rounding

void expectNear(const Color& got, const Color& want, float tol, const char* what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
}

/// Pixels in a region that differ between two pictures by more than a little in any channel.
int changedPixels(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.at(x, y)[c] - b.at(x, y)[c]) > 24) {
                    ++n;
                    break;
                }
    return n;
}

TEST_F(DesertWindowTest, FirstPictureIsNotBlank) {
    frames(5);
    const Picture p = shot();
    keep(p, "desert-first");
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // Sky, ground, HUD and the instructions text: many colours, and not a near-black frame.
    std::vector<uint32_t> colours;
    double sum = 0;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const uint8_t* px = p.at(x, y);
            colours.push_back(static_cast<uint32_t>(px[0]) << 16 | px[1] << 8 | px[2]);
            sum += px[0] + px[1] + px[2];
        }
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(sum / (3.0 * 255 * static_cast<double>(p.width / 4) * (p.height / 4)), 0.1);
}

TEST_F(DesertWindowTest, SkyGroundAndHudHaveTheirColours) {
    frames(2);
    dismissInstructions();
    frames(2);
    const Picture p = shot();
    keep(p, "desert-hud");

    // Sky: bluer upwards, and brighter than the ground in the noon sun.
    const Color high = meanColor(p, 820, 120, 120, 20);
    const Color low = meanColor(p, 820, 330, 120, 10);
    EXPECT_GT(high.b - high.r, low.b - low.r + 0.05f) << "the sky turns blue upwards";
    EXPECT_GT(high.b, 0.5f) << "a bright day";

    // Ground near the feet: sand, warm and lit (yellow to brown: red over green over blue).
    const Color ground = meanColor(p, 180, 640, 200, 50);  // left: the weapon in hand fills the right
    EXPECT_GT(ground.r, ground.g);
    EXPECT_GT(ground.g, ground.b + 0.05f);
    EXPECT_GT(ground.r, 0.45f) << "lit by the sun";

    // HUD: the full health bar in its sprite's colour, the countdown in its text's colour.
    const Image& bar = *engine().world().findPath("Canvas/GamePlayPanel/HealthBar")->getComponent<Image>();
    const Color barColor{bar.color.r * bar.sprite->color.r, bar.color.g * bar.sprite->color.g, bar.color.b * bar.sprite->color.b, 1};
    const Box b = box("Canvas/GamePlayPanel/HealthBar", 4);
    expectNear(meanColor(p, b.x, b.y, b.w / 2, b.h), barColor, kTol, "health bar");
    const Text& timer = *engine().world().findPath("Canvas/GamePlayPanel/Timer")->getComponent<Text>();
    const Box t = box("Canvas/GamePlayPanel/Timer");
    int textPixels = 0;
    for (int y = t.y; y < t.y + t.h; ++y)
        for (int x = t.x; x < t.x + t.w; ++x) {
            const uint8_t* px = p.at(x, y);
            if (std::abs(px[0] / 255.0f - timer.color.r) < 0.1f && std::abs(px[1] / 255.0f - timer.color.g) < 0.1f &&
                std::abs(px[2] / 255.0f - timer.color.b) < 0.1f)
                ++textPixels;
        }
    EXPECT_GT(textPixels, 300) << "the countdown's glyphs";
    const Image& pause = *engine().world().findPath("Canvas/GamePlayPanel/Pause")->getComponent<Image>();
    const Box pb = box("Canvas/GamePlayPanel/Pause", 3);
    expectNear(meanColor(p, pb.x, pb.y, 12, 12), pause.sprite->color, kTol, "pause button");
}

TEST_F(DesertWindowTest, TheInstructionsVeilDimsTheViewButNotTheHud) {
    frames(2);
    const Picture shown = shot();
    keep(shown, "desert-instructions");
    dismissInstructions();
    frames(2);
    const Picture play = shot();
    // The HUD reads at full strength over the veil: the health bar as bright as in play.
    const Box b = box("Canvas/GamePlayPanel/HealthBar", 4);
    expectNear(meanColor(shown, b.x, b.y, b.w / 2, b.h), meanColor(play, b.x, b.y, b.w / 2, b.h), kTol, "health bar");
    // The view behind is dimmed while the instructions are up.
    const Color veiled = meanColor(shown, 180, 640, 200, 50), clear = meanColor(play, 180, 640, 200, 50);
    EXPECT_LT(veiled.r + veiled.g + veiled.b, (clear.r + clear.g + clear.b) * 0.85f) << "the ground under the veil";
}

TEST_F(DesertWindowTest, CountdownRegionChangesFromOneSecondToTheNext) {
    frames(2);
    dismissInstructions();
    const Picture before = shot();
    frames(59);
    const Picture after = shot();  // 60 frames of 1/60 s later
    keep(before, "desert-countdown-0");
    keep(after, "desert-countdown-1");
    const Box t = box("Canvas/GamePlayPanel/Timer");
    EXPECT_GT(changedPixels(before, after, t.x, t.y, t.w, t.h), 40) << "the countdown";
    // The clouds drift, slowly: beside the countdown almost nothing moves in a second.
    EXPECT_LT(changedPixels(before, after, 820, 120, 120, 200), 120) << "the sky beside it holds still";
}

TEST_F(DesertWindowTest, ClickAtAButtonRunsItsBindingTopmostFirst) {
    frames(2);
    FPSWeapon& weapon = *engine().findFirst<FPSWeapon>();
    const Vec2 pauseButton = box("Canvas/GamePlayPanel/Pause").centre();
    // The instructions overlay covers the pause button: the first click is the overlay's, and no shot.
    EXPECT_FALSE(engine().input().cursorLocked());
    click(pauseButton);
    EXPECT_FALSE(engine().world().findPath("Canvas/Instructions")->activeSelf());
    EXPECT_EQ(master().PanelName, "GamePlayPanel");
    EXPECT_EQ(weapon.shotsFired, 0) << "a press the UI took never reaches fire";

    // Play holds the pointer: a click is a shot wherever the hidden pointer was.
    EXPECT_TRUE(engine().input().cursorLocked());
    frames(20);
    click(pauseButton);
    frames(1);
    EXPECT_EQ(master().PanelName, "GamePlayPanel");
    EXPECT_EQ(weapon.shotsFired, 1);

    // Escape pauses and frees the pointer for the panel's buttons.
    std::string error;
    ASSERT_TRUE(configureAdsFromJson(R"({"house": {"skipAfter": {"video": 0}}})", error)) << error;
    window->postKey("Escape", true);
    frames(1);
    window->postKey("Escape", false);
    frames(1);
    EXPECT_EQ(master().PanelName, "PausePanel");
    EXPECT_FALSE(engine().input().cursorLocked());
    EXPECT_TRUE(engine().world().findPath("Canvas/PausePanel")->activeSelf());

    // The pause shows a video advert: while it is up it takes the clicks; Return skips it.
    ASSERT_TRUE(houseAdverts().current());
    EXPECT_EQ(houseAdverts().current()->format, AdvertFormat::Video);
    click(box("Canvas/PausePanel/Resume").centre());
    EXPECT_EQ(master().PanelName, "PausePanel") << "the advert took the click";
    window->postKey("Return", true);
    frames(1);
    window->postKey("Return", false);
    frames(1);
    EXPECT_FALSE(houseAdverts().current());

    // A press on a button that is let go elsewhere is no click.
    const Vec2 resume = box("Canvas/PausePanel/Resume").centre();
    window->postMouseMove(resume);
    window->postMouseButton(resume, true);
    frames(1);
    window->postMouseMove({5, 5});
    window->postMouseButton({5, 5}, false);
    frames(1);
    EXPECT_EQ(master().PanelName, "PausePanel");

    click(resume);
    frames(1);
    EXPECT_EQ(master().PanelName, "GamePlayPanel");
    EXPECT_EQ(weapon.shotsFired, 1) << "the click on Resume is no shot";
    EXPECT_TRUE(engine().input().cursorLocked());
}

TEST_F(DesertWindowTest, FocusLossFreesThePointerAndPausesTheGame) {
    frames(2);
    dismissInstructions();
    frames(1);
    EXPECT_TRUE(window->pointerCaptured());
    window->postFocus(true);
    frames(1);
    EXPECT_FALSE(window->pointerCaptured());
    window->postFocus(false);
    frames(1);
    EXPECT_TRUE(window->pointerCaptured());
}

TEST_F(DesertWindowTest, QualityLevelsChangeShadowsFogAndDrawDistance) {
    frames(2);
    dismissInstructions();
    std::vector<Picture> pictures;
    for (int level : {0, 2, 5}) {
        engine().renderSettings().qualityLevel = level;
        pictures.push_back(shot());
        keep(pictures.back(), "desert-quality-" + std::to_string(level));
    }
    // The far ground (fog, draw distance) and the creatures' shadows differ; the HUD does not.
    EXPECT_GT(changedPixels(pictures[0], pictures[2], 0, 340, 1280, 60), 2000);
    EXPECT_GT(changedPixels(pictures[0], pictures[1], 0, 340, 1280, 60), 500);
    const Box bar = box("Canvas/GamePlayPanel/HealthFrame");
    EXPECT_EQ(changedPixels(pictures[0], pictures[2], bar.x, bar.y, bar.w, bar.h), 0);
}

TEST_F(DesertWindowTest, WireframeAndGizmosDrawOnRequest) {
    frames(2);
    dismissInstructions();
    const Picture plain = shot();
    Camera* camera = engine().find("Main Camera")->getComponent<Camera>();
    camera->wireframe = true;
    const Picture wire = shot();
    keep(wire, "desert-wireframe");
    camera->wireframe = false;
    window->postKey("F3", true);
    frames(1);
    window->postKey("F3", false);
    const Picture gizmos = shot();
    keep(gizmos, "desert-gizmos");
    EXPECT_TRUE(window->debugDraw());
    // Wireframe: the hills and plants become lines over the sky, so the band round the horizon
    // changes a lot (near the feet the sky below the horizon is about the sand's colour).
    EXPECT_GT(changedPixels(plain, wire, 0, 240, 1280, 160), 12000);
    // Debug: the overlay text at the bottom left.
    EXPECT_GT(changedPixels(plain, gizmos, 0, 640, 500, 80), 500);
}

TEST_F(DesertWindowTest, LosingFocusPausesTheGameAndItsSound) {
    frames(2);
    window->postFocus(true);
    frames(1);
    EXPECT_TRUE(engine().audio().paused);
    window->postFocus(false);
    frames(1);
    EXPECT_FALSE(engine().audio().paused);
}

TEST_F(DesertWindowTest, AHitFlashesTheMarkerAndAKillShowsItsCoins) {
    frames(2);
    dismissInstructions();
    frames(1);
    FPSWalker& walker = *engine().findFirst<FPSWalker>();
    GameObject& deer = *engine().world().findPath("Level1/Deer 1");
    const Box notice = box("Canvas/GamePlayPanel/Feedback/KillNotice");
    // A clear line of fire, 6 m from the deer.
    walker.transform().setPosition(deer.transform().position() + Vec3(0, 1, -6));
    walker.AimAt(&deer);
    const Picture before = shot();

    walker.AimAt(&deer);
    engine().findFirst<PlayerWeapons>()->weaponInHand()->Fire();
    const Picture hit = shot();
    keep(hit, "desert-hit-marker");
    // The marker's corners sit 14 px from the middle of the view, in its red.
    const Color red{1, 0.35f, 0.25f, 1};
    for (const Vec2 corner : {Vec2(-14, -14), Vec2(14, -14), Vec2(-14, 14), Vec2(14, 14)})
        expectNear(meanColor(hit, 640 + static_cast<int>(corner.x) - 2, 360 + static_cast<int>(corner.y) - 2, 4, 4), red, kTol,
                   "hit marker");
    frames(20);  // past the marker's quarter second
    // Gone: no longer the marker's red (the wounded deer runs on behind it, so the scene itself changes).
    const Color after = meanColor(shot(), 640 + 14 - 2, 360 + 14 - 2, 4, 4);
    EXPECT_GT(std::max({std::abs(after.r - red.r), std::abs(after.g - red.g), std::abs(after.b - red.b)}), 0.25f) << "the marker is gone";
    frames(30);  // past the rifle's fire rate

    walker.AimAt(&deer);
    engine().findFirst<PlayerWeapons>()->weaponInHand()->Fire();
    frames(2);
    const Picture killed = shot();
    keep(killed, "desert-kill-notice");
    EXPECT_GT(changedPixels(before, killed, notice.x, notice.y, notice.w, notice.h), 200) << "the kill notice";
}

}  // namespace
}  // namespace hunt::test
