// What a hunt sounds like: each environment's ambient loop, the stored sound switch silencing
// everything, the player's steps on the scene's ground, and the animals' calls and alarms.
#include "game/game_fixture.h"
#include "levels/GameMaster.h"
#include "levels/WholeGameManager.h"
#include "platform/audio/audio.h"
#include "platform/audio/footsteps.h"
#include "platform/input/input.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_impacts.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/terrain.h"
#include "platform/render/vegetation.h"
#include "wildlife/AnimalVoice.h"
#include "wildlife/DeerAi.h"

namespace hunt::test {
namespace {

class HuntSoundsTest : public GameTest {
protected:
    void play(const char* scene) {
        store().setString("mode", "notModern");
        engine->loadScene(scene);
        frames(2);
    }
    AudioListener* listener() { return engine->audio().listener(); }
};

TEST_F(HuntSoundsTest, EachEnvironmentLoopsItsAmbienceAndTheSoundSwitchSilencesAll) {
    for (const char* scene : {"Desert", "Jungle", "Mountain"}) {
        startEngine();
        play(scene);
        AudioSource& ambience = component<AudioSource>("Soundscape");
        ASSERT_NE(ambience.clip, nullptr);
        EXPECT_EQ(ambience.clip->path, "audio/ambient/" + [&] {
            std::string s = scene;
            s[0] = static_cast<char>(std::tolower(s[0]));
            return s;
        }()) << scene;
        EXPECT_TRUE(ambience.isPlaying() && ambience.loop) << scene;
        seconds(20);  // past the loop's end
        EXPECT_TRUE(ambience.isPlaying()) << scene;
        EXPECT_GT(sourceGain(ambience, listener(), engine->audio().masterVolume).left, 0) << scene;

        // Switched off in the menu: nothing is heard, even after something turns a listener back on.
        startEngine();
        store().setString("SoundOn", "False");
        play(scene);
        EXPECT_EQ(listener(), nullptr) << scene;
        engine->findFirst<AudioListener>()->setEnabled(true);
        frames(1);
        EXPECT_EQ(listener(), nullptr) << scene;
    }
}

TEST_F(HuntSoundsTest, ThePlayersStepsComeFasterAtASprintAndSoundOfTheGround) {
    play("Desert");
    component<WholeGameManager>("GameManager").FPSMode();  // out of the vehicle the hunt begins in
    Footsteps& feet = component<Footsteps>("Player/Feet");
    FPSWalker& walker = component<FPSWalker>("Player");
    // Faces a way with 40 m clear ahead (the desert has cacti and rocks round the start).
    PhysicsWorld& physics = engine->physics();
    for (float yaw = 0; yaw < 360; yaw += 15) {
        walker.yaw = yaw;
        const Vec3 from = walker.transform().position();
        const Vec3 ahead = angleAxis(yaw, {0, 1, 0}) * Vec3{0, 0, 1};
        if (!physics.sphereCast(from, 0.6f, ahead, nullptr, 40, kDefaultRaycastLayers, QueryTriggers::Ignore)) break;
    }
    Input& in = engine->input();
    auto stepsOver = [&](double s, bool sprint) {
        const int before = feet.steps;
        in.setAxis("Vertical", 1);
        in.setKey(walker.sprintKey, sprint);
        seconds(s);
        return feet.steps - before;
    };
    const int walking = stepsOver(3, false);
    EXPECT_TRUE(walker.moving);
    const int sprinting = stepsOver(3, true);
    EXPECT_GE(walking, 5);
    EXPECT_GT(sprinting, walking + 1);
    in.setAxis("Vertical", 0);
    in.setKey(walker.sprintKey, false);
    frames(2);
    const int still = feet.steps;
    seconds(1);
    EXPECT_EQ(feet.steps, still) << "standing still is silent";
    // The desert's ground sounds of sand whichever of its layers is underfoot (its "grass" is dune).
    AudioClip* clip = feet.clipFor(feet.lastGround);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->path == "audio/footsteps/sand" || clip->path == "audio/footsteps/dirt") << clip->path;
}

TEST_F(HuntSoundsTest, ADeerCallsWhileCalmAndSnortsOnceWhenItTakesFright) {
    play("Desert");
    GameObject& deer = object("Level1/Deer 1");
    AnimalVoice& voice = component<AnimalVoice>("Level1/Deer 1/Voice");
    GameObject& player = object("Player");
    // Far off and calm: calls now and then, no alarm.
    player.transform().setPosition(deer.transform().position() + Vec3{200, 0, 0});
    seconds(45);
    EXPECT_FALSE(voice.alert);
    EXPECT_GE(voice.calls, 2);
    EXPECT_EQ(voice.alarms, 0);
    // The player walks up: one alarm, and no calls while it flees.
    const int calls = voice.calls;
    for (int i = 0; i < 100; ++i) {
        player.transform().setPosition(deer.transform().position() + Vec3{10, 0, 0});
        frames(1);
    }
    EXPECT_TRUE(voice.alert);
    EXPECT_EQ(voice.alarms, 1);
    EXPECT_EQ(voice.calls, calls);
    // Dead: silent.
    deer.getComponent<DeerAi>()->BulletHit = 3;
    player.transform().setPosition(deer.transform().position() + Vec3{200, 0, 0});
    const int said = voice.calls + voice.alarms;
    seconds(4);
    EXPECT_EQ(voice.calls + voice.alarms, said);
}

TEST_F(HuntSoundsTest, APredatorRoarsWhileItHuntsThePlayer) {
    play("Jungle");
    GameObject* dino = engine->find("Level1/Dinosaur 3");
    ASSERT_NE(dino, nullptr);
    AnimalVoice& voice = component<AnimalVoice>("Level1/Dinosaur 3/Voice");
    GameObject& player = object("Player");
    for (int i = 0; i < 1000; ++i) {  // 20 s with the player 20 m away
        player.transform().setPosition(dino->transform().position() + Vec3{20, 0, 0});
        frames(1);
    }
    EXPECT_TRUE(voice.alert);
    EXPECT_EQ(voice.alarms, 3) << "at once, then every 9 s";
}

TEST_F(HuntSoundsTest, AShotSoundsOfWhatItMeets) {
    play("Desert");
    ShotImpacts& impacts = component<ShotImpacts>("Soundscape");
    GameObject& ground = object("Terrain");
    Terrain& terrain = *ground.getComponent<Terrain>();
    auto hitAt = [&](Vec3 point, Collider* collider) {
        RaycastHit h;
        h.point = point;
        h.collider = collider;
        return impacts.clipFor(h);
    };
    Collider* terrainCollider = ground.getComponent<TerrainCollider>();
    auto solidOf = [&](PlantKind kind) {
        for (const auto& c : ground.components())
            if (auto* v = dynamic_cast<Vegetation*>(c.get()); v && v->kind == kind && !v->instances().empty())
                return v->solidOf(v->instances().front());
        ADD_FAILURE() << "no such plant";
        return PlantSolid{};
    };
    const PlantSolid stone = solidOf(PlantKind::Rock), cactus = solidOf(PlantKind::Cactus);
    GameObject& deer = object("Level1/Deer 1");
    const Vec3 open{3, terrain.heightAt(3, 3), 3};
    struct Case {
        const char* what;
        AudioClip* got;
        AudioClip* expected;
    };
    for (const Case c : {Case{"deer", hitAt(deer.transform().position(), deer.getComponent<Collider>()), impacts.flesh},
                         Case{"bare ground", hitAt(open, terrainCollider), impacts.ground},
                         Case{"stone", hitAt(stone.center + Vec3{stone.radius, 0, 0}, terrainCollider), impacts.rock},
                         Case{"cactus", hitAt(cactus.center + Vec3{0, 0, cactus.radius}, terrainCollider), impacts.wood},
                         Case{"nothing", hitAt(open, nullptr), nullptr}}) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    ASSERT_NE(impacts.flesh, nullptr);

    // A shot at a deer rings out where it struck (fired on foot: the hunt begins in the vehicle).
    component<WholeGameManager>("GameManager").FPSMode();
    engine->sendMessage(engine->find("Player"), "AimAt", OpArg{Ref<GameObject>(&deer)});
    engine->input().setKey("Fire1", true);
    frames(1);
    engine->input().setKey("Fire1", false);
    frames(1);
    EXPECT_EQ(impacts.impacts, 1);
    EXPECT_EQ(impacts.lastImpact, impacts.flesh);
}

}  // namespace
}  // namespace hunt::test
