// The title screen shows a hunting ground behind its panels, seen through a camera that drifts.
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/world.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class TitleBackdropWindowTest : public WindowTest {};

TEST_F(TitleBackdropWindowTest, TheMenuShowsADriftingHuntingGroundBehindItsPanels) {
    open("MainMenu");
    engine().renderSettings().qualityLevel = 0;  // the level the backdrop must stay cheap at
    frames(3);
    click({640, 530});  // puts the daily reward away: the home screen itself
    frames(2);
    const Picture first = shot();
    keep(first, "title-backdrop");
    // Sky above, green ground below, in the margins the home screen's buttons leave free.
    auto mean = [](const Picture& p, int x0, int y0, int x1, int y1) {
        Vec3 sum{0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += Vec3{p.at(x, y)[0], p.at(x, y)[1], p.at(x, y)[2]};
        return sum / static_cast<float>((x1 - x0) * (y1 - y0));
    };
    const Vec3 sky = mean(first, 300, 5, 500, 60), ground = mean(first, 0, 560, 300, 620);
    EXPECT_GT(sky.z, ground.z + 20) << "a sky bluer than the ground";
    EXPECT_GT(ground.y, ground.z + 10) << "grass, not a flat panel colour";
    EXPECT_GT(sky.x + sky.y + sky.z, ground.x + ground.y + ground.z) << "the sky brighter than the ground";

    // A few seconds on, the view has moved.
    for (int i = 0; i < 6; ++i) window->step(0.5);
    const Picture later = shot();
    int changed = 0;
    for (int y = 150; y < 720; y += 4)
        for (int x = 0; x < 1280; x += 4)
            if (std::abs(first.at(x, y)[1] - later.at(x, y)[1]) > 12) ++changed;
    EXPECT_GT(changed, 500);
}

}  // namespace
}  // namespace hunt::test
