// Models in the window: a walking stag whose skinned legs step, drawn in its vertex colours,
// casting a shadow, coarser with distance and skipped out of view; a rigid weapon model beside it;
// scattered plants drawn as a model.
#include <cmath>

#include "platform/anim/animation.h"
#include "platform/object/game_object.h"
#include "platform/render/model.h"
#include "platform/render/model_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/vegetation.h"
#include "platform/runtime/resources.h"
#include "platform/window/scene_renderer.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class ModelWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("Boot");
        engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "scenes/models.json");
        frames(2);
    }
    Camera& camera() { return *engine().find("Main Camera")->getComponent<Camera>(); }
    /// Where the main camera sees a world point, px from the top left.
    Vec2 onScreen(const Picture& p, Vec3 world) {
        const Vec3 s = camera().worldToScreenPoint(world);
        return {s.x, static_cast<float>(p.height) - s.y};
    }
    static int changed(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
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
    static float luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
    static bool isBackground(const Color& c) { return std::abs(c.r - 0.2f) < 0.05f && std::abs(c.g - 0.3f) < 0.05f && std::abs(c.b - 0.6f) < 0.05f; }
};

TEST_F(ModelWindowTest, AWalkingStagMovesItsLegsAndStandsStillWithoutItsClip) {
    // The band from the hooves to the belly, seen from the side.
    const Picture first = shot();
    keep(first, "model-stag-walk-0");
    const Vec2 hoofBack = onScreen(first, {0, 0.05f, -0.7f}), bellyFront = onScreen(first, {0, 0.8f, 0.7f});
    const int x0 = static_cast<int>(std::min(hoofBack.x, bellyFront.x)) - 20, x1 = static_cast<int>(std::max(hoofBack.x, bellyFront.x)) + 20;
    const int y0 = static_cast<int>(bellyFront.y), y1 = static_cast<int>(hoofBack.y) + 10;
    ASSERT_GT(x1 - x0, 100);
    ASSERT_GT(y1 - y0, 60);
    frames(14);  // about a quarter of a stride
    const Picture later = shot();
    keep(later, "model-stag-walk-1");
    EXPECT_GT(changed(first, later, x0, y0, x1 - x0, y1 - y0), 600) << "the legs swing";

    // Without a clip the stag holds its rest pose, frame after frame.
    engine().find("Stag")->getComponent<Animation>()->stop();
    frames(1);
    const Picture still = shot();
    frames(14);
    EXPECT_EQ(changed(still, shot(), x0, y0, x1 - x0, y1 - y0), 0) << "at rest nothing moves";
    keep(still, "model-stag-rest");
}

TEST_F(ModelWindowTest, VertexColoursShadowAndTheRigidWeapon) {
    engine().find("Stag")->getComponent<Animation>()->stop();
    frames(1);
    Picture p = shot();
    keep(p, "model-colours");
    // The flank is the stag's brown (red over green over blue), not the grey of an untextured mesh.
    const Vec2 flank = onScreen(p, {0, 1.0f, -0.1f});
    const Color coat = meanColor(p, static_cast<int>(flank.x) - 3, static_cast<int>(flank.y) - 3, 6, 6);
    EXPECT_GT(coat.r, coat.g + 0.04f);
    EXPECT_GT(coat.g, coat.b);
    // The rifle is a rigid model: drawn where its node places it, dark steel and wood over the background.
    const Vec2 rifle = onScreen(p, {0, 1.6f + 0.11f, -1.6f + 0.3f});
    EXPECT_FALSE(isBackground(meanColor(p, static_cast<int>(rifle.x) - 2, static_cast<int>(rifle.y) - 2, 4, 4))) << "the rifle";

    // The sun stands high: the ground under the body is in shadow, until the stag casts none.
    const Vec2 under = onScreen(p, {0.0f, 0, 0});
    const Vec2 aside = onScreen(p, {-1.5f, 0, 0});
    auto ground = [](const Picture& q, Vec2 at) { return luminance(meanColor(q, static_cast<int>(at.x) - 3, static_cast<int>(at.y) - 3, 6, 6)); };
    EXPECT_LT(ground(p, under), ground(p, aside) * 0.7f) << "the stag's shadow";
    engine().find("Stag/Model")->getComponent<ModelRenderer>()->shadows = ShadowMode::Off;
    p = shot();
    EXPECT_NEAR(ground(p, under), ground(p, aside), 0.05f) << "no shadow";
}

