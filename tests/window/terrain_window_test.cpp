// The ground seen from high above over rough hills, where chunks drawn at different levels of
// detail meet: nothing of the background may show through the seams between them.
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

}  // namespace
}  // namespace hunt::test
