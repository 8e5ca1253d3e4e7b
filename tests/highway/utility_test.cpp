// Small helpers that scene objects carry: one removes its object after a second, one switches a
// collider on after half a second, one plays two ambient calls on the game clock.
#include "highway/ColliderWakeup.h"
#include "highway/highway_fixture.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider.h"

namespace hunt::test {
namespace {

using UtilityTest = HighwayTest;

TEST_F(UtilityTest, TheDelayedHelpersWaitInGameTimeAndHoldWhileItIsFrozen) {
    // The crate's collider starts disabled, so finding it enabled later shows that the helper did
    // it.
    loadHighway(R"({"name": "Spark", "components": [{"type": "SelfDestroy"}], "children": [{"name": "Glow"}]},
      {"name": "Crate", "components": [{"type": "BoxCollider", "enabled": false}, {"type": "ColliderWakeup"}]},
      {"name": "Bare", "components": [{"type": "ColliderWakeup"}]})");
    // The 3 s frozen wait outlasts both delays, so a helper that counted unscaled time would
    // already have acted.
    engine->time().timeScale = 0;
    seconds(3);
    EXPECT_NE(engine->find("Spark"), nullptr);
    EXPECT_FALSE(component<BoxCollider>("Crate").enabled());
    engine->time().timeScale = 1;
    // Game time starts to count only here: 0.4 s falls short of the half second, 0.6 s passes it,
    // and 1.1 s passes the full second.
    seconds(0.4);
    EXPECT_FALSE(component<BoxCollider>("Crate").enabled());
    seconds(0.2);
    EXPECT_TRUE(component<BoxCollider>("Crate").enabled());
    // The scene sets no col, so the helper has to find the collider on its own object.
    EXPECT_EQ(component<ColliderWakeup>("Crate").col.get(), &component<BoxCollider>("Crate"));
    EXPECT_EQ(component<ColliderWakeup>("Bare").col.get(), nullptr) << "no collider: nothing to switch on";
    EXPECT_NE(engine->find("Spark"), nullptr);
    seconds(0.5);
    EXPECT_EQ(engine->find("Spark"), nullptr);
    EXPECT_EQ(engine->find("Spark/Glow"), nullptr) << "children go with it";
}

TEST_F(UtilityTest, TheWolfCallsEveryHundredSecondsTheOwlEveryHundredAndFortyBothAtSevenHundred) {
    // With playOnAwake off, a source that is playing was started by SFXAmbient and not by its own
    // loading.
    loadHighway(R"({"name": "Ambient", "components": [{"type": "SFXAmbient", "wolf": {"ref": "Ambient/Wolf", "component": "AudioSource"},
        "owl": {"ref": "Ambient/Owl", "component": "AudioSource"}}], "children": [
        {"name": "Wolf", "components": [{"type": "AudioSource", "clip": "audio/creature_bite", "playOnAwake": false}]},
        {"name": "Owl", "components": [{"type": "AudioSource", "clip": "audio/creature_bite", "playOnAwake": false}]}]})");
    const AudioSource& wolf = component<AudioSource>("Ambient/Wolf");
    const AudioSource& owl = component<AudioSource>("Ambient/Owl");
    frames(1);
    EXPECT_TRUE(wolf.isPlaying() && owl.isPlaying()) << "both call in the first second";
    // At this scale 700 s of game time take about 3500 frames instead of 35000.
    engine->time().timeScale = 10;  // 0.2 s of game time a frame
    struct Case {
        double second;
        bool wolf, owl;
    };
    // Times must ascend, because the clock only runs forward. The pairs straddle 100, 140 and 700,
    // the first multiple the two periods share (7 x 100, 5 x 140). The loop overshoots by less
    // than one 0.2 s frame, so the 99.5 check runs before 99.7, still ahead of the call.
    for (const Case c : {Case{99.5, false, false}, Case{100.1, true, false}, Case{139.5, false, false},
                         Case{140.1, false, true}, Case{699.5, false, false}, Case{700.1, true, true}}) {
        while (engine->time().time < c.second) frames(1);
        EXPECT_EQ(wolf.isPlaying(), c.wolf) << c.second;
        EXPECT_EQ(owl.isPlaying(), c.owl) << c.second;
    }
}

}  // namespace
}  // namespace hunt::test
