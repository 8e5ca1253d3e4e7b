// The renderer on a small lit scene: cameras in depth order with their viewports, the sun's
// shadow, a point light, emission, and renderers that are switched off or put away.
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/resources.h"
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
    const Picture p = shot();
    // The corner camera (depth 1, top right quarter) clears to its background colour.
    const Color corner = meanColor(p, 1274, 2, 4, 4);
    EXPECT_NEAR(corner.b, 1, 0.05f);
    EXPECT_NEAR(corner.r, 0, 0.05f);
    const Color below = meanColor(p, 1274, 200, 4, 4);
    EXPECT_LT(below.b, 0.8f) << "outside its viewport the main camera's picture shows";
    const Color middle = meanColor(p, 1118, 88, 4, 4);
    EXPECT_LT(middle.b, 0.8f) << "its view of the ground from above";
}

TEST_F(RenderWindowTest, SunShadowPointLightAndEmission) {
    engine().resources().load<Material>("materials/deer")->emission = {0, 1, 0, 1};
    Picture p = shot();
    // The pillar's shadow falls away from the sun (+X); the same ground on the sun's side is lit.
    const Color shadowed = seen(p, {1.6f, 0, 0}), lit = seen(p, {-1.6f, 0, 0});
    EXPECT_LT(luminance(shadowed), luminance(lit) * 0.6f);
    // The red lamp tints only the ground within its range.
    const Color nearLamp = seen(p, {6, 0, 0}), farSide = seen(p, {-6, 0, 0});
    EXPECT_GT(nearLamp.r - nearLamp.g, farSide.r - farSide.g + 0.2f);
    // Emission shows on the side the sun does not reach.
    EXPECT_GT(seen(p, {-4, 1, 3}).g, 0.9f);

    // No shadows at the lowest quality.
    engine().renderSettings().qualityLevel = 0;
    p = shot();
    EXPECT_NEAR(luminance(seen(p, {1.6f, 0, 0})), luminance(seen(p, {-1.6f, 0, 0})), 0.03f);
}

TEST_F(RenderWindowTest, SwitchedOffAndInactiveRenderersAreNotDrawn) {
    // The tops of two boxes: one's renderer is switched off, the other's object is inactive.
    const Color box = engine().resources().load<Material>("materials/dinosaur")->color;
    auto closeToBox = [&](const Color& c) {
        return std::abs(c.r - box.r) < 0.08f && std::abs(c.g - box.g) < 0.08f && std::abs(c.b - box.b) < 0.08f;
    };
    Picture p = shot();
    keep(p, "lights-off");
    EXPECT_FALSE(closeToBox(seen(p, {-5, 2, -3})));
    EXPECT_FALSE(closeToBox(seen(p, {5, 2, -3})));
    engine().find("Switched Off")->getComponent<MeshRenderer>()->setEnabled(true);
    engine().world().findPath("Put Away")->setActive(true);
    p = shot();
    keep(p, "lights-on");
    EXPECT_TRUE(closeToBox(seen(p, {-5, 2, -3})));
    EXPECT_TRUE(closeToBox(seen(p, {5, 2, -3})));
}

}  // namespace
}  // namespace hunt::test
