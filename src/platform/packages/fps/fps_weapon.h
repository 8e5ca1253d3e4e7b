#pragma once
// A weapon of the shooter package: on the fire key it casts a ray from the
// centre of the main camera's view and hands the first thing hit (other than
// the player) to the hit step: objects on the default layer go to the game's
// step, objects on the package's damage layers lose hit points, bodies are pushed.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class GameObject;
class Transform;

class FPSWeapon : public Behaviour {
public:
    static void reflect(Reflect<FPSWeapon>& r);

    float damage = 35;          ///< hit points taken from a character on the damage layers
    float range = 1000;         ///< m
    float fireRate = 0.25f;     ///< s between shots
    float force = 150;          ///< N·s given to a body that is hit
    bool automatic = false;     ///< fires while the key is held, else once per press
    std::string fireKey = "Fire1";  ///< also the left mouse button
    LayerMask hitMask = kDefaultRaycastLayers;
    AudioClip* fireSound = nullptr;
    bool silentShots = false;

    // ---- state ----
    float shootStartTime = -1000;  ///< game time of the last shot, s
    int shotsFired = 0;

    /// Fires one shot now, if the fire rate allows.
    void Fire();
    /// The last shot's hit, if it hit something.
    bool lastHit(RaycastHit& hit) const;

private:
    void update() override;
    bool isPlayers(const GameObject& o) const;
    void hit(const RaycastHit& h, Vec3 direction);

    std::vector<RaycastHit> m_hits;  // reused every shot
    RaycastHit m_lastHit;
    bool m_hasLastHit = false;
    Ref<GameObject> m_player;
};

}  // namespace hunt
