/*
 * Each frame the distance to the player and the hit stage together choose a gait. Wandering is
 * left to the base class; running goes through headFor, which sets clip, speed and destination in
 * one step.
 */
#include "wildlife/DeerAi.h"

#include "platform/object/game_object.h"
#include "wildlife/AnimalReflect.h"

namespace hunt {

namespace {
constexpr int kDeadStage = 3;
constexpr int kCoins = 50;
constexpr float kFade = 0.5f;
}  // namespace

void DeerAi::reflect(Reflect<DeerAi>& r) {
    reflectFirstFields(r);
    r.field("anim", &DeerAi::anim);
    reflectLastFields(r);
}

DeerAi::DeerAi() : Animal("DeerAi", kDeadStage, kCoins) {}

Animation* DeerAi::animation() const { return anim.get(); }

void DeerAi::update() {
    GameObject* player = Player.get();
    if (!player) return;  // reported at start
    PlayerDistance = hunt::distance(transform().position(), player->transform().position());
    // Strict comparisons: at exactly 20 m or 30 m no branch runs this frame.
    if (BulletHit == 1) {
        if (PlayerDistance > 30) wander(4.5f);
        else if (PlayerDistance > 20 && PlayerDistance < 30) headFor("run", 6.5f);
        else if (PlayerDistance < 20) headFor("run", 5.5f);
    } else if (BulletHit == 2) {
        // From the second hit on, the distance no longer matters.
        headFor("run", 5);
    } else if (BulletHit >= deadStage()) {
        death();
    }
    // Below 1 nothing happens.
}

// Runs to this frame's waypoint; the player's position plays no part in the direction. Without a
// waypoint, clip, speed and destination stay as they were.
void DeerAi::headFor(const char* clip, float speed) {
    GameObject* target = waypointThisFrame();
    if (!target) return;
    crossFade(clip, kFade);
    setSpeed(speed);
    setDestination(*target);
}

}  // namespace hunt
