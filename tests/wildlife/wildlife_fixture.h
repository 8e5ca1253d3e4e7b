#pragma once
// The wildlife tests' set-up: the game on the shipped content (so the animal templates are the
// real ones) with a small meadow of tests/wildlife/scenes loaded, and helpers that put the player
// at a chosen distance from an animal.
#include <string>

#include "game/game_fixture.h"
#include "levels/GameMaster.h"
#include "platform/anim/animation.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/packages/fps/fps_player.h"
#include "wildlife/DeerAi.h"
#include "wildlife/DinoAi.h"

namespace hunt::test {

class WildlifeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        loadScene("meadow");
    }

    void loadScene(const std::string& name) {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "wildlife" / "scenes" / (name + ".json"));
        engine->applyPendingLoad();
        frames(1);  // starts run: the animals find the player and the waypoints
    }

    GameObject& player() { return object("Player"); }
    FPSPlayer& playerHealth() { return component<FPSPlayer>("Player"); }
    GameMaster& master() { return component<GameMaster>("GameManager"); }

    /// Puts the player `metres` from the animal along +X, at the animal's height (distance is exact).
    void playerAt(GameObject& animal, float metres) {
        const Vec3 p = animal.transform().position();
        player().transform().setPosition({p.x + metres, p.y, p.z});
    }

    /// The clip the animal's Animation is fading towards (the one playing at the highest weight).
    static std::string leadingClip(Animation& a) {
        std::string best;
        float weight = -1;
        for (const char* c : {"idle", "walk", "run", "shoot", "die"})
            if (AnimationState* s = a.state(c); s && s->enabled && s->weight > weight) {
                weight = s->weight;
                best = c;
            }
        return best;
    }
};

}  // namespace hunt::test
