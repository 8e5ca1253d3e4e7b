// Pickups along the roads: collected by driving into them, spun and shown near the player and
// hidden far away.
#include "highway/CollectableObjets.h"
#include "highway/highway_fixture.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"

namespace hunt::test {
namespace {

using PickupTest = HighwayTest;

// The player advances 0.5 m a frame for 60 frames in all, from z 0 to 30: through the coin at 20,
// but short of Stray at 40. Stray is a body whose own collider overlaps a second coin, so that
// coin has to ignore a collider that is not the player's.
TEST_F(PickupTest, DrivingIntoACoinCollectsItOnceIntoThePlayerCoinsBalance) {
    store().setInt("PlayerCoins", 5);
    loadHighway(R"({"name": "Pool", "components": [{"type": "AudioSource"}],
        "children": [{"template": "highway/Coin", "name": "Coin", "position": [0, 1.2, 20]}]},
      {"name": "Stray", "position": [0, 1, 40], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}],
        "children": [{"template": "highway/Coin", "name": "Coin", "position": [0, 0.2, 0]}]})");
    Rigidbody& player = *object("Player").getComponent<Rigidbody>();
    GameObject& coin = object("Pool").transform().find("Coin")->gameObject();
    int frame = 0;
    for (; frame < 60 && coin.activeSelf(); ++frame) {
        player.movePosition(playerT().position() + Vec3{0, 0, 0.5f});
        frames(1);
    }
    ASSERT_FALSE(coin.activeSelf());
    EXPECT_EQ(component<AudioSource>("Pool").oneShots().size(), 1u) << "the sound plays on the pool";
    // Carries on with the same frame counter, so the player still drives clear through the coin's
    // place and a second payment would show.
    for (; frame < 60; ++frame) {
        player.movePosition(playerT().position() + Vec3{0, 0, 0.5f});
        frames(1);
    }
    // 5 to start with plus 10; paid twice it would be 25.
    EXPECT_EQ(store().getInt("PlayerCoins"), 15) << "a coin is worth 10, paid once";
    EXPECT_TRUE(object("Stray").transform().find("Coin")->gameObject().activeSelf()) << "only the player collects";
}

TEST_F(PickupTest, NearPickupsSpinAndShowFarOnesHideAndInactiveOnesAreLeftAlone) {
    const std::string pickup = R"({"name": "%s", "position": [0, 1, %s], "active": %s,
        "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]})";
    auto child = [&](const char* name, const char* z, bool active = true) {
        std::string out = pickup;
        // Each pass fills the first %s still left, so the values must come in the order name, z,
        // active.
        for (const char* v : {name, z, active ? "true" : "false"}) out.replace(out.find("%s"), 2, v);
        return out;
    };
    // The order of the children gives the indices used below: 0 is the battery at 49.9, 1 the 500
    // Coins at 50, 2 Battery Name at 10 and 3 the inactive battery at 200.
    loadHighway(R"({"name": "Pickups", "components": [{"type": "CollectableObjets", "batteryName": "Battery",
        "fiveHundredDollarsName": "500 Coins"}], "children": [)" +
                child("Battery", "49.9") + ", " + child("500 Coins", "50") + ", " + child("Battery Name", "10") + ", " +
                child("Battery", "200", false) + "]}");
    frames(1);
    const CollectableObjets& c = component<CollectableObjets>("Pickups");
    ASSERT_EQ(c.collectableObjects.size(), 4u);
    // Indices 0 and 3: inactive children are sorted as well, while Battery Name does not count
    // because the whole name has to match.
    ASSERT_EQ(c.batteries.size(), 2u);
    ASSERT_EQ(c.fiveHundredDollars.size(), 1u);
    EXPECT_TRUE(c.twentyFiveDollars.empty() && c.fiftyDollars.empty() && c.hundredDollars.empty());
    EXPECT_EQ(c.batteries[0]->gameObject().tag(), "Battery");
    EXPECT_EQ(c.fiveHundredDollars[0]->gameObject().tag(), "FiveHundredCoins");
    EXPECT_EQ(c.collectableObjects[2]->gameObject().tag(), "Untagged") << "a name matching no kind keeps its tag";

    auto renderer = [&](int i) { return c.collectableRenderers[static_cast<size_t>(i)].get(); };
    auto yaw = [&](int i) { return c.collectableObjects[static_cast<size_t>(i)]->localEulerAngles().y; };
    seconds(0.5);
    EXPECT_TRUE(renderer(0)->enabled()) << "49.9 m: shown";
    EXPECT_GT(yaw(0), 5) << "and spinning";
    // Pickup and player share x 0 and y 1, so the distance is the difference in z alone, and the
    // limit itself counts as far.
    EXPECT_FALSE(renderer(1)->enabled()) << "exactly 50 m: hidden";
    EXPECT_FLOAT_EQ(yaw(1), 0);
    EXPECT_GT(yaw(2), 5) << "unsorted children spin too";
    // At 200 m an active pickup would be hidden, so a renderer still on shows that the pass
    // skipped it.
    EXPECT_TRUE(renderer(3)->enabled()) << "an inactive pickup is not culled";
    EXPECT_FLOAT_EQ(yaw(3), 0);

    // Frozen game time: no pass runs.
    engine->time().timeScale = 0;
    const float before = yaw(0);
    seconds(1);
    EXPECT_FLOAT_EQ(yaw(0), before);
    // The player comes near the hidden one: it shows again.
    engine->time().timeScale = 1;
    // From z 30 the pickup at 50 is 20 m away.
    movePlayerTo(30);
    seconds(0.2);
    EXPECT_TRUE(renderer(1)->enabled());
}

}  // namespace
}  // namespace hunt::test
