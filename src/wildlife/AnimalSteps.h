#pragma once
// The steps DeerAi and DinoAi share, written once over their common fields: finding the
// player and the waypoints at start, choosing a new waypoint, and counting a death.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/currency.h"
#include "levels/GameMaster.h"
#include "platform/anim/animation.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/object/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"

namespace hunt::animal {

inline constexpr int kWaypoints = 20;
inline constexpr const char* kPlayerTag = "Player";

/// What an animal finds at start: the player, the twenty waypoints, its agent. One warning lists what the scene lacks.
template <class A>
void findSurroundings(A& a, const char* type, bool hasAnimation) {
    Engine& e = a.engine();
    a.Player = e.findWithTag(kPlayerTag);
    a.Targets.assign(kWaypoints, Ref<GameObject>());
    std::vector<int> missing;
    for (int i = 0; i < kWaypoints; ++i) {
        a.Targets[i] = e.find("Waypoint" + std::to_string(i + 1));
        if (!a.Targets[i]) missing.push_back(i + 1);
    }
    a.agent = a.template getComponent<NavMeshAgent>();
    std::vector<std::string> lacks;
    if (!a.agent) lacks.push_back("a NavMeshAgent on its object (it will not move)");
    if (!hasAnimation) lacks.push_back("an Animation (its clips will not play)");
    if (!a.template getComponent<Rigidbody>()) lacks.push_back("a Rigidbody");
    if (!a.Player) lacks.push_back("an object tagged Player (it will stand still)");
    if (!missing.empty()) lacks.push_back(fmt::format("waypoints {}", fmt::join(missing, ", ")));
    if (!lacks.empty()) e.log().warning(fmt::format("{}: {} is missing {}", a.gameObject().path(), type, fmt::join(lacks, "; ")));
}

/// A new waypoint in 200 to 399 frames; this frame gives no movement command.
template <class A>
void rePlan(A& a) {
    Random& r = a.engine().random();
    a.timethink = r.range(200, 400);
    a.index = r.range(0, static_cast<int>(a.Targets.size()));
    // An empty list leaves nowhere to go (the warning at start said so).
    a.targetPosition = a.index >= 0 && a.index < static_cast<int>(a.Targets.size()) ? a.Targets[a.index] : Ref<GameObject>();
}

/// A dead animal is removed 4.4 s later and stops being pushed around; run every frame while dead,
/// it lowers the enemy count and pays the coins only once.
template <class A>
void die(A& a, int coins) {
    Engine& e = a.engine();
    e.destroy(&a.gameObject(), 4.4f);  // a repeated request never postpones the first
    if (Rigidbody* body = a.template getComponent<Rigidbody>()) body->isKinematic = true;
    if (!a.togle) return;
    if (GameObject* manager = e.find("GameManager"))
        if (GameMaster* master = manager->getComponent<GameMaster>()) master->totalEnemy -= 1;
    if (currency* wallet = currency::Instance.get()) wallet->increaseCoins(coins);
    a.togle = false;
}

}  // namespace hunt::animal
