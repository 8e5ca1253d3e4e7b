#include "wildlife/DeerAi.h"

#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "wildlife/AnimalSteps.h"

namespace hunt {

namespace {
constexpr int kDeadStage = 3;
constexpr float kFade = 0.5f;
constexpr float kDeathFade = 0.1f;
}  // namespace

void DeerAi::reflect(Reflect<DeerAi>& r) {
    r.field("agent", &DeerAi::agent).field("Attacksound", &DeerAi::Attacksound).field("Targets", &DeerAi::Targets);
    r.field("targetPosition", &DeerAi::targetPosition).field("Player", &DeerAi::Player);
    r.field("PlayerDistance", &DeerAi::PlayerDistance).field("timethink", &DeerAi::timethink).field("anim", &DeerAi::anim);
    r.field("index", &DeerAi::index).field("distance", &DeerAi::distance).field("BulletHit", &DeerAi::BulletHit);
    r.field("fireCounter", &DeerAi::fireCounter).field("fireDelay", &DeerAi::fireDelay).field("togle", &DeerAi::togle);
    r.op("ApplyDamage", &DeerAi::ApplyDamage);
}

void DeerAi::start() {
    fireDelay = 2.11f;
    togle = true;
    animal::findSurroundings(*this, "DeerAi", bool(anim));
}

// ---- each frame ----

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
        headFor("run", 5);
    } else if (BulletHit >= kDeadStage) {
        death(50);
    }
    // Below 1 nothing happens.
}

void DeerAi::rePlan() { animal::rePlan(*this); }

void DeerAi::headFor(const char* clip, float speed) {
    if (timethink <= 0) {
        rePlan();
        return;
    }
    timethink -= 1;
    GameObject* target = targetPosition.get();
    if (!target) return;  // a waypoint the scene lacks: the start-up warning named it
    distance = hunt::distance(transform().position(), target->transform().position());
    crossFade(clip, kFade);
    setSpeed(speed);
    setDestination(*target);
}

void DeerAi::wander(float walkSpeed) {
    if (timethink <= 0) {
        rePlan();
        return;
    }
    timethink -= 1;
    GameObject* target = targetPosition.get();
    if (!target) return;
    distance = hunt::distance(transform().position(), target->transform().position());
    if (distance < 2) {
        crossFade("idle", kFade);
        setSpeed(0);
        setDestination(gameObject());
    } else {
        crossFade("walk", kFade);
        setSpeed(walkSpeed);
        setDestination(*target);
    }
}

void DeerAi::death(int coins) {
    setSpeed(0);
    crossFade("die", kDeathFade);
    animal::die(*this, coins);
}

// ---- operations ----

void DeerAi::ApplyDamage() {
    if (BulletHit < kDeadStage) BulletHit += 1;
    engine().log().info("Got hit");
}

// ---- the platform ----

void DeerAi::crossFade(const char* clip, float seconds) {
    if (Animation* a = anim.get()) a->crossFade(clip, seconds);
}

void DeerAi::setSpeed(float speed) {
    if (NavMeshAgent* a = agent.get()) a->speed = speed;
}

void DeerAi::setDestination(GameObject& target) {
    if (NavMeshAgent* a = agent.get()) a->setDestination(target.transform().position());
}

}  // namespace hunt
