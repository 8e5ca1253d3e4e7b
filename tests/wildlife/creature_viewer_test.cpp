// The creature viewer's camera on a small stage: a recognised creature, one it does not
// recognise, one recognised by its model but lacking a controller; the zoom limits, the three
// camera modes, the panel's buttons and what reaches the creature's controller.
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "platform/input/input.h"
#include "platform/packages/creature/creature_controller.h"
#include "platform/ui/gui.h"
#include "wildlife/camera_cs.h"

namespace hunt::test {
namespace {

class CreatureViewerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "wildlife" / "scenes" / "viewer.json");
        engine->applyPendingLoad();
        showPanel(true);
        frames(1);
    }
    camera_cs& viewer() { return component<camera_cs>("Main Camera"); }
    CreatureController& comp() { return component<CreatureController>("Comp Creature"); }
    Transform& cameraTransform() { return object("Main Camera").transform(); }
    /// The pointer at the left edge opens the panel; past its width it closes it.
    void showPanel(bool on) { engine->input().setPointer({on ? 2.0f : 600.0f, 300}); }
    void click(const std::string& label) {
        Gui::instance().clickLabel(label);
        frames(1);
    }
};

TEST_F(CreatureViewerTest, RecognisedCreatureIsReadOnceThenDrivenFromThePanel) {
    camera_cs& v = viewer();
    EXPECT_TRUE(v.load);
    EXPECT_EQ(v.name, "Compsognathus");
    EXPECT_FLOAT_EQ(v.yadd, 2);
    EXPECT_FLOAT_EQ(v.distance, 5);
    EXPECT_EQ(v.comp.get(), &comp());
    EXPECT_FLOAT_EQ(v.scale, comp().scale);

    // Each button cycles its value and the next drawing writes it to the controller.
    struct Press {
        std::string label;
        int CreatureController::*field;
        int want;
    };
    const Press presses[] = {
        {"LOD_Auto", &CreatureController::lod, 0}, {"LOD_0", &CreatureController::lod, 1},
        {"LOD_1", &CreatureController::lod, 2},    {"LOD_2", &CreatureController::lod, -1},
        {"Skin 0", &CreatureController::body, 1},  {"Skin 1", &CreatureController::body, 2},
        {"Skin 2", &CreatureController::body, 0},  {"Type 0", &CreatureController::eyes, 1},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.label);
        click(p.label);
        frames(1);
        EXPECT_EQ(comp().*p.field, p.want);
    }
    v.eyes = 15;
    frames(1);
    click("Type 15");
    frames(1);
    EXPECT_EQ(comp().eyes, 0);
    click("True");
    frames(1);
    EXPECT_FALSE(comp().AI);

    // With the panel closed nothing is written.
    showPanel(false);
    frames(1);
    v.body = 2;
    frames(2);
    EXPECT_EQ(comp().body, 0);
}

TEST_F(CreatureViewerTest, UnrecognisedCreatureKeepsTitleAndSettingsAndGetsNoUpdates) {
    camera_cs& v = viewer();
    auto& raptor = component<CreatureController>("Raptor");
    const int raptorBody = raptor.body;
    click("Comp");  // "Change Dino" is labelled with the shown model's name
    EXPECT_EQ(v.dino, 1);
    EXPECT_FALSE(v.load);
    v.body = 2;
    v.yadd = 3;  // a camera setting of the previous creature, left as it was
    frames(3);
    EXPECT_EQ(v.name, "Compsognathus");
    EXPECT_FLOAT_EQ(v.yadd, 3);
    EXPECT_FALSE(v.load);
    EXPECT_EQ(raptor.body, raptorBody);
    EXPECT_EQ(comp().body, 0) << "the previous creature is not written to either";
    // The camera now follows the raptor.
    EXPECT_NEAR(cameraTransform().position().x, object("Raptor").transform().position().x, 0.5f);

    // Round the list: the hollow one warns once, then back to the first, read again.
    click("Raptor");
    EXPECT_EQ(v.dino, 2);
    frames(2);
    EXPECT_EQ(logCount("has no CreatureController"), 1);
    click("Comp");
    EXPECT_EQ(v.dino, 0);
    frames(1);
    EXPECT_TRUE(v.load);
    EXPECT_FLOAT_EQ(v.yadd, 2);
}

