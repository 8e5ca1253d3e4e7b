#pragma once
// A weapon of the shooter package: on the fire key it casts a ray from the
// centre of the main camera's view (over the shoulder: from the body towards
// what the crosshair lies on) and hands the first thing hit (other than the
// player) to the hit step: objects on the default layer go to the game's
// step once per hit stage the weapon deals, objects on the package's damage
// layers lose hit points, bodies are pushed. A weapon with a magazine fires
// that many rounds, then reloads (also on the reload key); each shot kicks the
// view up by its recoil. It fires only while the input control of whoever holds
// it is on (never from the vehicle).
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class Camera;
class GameObject;
class PlayerWeapons;
class Transform;

class FPSWeapon : public Behaviour {
public:
    static void reflect(Reflect<FPSWeapon>& r);

    std::string displayName;    ///< shown on the HUD while in hand
    bool haveWeapon = true;     ///< carried by the player; the holder only brings carried weapons to hand
    float damage = 35;          ///< hit points taken from a character on the damage layers
    int hitStages = 1;          ///< steps of the game's hit stage per shot on the default layer (pellets, a heavy blow)
    float range = 1000;         ///< m
    float fireRate = 0.25f;     ///< s between shots
    float force = 150;          ///< N·s given to a body that is hit
    float recoil = 1;           ///< degrees the view kicks up per shot
    int magazineSize = 0;       ///< rounds per magazine; 0: never reloads
    float reloadTime = 1.5f;    ///< s (game time) to refill the magazine
    bool automatic = false;     ///< fires while the key is held, else once per press
    float zoomFieldOfView = 0;  ///< degrees the view narrows to while the right button aims (a scope); 0: no scope
    std::string fireKey = "Fire1";  ///< also the left mouse button
    std::string reloadKey = "R";
    LayerMask hitMask = kDefaultRaycastLayers;
    AudioClip* fireSound = nullptr;
    AudioClip* reloadSound = nullptr;
    bool silentShots = false;
    Ref<GameObject> muzzleFlash;    ///< shown for muzzleFlashTime after each shot; may be empty
    float muzzleFlashTime = 0.05f;  ///< s

    // ---- state ----
    float shootStartTime = -1000;  ///< game time of the last shot, s
    int shotsFired = 0;
    int ammo = -1;                 ///< rounds left in the magazine; filled at start
    bool reloading = false;
    bool aiming = false;           ///< looking through the scope
    float reloadEndTime = 0;       ///< game time the magazine is full again, s

    /// Fires one shot now, if the fire rate, the magazine and a reload allow.
    void Fire();
    /// Starts refilling the magazine unless it is full or already being refilled.
    void Reload();
    /// The last shot's hit, if it hit something.
    bool lastHit(RaycastHit& hit) const;
    /// The object the last shot hit, empty when it hit nothing or the object is gone.
    GameObject* lastHitObject() const { return m_hasLastHit ? m_lastHitObject.get() : nullptr; }

private:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool isPlayers(const GameObject& o) const;
    GameObject* player();
    PlayerWeapons* holder();
    /// Whoever holds the weapons now: the holder's wielder, else the package's player.
    GameObject* shooter();
    /// The view the crosshair is on: the holder's aim view, else the main camera.
    Transform* aimView();
    /// Turns the view's line into a shot from `body` towards what the view's crosshair lies on.
    void aimFromBody(Vec3 body, Vec3& origin, Vec3& dir);
    void hit(const RaycastHit& h, Vec3 direction);
    void kick();
    void aim(bool on);

    std::vector<RaycastHit> m_hits;  // reused every shot
    RaycastHit m_lastHit;
    bool m_hasLastHit = false;
    Ref<GameObject> m_lastHitObject;
    Ref<GameObject> m_player;
    Ref<GameObject> m_shooter;  // who fired the last shot
    Ref<PlayerWeapons> m_holder;
    float m_unzoomedFieldOfView = 0;  // the camera's own, put back when aiming ends
    Ref<Camera> m_zoomedCamera;       // the camera narrowed while aiming
};

}  // namespace hunt
