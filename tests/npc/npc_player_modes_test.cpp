#include "npc/UseHint.h"
#include "npc/npc_fixture.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui.h"

namespace hunt::test {
namespace {

// The player is the hunter on foot, his vehicle at the wheel, or a third-person character; only
// the active flags and the hunter's input control say which. The NPCs go after whichever it is.
class NpcPlayerModesTest : public NpcTest {
protected:
    enum class Mode { OnFoot, Vehicle, ThirdPerson };

    void SetUp() override {
        NpcTest::SetUp();
        control = player().addComponent<FPSInputControl>();
        vehicle = engine->world().createObject("Vehicle");
        vehicle->transform().setPosition({6, 1, 0});
        vehicle->addComponent<BoxCollider>()->size = {2, 1.5f, 4};
        character = engine->world().createObject("TPS");
        character->transform().setPosition({-6, 1, 0});
        auto* capsule = character->addComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2;
        character->addComponent<Rigidbody>()->isKinematic = true;
        character->addComponent<FPSWalker>();
        GameObject* cam = engine->world().createObject("TPSCam");
        cam->transform().setPosition({-6, 2, -3.6f});  // over its shoulder and looking down, as the shipped one
        cam->transform().setEulerAngles({12, 0, 0});
        cam->transform().setParent(&character->transform());
        cam->addComponent<Camera>();
        component<FPSPlayer>("Player").bodies = {vehicle, character};
        mode(Mode::OnFoot);
        frames(1);
    }

    void mode(Mode m) {
        control->setEnabled(m == Mode::OnFoot);
        vehicle->setActive(m == Mode::Vehicle);
        character->setActive(m == Mode::ThirdPerson);
        engine->physics().syncTransforms();
    }

    /// A hostile NPC in front of all three bodies (it faces +Z), its own tasks stopped.
    AI& calmFoe() {
        AI& ai = makeNpc("Foe", {0, 0, -10}, [](AI& a) {
            a.standWatch = true;
            a.factionNum = 2;
        });
        seconds(1.1);
        ai.setEnabled(false);
        ai.stopAllTasks();
        ai.target = nullptr;
        return ai;
    }

    FPSInputControl* control = nullptr;
    GameObject* vehicle = nullptr;
    GameObject* character = nullptr;
};

TEST_F(NpcPlayerModesTest, TheNpcsFindWhateverThePlayerIsNow) {
    AI& foe = calmFoe();
    struct Case {
        const char* what;
        Mode mode;
        GameObject* body;
    };
    const Case cases[] = {
        {"on foot", Mode::OnFoot, &player()},
        {"at the wheel", Mode::Vehicle, vehicle},
        {"third-person character", Mode::ThirdPerson, character},
        {"on foot again", Mode::OnFoot, &player()},
    };
    for (const Case& c : cases) {
        mode(c.mode);
        EXPECT_EQ(component<FPSPlayer>("Player").body(), c.body) << c.what;
        foe.target = nullptr;
        registry().FindClosestTarget(&foe.gameObject(), &foe, foe.transform().position(), foe.attackRangeAmt, foe.factionNum);
        foe.CanSeeTarget();
        EXPECT_EQ(foe.target.get(), &c.body->transform()) << c.what;
        EXPECT_TRUE(foe.targetVisible) << c.what;
        EXPECT_NEAR(foe.targetPos.x, c.body->transform().position().x, 1e-3f) << c.what;
    }
}

// A hunting NPC keeps after the player when he gets into his vehicle or changes to the character,
// and its shots at either hurt the player.
TEST_F(NpcPlayerModesTest, AHuntKeepsOnThePlayerThroughEverySwitch) {
    AI& hunter = makeNpc("Hunter", {0, 0, -30}, [](AI& a) {
        a.huntPlayer = true;
        a.runSpeed = 8;
        a.shootAngle = 25;
    });
    hunter.getComponent<NPCAttack>()->inaccuracy = 0;
    FPSPlayer& hp = component<FPSPlayer>("Player");
    seconds(1.5);
    EXPECT_EQ(hunter.target.get(), &player().transform());

    vehicle->transform().setPosition({30, 1, 30});
    mode(Mode::Vehicle);
    seconds(12);
    EXPECT_EQ(hunter.target.get(), &vehicle->transform());
    EXPECT_LT(distance(hunter.transform().position(), vehicle->transform().position()), hunter.shootRange + 1);
    EXPECT_LT(hp.hitPoints, 100) << "shots at the vehicle hurt the driver";

    const float before = hp.hitPoints;
    character->transform().setPosition({-30, 1, 30});
    mode(Mode::ThirdPerson);
    seconds(12);
    EXPECT_EQ(hunter.target.get(), &character->transform());
    EXPECT_LT(distance(hunter.transform().position(), character->transform().position()), hunter.shootRange + 1);
    EXPECT_LT(hp.hitPoints, before);
}

// The use key works for the body the player walks in, through its own camera, and not from the
// vehicle; the HUD hints at what it would do to the ally looked at.
TEST_F(NpcPlayerModesTest, TheUseActionActsForTheBodyOnFoot) {
    AI& ally = makeNpc("Ally", {-6, 0, 3}, [](AI& a) {
        a.standWatch = true;
        a.followOnUse = true;
    });
    makeNpc("Foe", {0, 0, 3}, [](AI& a) {
        a.standWatch = true;
        a.factionNum = 2;
        a.followOnUse = true;
    });
    GameObject* hud = engine->world().createObject("Hint");
    GameObject* box = engine->world().createObject("Box");
    box->transform().setParent(&hud->transform());
    auto* label = box->addComponent<Text>();
    auto* hint = hud->addComponent<UseHint>();
    hint->box = box;
    hint->label = label;
    seconds(1.1);
    FPSUseAction& use = component<FPSUseAction>("Player");
    EXPECT_EQ(use.usable(), nullptr) << "the hunter looks at a foe";
    EXPECT_FALSE(box->activeSelf()) << "no hint for a foe";

    mode(Mode::ThirdPerson);
    frames(1);
    EXPECT_EQ(use.usable(), &ally);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(label->text, UseHint::kFollow);
    ASSERT_TRUE(use.Use());
    EXPECT_TRUE(ally.followPlayer);
    frames(1);
    EXPECT_EQ(label->text, UseHint::kStay);

    mode(Mode::Vehicle);
    frames(1);
    EXPECT_EQ(use.usable(), nullptr) << "nobody is commanded from the driver's seat";
    EXPECT_FALSE(box->activeSelf());
}

}  // namespace
}  // namespace hunt::test
