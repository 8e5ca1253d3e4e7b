// Rough hills with a gentle patch in the middle and a pillar on it. Seen from high above, where
// chunks drawn at different levels of detail meet, nothing of the background may show through the
// seams; seen from beside the pillar, its shadow falls on the ground and a small lamp tints it.
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/render/terrain.h"
#include "platform/window/scene_renderer.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class TerrainWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("Boot");
        engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "scenes/terrain_seams.json");
        frames(2);
    }
    static float luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

TEST_F(TerrainWindowTest, NoCracksWhereDetailLevelsMeet) {
    // Looking straight down, the view holds nothing but ground: a magenta pixel is the clear colour
    // seen through a crack.
    for (int level : {0, 3, 5}) {
        engine().renderSettings().qualityLevel = level;
        const Picture p = shot();
        keep(p, "terrain-seams-q" + std::to_string(level));
        int holes = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* c = p.at(x, y);
                if (c[0] > 200 && c[1] < 60 && c[2] > 200) ++holes;
            }
        EXPECT_EQ(holes, 0) << "quality " << level;
        EXPECT_GT(window->stats().terrainChunks, 20) << "quality " << level << ": the view spans many chunks";
    }
}

TEST_F(TerrainWindowTest, ThePillarShadowsTheGroundNearTheCameraAndALampTintsIt) {
    const Terrain* ground = engine().find("Rough Ground")->getComponent<Terrain>();
    const float h = ground->heightAt(0, 0);
    engine().find("Pillar")->transform().setPosition({0, h + 1.5f, 0});
    // Far from the middle of the chunk it lights, and reaching only a few metres.
    engine().find("Red Lamp")->transform().setPosition({-5, ground->heightAt(-5, 0) + 1, 0});
    GameObject* eye = engine().find("Main Camera");
    eye->transform().setPosition({0, h + 7, -9});
    eye->transform().setRotation(eulerToQuat({35, 0, 0}));
    const Camera* cam = eye->getComponent<Camera>();
    auto colour = [&](const Picture& p, float x) {
        const Vec3 s = cam->worldToScreenPoint({x, ground->heightAt(x, 0), 0});
        return meanColor(p, static_cast<int>(s.x) - 2, p.height - static_cast<int>(s.y) - 2, 5, 5);
    };
    auto seen = [&](const Picture& p, float x) { return luminance(colour(p, x)); };
    // The sun shines towards +X: beside the pillar the ground on that side is in its shadow at
    // every level with shadows, and lit alike on both sides without them.
    for (int level : {0, 3, 5}) {
        engine().renderSettings().qualityLevel = level;
        const Picture p = shot();
        keep(p, "terrain-shadow-q" + std::to_string(level));
        if (level == 0) EXPECT_NEAR(seen(p, 1.6f), seen(p, -1.6f), 0.05f);
        else EXPECT_LT(seen(p, 1.6f), seen(p, -1.6f) * 0.7f) << "quality " << level;
        const Color lamp = colour(p, -5), away = colour(p, -1.6f);
        EXPECT_GT(lamp.r - lamp.g, away.r - away.g + 0.06f) << "quality " << level;
    }
}

}  // namespace
}  // namespace hunt::test