TEST_F(ModelWindowTest, FarModelsDrawCoarserAndModelsOutOfViewAreSkipped) {
    engine().find("Rifle")->setActive(false);
    shot();
    const int nearTriangles = window->stats().triangles;
    const int nearCalls = window->stats().drawCalls;
    camera().transform().setPosition({-120, 1, 0});
    shot();
    EXPECT_LT(window->stats().triangles, nearTriangles / 2) << "a coarser level of detail";
    EXPECT_EQ(window->stats().drawCalls, nearCalls) << "still drawn";
    camera().transform().setRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0)));  // facing away
    shot();
    EXPECT_LT(window->stats().drawCalls, nearCalls) << "culled";
}

TEST_F(ModelWindowTest, VegetationWithAMeshDrawsTheModelInItsOwnColours) {
    engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "scenes/plants.json");
    frames(2);
    // Red and green pixels: the kind's own mesh takes the Vegetation's pure red, the cactus model is green.
    auto count = [](const Picture& p, bool red) {
        int n = 0;
        for (int y = 0; y < p.height; y += 2)
            for (int x = 0; x < p.width; x += 2) {
                const uint8_t* c = p.at(x, y);
                if (red ? c[0] > 2 * c[1] + 40 && c[0] > 2 * c[2] + 40 : c[1] > c[0] + 15 && c[1] > c[2] + 15) ++n;
            }
        return n;
    };
    Picture p = shot();
    keep(p, "model-plants");
    const int drawn = window->stats().plants;
    EXPECT_GT(drawn, 20);
    EXPECT_GT(count(p, false), 300) << "the model's green";
    EXPECT_EQ(count(p, true), 0) << "none of the kind's own red";

    // Without the model the same plants take the kind's own mesh again.
    engine().find("Ground")->getComponent<Vegetation>()->mesh = nullptr;
    p = shot();
    EXPECT_EQ(window->stats().plants, drawn);
    EXPECT_GT(count(p, true), 300);
}

TEST_F(ModelWindowTest, VegetationWithSeveralMeshesDrawsEachPlantAsOneOfThem) {
    engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "scenes/plants.json");
    frames(2);
    auto* v = engine().find("Ground")->getComponent<Vegetation>();
    Model* one = v->mesh;
    Model* two = engine().resources().load<Model>("models/rocks/rock1");  // more triangles at every level of detail
    ASSERT_TRUE(one && two);
    struct Seen {
        int plants, triangles, calls;
    };
    auto look = [&](std::vector<Model*> meshes) {
        v->meshes = std::move(meshes);
        shot();
        return Seen{window->stats().plants, window->stats().triangles, window->stats().drawCalls};
    };
    const Seen first = look({}), second = look({two}), mixed = look({one, two});
    ASSERT_NE(first.triangles, second.triangles) << "the two models differ";
    EXPECT_EQ(second.plants, first.plants);
    EXPECT_EQ(mixed.plants, first.plants) << "every plant is drawn once";
    // Some plants as each model: more draws than either alone, and a triangle count between theirs.
    EXPECT_GT(mixed.calls, std::max(first.calls, second.calls));
    EXPECT_GT(mixed.triangles, std::min(first.triangles, second.triangles));
    EXPECT_LT(mixed.triangles, std::max(first.triangles, second.triangles));
}

}  // namespace
}  // namespace hunt::test
