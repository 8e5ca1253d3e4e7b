#pragma once
// The first-person shooter package's player: hit points 0–100 on the player object. The player is
// not always this walker: at the wheel the vehicle is the player's body, and a third-person
// character can be too. Whatever hunts or hurts the player asks body() what it is now.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class EngineCore;
class GameObject;

class FPSPlayer : public Behaviour {
public:
    static void reflect(Reflect<FPSPlayer>& r);
    float hitPoints = 100;     ///< 0..100; the hunt counts a player below 5.1 as dead
    float maximumHitPoints = 100;
    /// What else the player can be (a vehicle, a third-person character). The mode switch only
    /// turns objects on and off, so the first active one is the player while the walker's own
    /// input control is off.
    std::vector<Ref<GameObject>> bodies;

    /// The player's object now: this one while it takes input, else the first active of
    /// `bodies`, else this one.
    GameObject* body() const;
    /// Whether `part` belongs to the player: this object, its present body, or a child of either.
    bool owns(const GameObject& part) const;
    /// The scene's player, or nullptr.
    static FPSPlayer* find(const EngineCore& core);
    /// The present body of the scene's player; in a scene without an FPSPlayer, the first
    /// walker's object; else nullptr.
    static GameObject* bodyIn(const EngineCore& core);

    /// Removes `damage` hit points, not below 0.
    void ApplyDamage(float damage);
    /// Adds hit points, not above the maximum.
    void HealPlayer(float amount);
};

void registerFpsTypes();

}  // namespace hunt
