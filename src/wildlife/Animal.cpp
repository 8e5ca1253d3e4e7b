/*
 * Gives the derived animals their shared life: start looks up the player, the waypoints and the
 * agent, and after that the animal's own frame code calls on wander or death. Wandering is paced
 * by timethink, a count of frames rather than seconds, and ends in commands to the agent and the
 * clips. A hit only raises BulletHit; the dying itself happens in death, where togle guards the
 * one-time count and payout.
 */
#include "wildlife/Animal.h"

#include <fmt/format.h>

#include "core/currency.h"
#include "levels/GameMaster.h"
#include "platform/anim/animation.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/object/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
constexpr int kWaypoints = 20;
constexpr const char* kPlayerTag = "Player";
constexpr float kWanderFade = 0.5f;
constexpr float kDeathFade = 0.1f;
constexpr float kRemoveAfter = 4.4f;  // s from the first dead frame
}  // namespace

void Animal::start() {
    fireDelay = 2.11f;
    togle = true;
    // The player, the twenty waypoints, the agent. One warning lists what the scene lacks.
    Engine& e = engine();
    Player = e.findWithTag(kPlayerTag);
    Targets.assign(kWaypoints, Ref<GameObject>());
    std::vector<int> missing;
    for (int i = 0; i < kWaypoints; ++i) {
        // Slot i holds waypoint i + 1, so Targets[0] is Waypoint1; a name not found leaves its
        // slot null instead of shifting the rest.
        Targets[i] = e.find("Waypoint" + std::to_string(i + 1));
        if (!Targets[i]) missing.push_back(i + 1);
    }
    agent = getComponent<NavMeshAgent>();
    std::vector<std::string> lacks;
    if (!agent) lacks.push_back("a NavMeshAgent on its object (it will not move)");
    if (!animation()) lacks.push_back("an Animation (its clips will not play)");
    if (!getComponent<Rigidbody>()) lacks.push_back("a Rigidbody");
    if (!Player) lacks.push_back("an object tagged Player (it will stand still)");
    if (!missing.empty()) lacks.push_back(fmt::format("waypoints {}", fmt::join(missing, ", ")));
    if (!lacks.empty()) e.log().warning(fmt::format("{}: {} is missing {}", gameObject().path(), m_type, fmt::join(lacks, "; ")));
}

void Animal::rePlan() {
    Random& r = engine().random();
    timethink = r.range(200, 400);
    index = r.range(0, static_cast<int>(Targets.size()));
    // An empty list leaves nowhere to go (the warning at start said so).
    targetPosition = index >= 0 && index < static_cast<int>(Targets.size()) ? Targets[index] : Ref<GameObject>();
}

GameObject* Animal::waypointThisFrame() {
    // With timethink drawn as 250, the next 250 calls count down and the 251st re-plans.
    if (timethink <= 0) {
        rePlan();
        return nullptr;
    }
    // Counted down before the null check, so an absent waypoint costs the animal one wait and not
    // all its later wandering.
    timethink -= 1;
    GameObject* target = targetPosition.get();
    if (!target) return nullptr;  // a waypoint the scene lacks: the start-up warning named it
    distance = hunt::distance(transform().position(), target->transform().position());
    return target;
}

void Animal::wander(float walkSpeed) {
    GameObject* target = waypointThisFrame();
    if (!target) return;
    if (distance < 2) {
        crossFade("idle", kWanderFade);
        setSpeed(0);
        setDestination(gameObject());
    } else {
        crossFade("walk", kWanderFade);
        // Idling beside the last waypoint set the speed to 0, so it has to be restored before the
        // animal can leave.
        setSpeed(walkSpeed);
        setDestination(*target);
    }
}

void Animal::death() {
    setSpeed(0);
    crossFade("die", kDeathFade);
    Engine& e = engine();
    e.destroy(&gameObject(), kRemoveAfter);  // a repeated request never postpones the first
    if (Rigidbody* body = getComponent<Rigidbody>()) body->isKinematic = true;
    // The lines below run once although death is called every frame; togle is cleared even when
    // the manager or the wallet is absent, so neither is tried again.
    if (!togle) return;
    if (GameObject* manager = e.find("GameManager"))
        if (GameMaster* master = manager->getComponent<GameMaster>()) master->totalEnemy -= 1;
    if (currency* wallet = currency::Instance.get()) wallet->increaseCoins(m_coins);
    togle = false;
}

void Animal::ApplyDamage() {
    // With a dead stage of 4, three hits take it from 1 to 4, and later ones only log.
    if (BulletHit < m_deadStage) BulletHit += 1;
    engine().log().info("Got hit");
}

Animation* Animal::animation() const { return getComponent<Animation>(); }

void Animal::crossFade(const char* clip, float seconds) {
    if (Animation* a = animation()) a->crossFade(clip, seconds);
}

void Animal::setSpeed(float speed) {
    if (NavMeshAgent* a = agent.get()) a->speed = speed;
}

void Animal::setDestination(GameObject& target) {
    if (NavMeshAgent* a = agent.get()) a->setDestination(target.transform().position());
}

}  // namespace hunt