TEST_F(CreatureViewerTest, ZoomStopsAtTheReferenceDistanceInwardsOnly) {
    camera_cs& v = viewer();
    Input& in = engine->input();
    in.setAxis("Mouse ScrollWheel", 1);
    frames(40);
    EXPECT_FLOAT_EQ(v.zoom, v.distance);
    EXPECT_FLOAT_EQ(v.distanceVector.z, 0) << "no nearer than right over the creature";
    in.setAxis("Mouse ScrollWheel", -1);
    frames(80);
    EXPECT_FLOAT_EQ(v.zoom, v.distance - 160);
    const float s = comp().scale;
    EXPECT_FLOAT_EQ(v.distanceVector.z, -160 * s);
    in.setAxis("Mouse ScrollWheel", 0);
    frames(1);
    // Mode 0 at yaw and pitch 0: straight behind, yadd scale-units up.
    v.x = v.y = 0;
    frames(1);
    const Vec3 c = object("Comp Creature").transform().position();
    EXPECT_NEAR(cameraTransform().position().z, c.z - 160 * s, 1e-3f);
    EXPECT_NEAR(cameraTransform().position().y, c.y + 2 * s, 1e-3f);
}

TEST_F(CreatureViewerTest, LookAtModeOnlyTurnsAndFreeModeSnapsBack) {
    camera_cs& v = viewer();
    Transform& creature = object("Comp Creature").transform();
    comp().AI = false;  // stands still unless told
    v.AI = false;
    click("Cam Free");
    click("Cam Chase");
    EXPECT_EQ(v.cammode, 2);
    const Vec3 kept = cameraTransform().position();
    creature.setPosition(creature.position() + Vec3(6, 0, 4));
    frames(2);
    EXPECT_NEAR(distance(cameraTransform().position(), kept), 0, 1e-4f);
    const Vec3 toCreature = normalize(creature.position() - cameraTransform().position());
    EXPECT_NEAR(dot(cameraTransform().forward(), toCreature), 1, 1e-3f);

    click("Cam Lock");
    EXPECT_EQ(v.cammode, 0);
    frames(1);
    const Vec3 orbit = creature.position() + eulerToQuat({v.y, v.x, 0}) * v.distanceVector;
    EXPECT_NEAR(distance(cameraTransform().position(), orbit), 0, 1e-3f);
}

TEST_F(CreatureViewerTest, ChaseModeSwingsBehindTheCreaturesHeading) {
    camera_cs& v = viewer();
    comp().AI = false;
    v.AI = false;
    v.cammode = 1;
    v.x = 0;
    object("Comp Creature").transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_NEAR(v.x, 4.5f, 0.01f) << "5 % of the way per frame";
    frames(200);
    EXPECT_NEAR(v.x, 90, 0.1f);
}

TEST(CreatureViewerBadInput, EmptyListAndIndexOutOfRangeWarnOnceAndRun) {
    registerGameTypes();
    TempDir dir;
    Engine engine(EngineOptions{HUNT_CONTENT_DIR, dir.path(), 1, false});
    engine.loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "wildlife" / "scenes" / "viewer.json");
    engine.applyPendingLoad();
    auto* v = engine.find("Main Camera")->getComponent<camera_cs>();
    engine.input().setPointer({2, 300});
    for (int i = 0; i < 3; ++i) engine.frame(0.02);
    const Vec3 shown = engine.find("Main Camera")->transform().position();

    v->dino = 7;
    for (int i = 0; i < 5; ++i) engine.frame(0.02);
    EXPECT_EQ(engine.log().count("is not one of its 3 targets"), 1);
    EXPECT_NEAR(distance(engine.find("Main Camera")->transform().position(), shown), 0, 0.5f)
        << "the last creature shown stays in view";
    Gui::instance().clickLabel("Comp");
    engine.frame(0.02);
    EXPECT_EQ(v->dino, 0) << "the next one after a bad index is a valid one";

    v->target.clear();
    for (int i = 0; i < 5; ++i) engine.frame(0.02);
    EXPECT_EQ(engine.log().count("has no creatures in target"), 1);
}

}  // namespace
}  // namespace hunt::test
