#include "wildlife/DinoAi.h"

#include "core/StoreKeys.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/store/settings_store.h"
#include "wildlife/AnimalSteps.h"

namespace hunt {

namespace {
constexpr int kDeadStage = 4;
constexpr float kWanderFade = 0.5f;
constexpr float kChaseFade = 1.0f;
constexpr float kBiteFade = 0.1f;
constexpr float kDeathFade = 0.1f;
constexpr float kBite = 10;  // hit points a bite takes from the player
}  // namespace

void DinoAi::reflect(Reflect<DinoAi>& r) {
    r.field("agent", &DinoAi::agent).field("Attacksound", &DinoAi::Attacksound).field("Targets", &DinoAi::Targets);
    r.field("targetPosition", &DinoAi::targetPosition).field("Player", &DinoAi::Player);
    r.field("PlayerDistance", &DinoAi::PlayerDistance).field("timethink", &DinoAi::timethink);
    r.field("index", &DinoAi::index).field("distance", &DinoAi::distance).field("BulletHit", &DinoAi::BulletHit);
    r.field("fireCounter", &DinoAi::fireCounter).field("fireDelay", &DinoAi::fireDelay).field("togle", &DinoAi::togle);
    r.op("ApplyDamage", &DinoAi::ApplyDamage);
}

void DinoAi::start() {
    fireDelay = 2.11f;
    togle = true;
    animal::findSurroundings(*this, "DinoAi", getComponent<Animation>() != nullptr);
}

// ---- each frame ----

void DinoAi::update() {
    // The bite clock runs in every state, so the first bite can come at once.
    fireCounter += engine().time().deltaTime;
    GameObject* player = Player.get();
    if (!player) return;  // reported at start
    PlayerDistance = hunt::distance(transform().position(), player->transform().position());
    // Strict comparisons: at exactly 10 m or 35 m no branch runs this frame.
    if (BulletHit == 1) {
        if (PlayerDistance > 35) wander(3);
        else if (PlayerDistance > 10 && PlayerDistance < 35) chase();
        else if (PlayerDistance < 10) attack();
    } else if (BulletHit == 2 || BulletHit == 3) {
        if (PlayerDistance > 10) chase();
        else if (PlayerDistance < 10) attack();
    } else if (BulletHit >= kDeadStage) {
        death(20);
    }
}

void DinoAi::rePlan() { animal::rePlan(*this); }

void DinoAi::wander(float walkSpeed) {
    if (timethink <= 0) {
        rePlan();
        return;
    }
    timethink -= 1;
    GameObject* target = targetPosition.get();
    if (!target) return;  // a waypoint the scene lacks: the start-up warning named it
    distance = hunt::distance(transform().position(), target->transform().position());
    if (distance < 2) {
        crossFade("idle", kWanderFade);
        setSpeed(0);
        setDestination(gameObject());
    } else {
        crossFade("walk", kWanderFade);
        setSpeed(walkSpeed);
        setDestination(*target);
    }
}

void DinoAi::chase() {
    setDestination(*Player);
    crossFade("run", kChaseFade);
    setSpeed(6);
}

void DinoAi::attack() {
    GameObject& player = *Player;
    setDestination(player);
    setSpeed(0);
    crossFade("shoot", kBiteFade);
    transform().lookAt(player.transform().position());
    if (fireCounter > fireDelay) {
        if (engine().store().getString(keys::kSoundOn) == keys::kTrue)
            if (AudioSource* source = getComponent<AudioSource>()) source->playOneShot(Attacksound);
        if (FPSPlayer* hp = engine().findFirst<FPSPlayer>()) hp->ApplyDamage(kBite);
        fireCounter = 0;
    }
}

void DinoAi::death(int coins) {
    setSpeed(0);
    crossFade("die", kDeathFade);
    animal::die(*this, coins);
}

// ---- operations ----

void DinoAi::ApplyDamage() {
    if (BulletHit < kDeadStage) BulletHit += 1;
    engine().log().info("Got hit");
}

// ---- the platform ----

void DinoAi::crossFade(const char* clip, float seconds) {
    if (Animation* a = getComponent<Animation>()) a->crossFade(clip, seconds);
}

void DinoAi::setSpeed(float speed) {
    if (NavMeshAgent* a = agent.get()) a->speed = speed;
}

void DinoAi::setDestination(GameObject& target) {
    if (NavMeshAgent* a = agent.get()) a->setDestination(target.transform().position());
}

}  // namespace hunt
