// The renderer on a small lit scene: cameras in depth order with their viewports, the sun's
// shadow, a point light, emission, and renderers that are switched off or put away.
#include <cmath>
#include <tuple>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/resources.h"
#include "platform/window/scene_renderer.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class RenderWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("Boot");
        engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "scenes/lights.json");
        frames(2);
    }
    /// The colour where the main camera sees a world point.
    Color seen(const Picture& p, Vec3 world) {
        const Camera* cam = engine().find("Main Camera")->getComponent<Camera>();
        const Vec3 s = cam->worldToScreenPoint(world);
        return meanColor(p, static_cast<int>(s.x) - 2, p.height - static_cast<int>(s.y) - 2, 5, 5);
    }
    static float luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

TEST_F(RenderWindowTest, LaterCamerasDrawOverTheirViewport) {
    // At the lowest quality the view is drawn at five eighths of the window's size and stretched over it.
    for (auto [level, width, height] : {std::tuple{3, 1280, 720}, {0, 800, 450}}) {
        engine().renderSettings().qualityLevel = level;
        const Picture p = shot();
        EXPECT_EQ(window->stats().viewWidth, width) << "quality " << level;
        EXPECT_EQ(window->stats().viewHeight, height) << "quality " << level;
        // The corner camera (depth 1, top right quarter) clears to its background colour.
        const Color corner = meanColor(p, 1274, 2, 4, 4);
        EXPECT_NEAR(corner.b, 1, 0.05f) << "quality " << level;
        EXPECT_NEAR(corner.r, 0, 0.05f) << "quality " << level;
        const Color below = meanColor(p, 1274, 200, 4, 4);
        EXPECT_LT(below.b, 0.8f) << "outside its viewport the main camera's picture shows";
        const Color middle = meanColor(p, 1118, 88, 4, 4);
        EXPECT_LT(middle.b, 0.8f) << "its view of the ground from above";
    }
}

TEST_F(RenderWindowTest, AFullScreenCameraOnTopHidesTheOnesBeforeAndTheShadowsFollowIt) {
    // As in a hunt driven in the vehicle: the tagged main camera is parked far away while a later
    // camera draws over the whole screen. Only that one is drawn, and the sun's shadow is cast round it.
    engine().renderSettings().qualityLevel = 3;
    GameObject* main = engine().find("Main Camera");
    const Vec3 at = main->transform().position();
    const Quat turn = main->transform().rotation();
    main->transform().setPosition({2000, 7, 2000});
    GameObject* top = engine().world().createObject("Vehicle Camera");
    top->transform().setPosition(at);
    top->transform().setRotation(turn);
    Camera* cam = top->addComponent<Camera>();
    cam->depth = 2;
    cam->fieldOfView = 60;
    cam->farClipPlane = 200;
    frames(2);
    const Picture p = shot();
    keep(p, "camera-on-top");
    EXPECT_EQ(window->stats().cameras, 1) << "the parked camera and the corner one are covered";
    auto seenFromTop = [&](Vec3 world) {
        const Vec3 s = cam->worldToScreenPoint(world);
        return meanColor(p, static_cast<int>(s.x) - 2, p.height - static_cast<int>(s.y) - 2, 5, 5);
    };
    EXPECT_LT(luminance(seenFromTop({1.6f, 0, 0})), luminance(seenFromTop({-1.6f, 0, 0})) * 0.6f) << "the pillar's shadow";

    // A camera on top over part of the screen hides nothing.
    cam->viewportSize = {0.5f, 1};
    frames(1);
    (void)shot();
    EXPECT_EQ(window->stats().cameras, 3);
}

TEST_F(RenderWindowTest, SunShadowPointLightAndEmission) {
    engine().resources().load<Material>("materials/deer")->emission = {0, 1, 0, 1};
    Picture p = shot();
    // The pillar's shadow falls away from the sun (+X); the same ground on the sun's side is lit.
    const Color shadowed = seen(p, {1.6f, 0, 0}), lit = seen(p, {-1.6f, 0, 0});
    EXPECT_LT(luminance(shadowed), luminance(lit) * 0.6f);
    // The red lamp tints only the ground within its range.
    const Color nearLamp = seen(p, {6, 0, 0}), farSide = seen(p, {-6, 0, 0});
    EXPECT_GT(nearLamp.r - nearLamp.g, farSide.r - farSide.g + 0.08f);
    // Emission shows on the side the sun does not reach.
    EXPECT_GT(seen(p, {-4, 1, 3}).g, 0.9f);

    // No shadows at the lowest quality.
    engine().renderSettings().qualityLevel = 0;
    p = shot();
    EXPECT_NEAR(luminance(seen(p, {1.6f, 0, 0})), luminance(seen(p, {-1.6f, 0, 0})), 0.03f);
}

TEST_F(RenderWindowTest, BestQualitySplitsTheSunShadowIntoCascadesThatKeepTheNearShadow) {
    // Cascades by level: none without shadows, one map in the middle, three slices at the best.
    for (auto [level, cascades] : {std::pair{0, 0}, {3, 1}, {4, 2}, {5, 3}}) {
        engine().renderSettings().qualityLevel = level;
        const Picture p = shot();
        EXPECT_EQ(window->stats().shadowCascades, cascades) << "quality " << level;
        if (cascades > 0) {
            // The pillar's shadow is there whichever cascade holds it.
            EXPECT_LT(luminance(seen(p, {1.6f, 0, 0})), luminance(seen(p, {-1.6f, 0, 0})) * 0.6f) << "quality " << level;
        }
    }
}

TEST_F(RenderWindowTest, SwitchedOffAndInactiveRenderersAreNotDrawn) {
    // The tops of two boxes: one's renderer is switched off, the other's object is inactive. While
    // neither draws, the ground shows there as it does just beside them (lit alike).
    auto differ = [](const Color& a, const Color& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); };
    const Vec3 tops[2] = {{-5, 2, -3}, {5, 2, -3}};
    const Vec3 beside[2] = {{-7, 0, 0.6f}, {7, 0, 0.6f}};  // where the ray past each top meets the ground, mirrored across the lamp's z
    Picture p = shot();
    keep(p, "lights-off");
    Color off[2];
    for (int i = 0; i < 2; ++i) {
        off[i] = seen(p, tops[i]);
        EXPECT_LT(differ(off[i], seen(p, beside[i])), 0.12f) << "box " << i << " is not drawn";
    }
    engine().find("Switched Off")->getComponent<MeshRenderer>()->setEnabled(true);
    engine().world().findPath("Put Away")->setActive(true);
    p = shot();
    keep(p, "lights-on");
    for (int i = 0; i < 2; ++i) {
        const Color on = seen(p, tops[i]);
        EXPECT_GT(differ(on, off[i]), 0.3f) << "box " << i << " is drawn";
        EXPECT_GT(on.g, on.r) << "in the box's green";
    }
}

}  // namespace
}  // namespace hunt::test
