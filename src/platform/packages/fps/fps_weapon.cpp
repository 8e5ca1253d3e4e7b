/*
 * Each frame this finishes a due reload and, while the fight and the shooter's input are on, turns
 * mouse and keys into aiming, reloading and firing. A shot passes the gates in Fire(), takes its
 * ray from the view, optionally moved to the body by aimFromBody(), and hands the first foreign
 * hit to hit(). Both casts share m_hits, so aimFromBody() must be done with it before Fire()
 * casts. isPlayers() reads m_player and m_shooter as they stand, so they have to be set before
 * either cast.
 */
#include "platform/packages/fps/fps_weapon.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void FPSWeapon::reflect(Reflect<FPSWeapon>& r) {
    r.field("displayName", &FPSWeapon::displayName).field("haveWeapon", &FPSWeapon::haveWeapon);
    r.field("damage", &FPSWeapon::damage).field("hitStages", &FPSWeapon::hitStages);
    r.field("range", &FPSWeapon::range).field("fireRate", &FPSWeapon::fireRate);
    r.field("force", &FPSWeapon::force).field("recoil", &FPSWeapon::recoil);
    r.field("magazineSize", &FPSWeapon::magazineSize).field("reloadTime", &FPSWeapon::reloadTime);
    r.field("zoomFieldOfView", &FPSWeapon::zoomFieldOfView);
    r.field("automatic", &FPSWeapon::automatic).field("fireKey", &FPSWeapon::fireKey).field("reloadKey", &FPSWeapon::reloadKey);
    r.field("hitMask", &FPSWeapon::hitMask).field("fireSound", &FPSWeapon::fireSound);
    r.field("reloadSound", &FPSWeapon::reloadSound).field("silentShots", &FPSWeapon::silentShots);
    r.field("muzzleFlash", &FPSWeapon::muzzleFlash).field("muzzleFlashTime", &FPSWeapon::muzzleFlashTime);
    r.field("shootStartTime", &FPSWeapon::shootStartTime).field("shotsFired", &FPSWeapon::shotsFired);
    r.field("aiming", &FPSWeapon::aiming);
    r.field("ammo", &FPSWeapon::ammo).field("reloading", &FPSWeapon::reloading).field("reloadEndTime", &FPSWeapon::reloadEndTime);
    r.op("Fire", &FPSWeapon::Fire).op("Reload", &FPSWeapon::Reload);
}

// An ammo value outside 0..magazineSize means a full magazine: with 30 rounds, -1 and 45 both
// become 30, while 12 stays 12 and 0 stays empty.
void FPSWeapon::start() {
    if (ammo < 0 || ammo > magazineSize) ammo = magazineSize;
    if (GameObject* f = muzzleFlash.get()) f->setActive(false);
}

GameObject* FPSWeapon::player() {
    if (!m_player)
        if (FPSPlayer* p = core().findFirst<FPSPlayer>()) m_player = &p->gameObject();
    return m_player.get();
}

PlayerWeapons* FPSWeapon::holder() {
    if (!m_holder) m_holder = gameObject().getComponentInParent<PlayerWeapons>();
    return m_holder.get();
}

GameObject* FPSWeapon::shooter() {
    PlayerWeapons* h = holder();
    GameObject* s = h ? h->shooter() : nullptr;
    return s ? s : player();
}

// Looked up on every call rather than kept, so a switch of aim view or main camera counts at once.
// The result can be null, which both callers check.
Transform* FPSWeapon::aimView() {
    if (PlayerWeapons* h = holder())
        if (Transform* v = h->aimView.get()) return v;
    GameObject* view = core().findWithTag("MainCamera");
    return view ? &view->transform() : nullptr;
}

void FPSWeapon::onEnable() {
    // A weapon put away mid-reload comes back with the reload still to do, not half-finished.
    if (reloading) {
        // Reload() returns at once while this flag is set, so it is cleared first; the new reload
        // then runs its full reloadTime from now.
        reloading = false;
        Reload();
    }
}

void FPSWeapon::update() {
    // This and the flash timer come before the input check, so a reload still ends and a flash
    // still goes out while input is off. A trigger pull in the same frame already finds the full
    // magazine.
    if (reloading && core().time().time >= reloadEndTime) {
        reloading = false;
        ammo = magazineSize;
    }
    const float now = static_cast<float>(core().time().time);
    if (GameObject* f = muzzleFlash.get(); f && f->activeSelf() && now - shootStartTime >= muzzleFlashTime) f->setActive(false);
    const Input& in = core().input();
    // The weapons sit with the camera, not under the player: the control of whoever holds them decides.
    const GameObject* holder = shooter();
    // Without a shooter only fightOn() decides. Aim is dropped before leaving, or the camera would
    // stay narrowed for as long as input is off.
    if (!fps::fightOn() || (holder && !fps::inputOn(*holder))) {
        aim(false);
        return;
    }
    aim(zoomFieldOfView > 0 && in.getMouseButton(1) && !in.pointerOverUi());
    if (in.getKeyDown(reloadKey)) Reload();
    // A press on the UI is the UI's: the window never feeds it to the fire key, and the mouse
    // button counts only off the UI.
    const bool mouse = !in.pointerOverUi() && (automatic ? in.getMouseButton(0) : in.getMouseButtonDown(0));
    // A held automatic trigger asks for a shot every frame and Fire() thins the requests out: at
    // 60 frames a second and a fireRate of 0.25, about one in 15 goes off.
    const bool pulled = mouse || (automatic ? in.getKey(fireKey) : in.getKeyDown(fireKey));
    if (pulled) Fire();
}

void FPSWeapon::onDisable() { aim(false); }  // a weapon put away leaves the view as it found it

void FPSWeapon::aim(bool on) {
    // Only a change gets past here. Starting an aim twice would save the narrowed angle as the
    // camera's own: 60 narrowed to 20 would come back as 20.
    if (on == aiming) return;
    if (!on) {
        // The camera that was narrowed gets its view back, even if the aim has moved to another since.
        if (Camera* zoomed = m_zoomedCamera.get()) zoomed->fieldOfView = m_unzoomedFieldOfView;
        m_zoomedCamera = nullptr;
        aiming = false;
        return;
    }
    Transform* view = aimView();
    Camera* camera = view ? view->gameObject().getComponent<Camera>() : nullptr;
    // aiming is still false here, so the next frame with the button held tries again.
    if (!camera) return;
    aiming = true;
    m_zoomedCamera = camera;
    m_unzoomedFieldOfView = camera->fieldOfView;
    camera->fieldOfView = zoomFieldOfView;
}

bool FPSWeapon::isPlayers(const GameObject& o) const {
    for (const GameObject* body : {m_player.get(), m_shooter.get()})
        if (body && o.transform().isChildOf(body->transform())) return true;
    return false;
}

void FPSWeapon::Reload() {
    if (magazineSize <= 0 || reloading || ammo >= magazineSize) return;
    reloading = true;
    reloadEndTime = static_cast<float>(core().time().time) + reloadTime;
    if (reloadSound && !silentShots)
        if (AudioSource* s = getComponent<AudioSource>()) s->playOneShot(reloadSound);
}

void FPSWeapon::Fire() {
    const float now = static_cast<float>(core().time().time);
    // With the last shot at 10.0 s and a fireRate of 0.25, a request at 10.2 is dropped and one at
    // 10.25 passes. A reload blocks until update() clears the flag, not merely until
    // reloadEndTime.
    if (now - shootStartTime < fireRate || reloading) return;
    // update() has checked this already, but Fire is also a reflected operation and can be called
    // without it.
    if (const GameObject* s = shooter(); s && !fps::inputOn(*s)) return;
    // The pull on an empty magazine is spent on starting the reload; shootStartTime stays as it
    // was.
    if (magazineSize > 0 && ammo <= 0) {
        Reload();
        return;
    }
    const Transform* view = aimView();
    // Leaving before any state changes means no round, flash or fire interval is used up without a
    // view.
    if (!view) {
        core().log().engineWarning("{}: FPSWeapon finds no camera tagged MainCamera to aim from", gameObject().path());
        return;
    }
    // Called only to fill m_player, which isPlayers() does not look up itself.
    player();
    m_shooter = shooter();
    shootStartTime = now;
    if (GameObject* f = muzzleFlash.get()) f->setActive(true);
    ++shotsFired;
    if (magazineSize > 0) --ammo;
    if (fireSound && !silentShots)
        if (AudioSource* s = getComponent<AudioSource>()) s->playOneShot(fireSound);
    // The centre of the view: along the camera's forward axis from its position, before the kick.
    Vec3 origin = view->position();
    Vec3 dir = view->forward();
    PlayerWeapons* hold = holder();
    if (const Transform* from = hold ? hold->shotOrigin.get() : nullptr) aimFromBody(from->position(), origin, dir);
    // Cleared before the cast, so that a miss reports no hit instead of the previous shot's.
    m_hasLastHit = false;
    m_lastHitObject = nullptr;
    core().service<PhysicsWorld>().raycastAll(origin, dir, m_hits, range, hitMask, QueryTriggers::Ignore);
    for (const RaycastHit& h : m_hits) {
        // The loop relies on hits coming nearest first: the shooter's own colliders are passed
        // over and the first other one ends the shot.
        if (isPlayers(h.collider->gameObject())) continue;
        m_lastHit = h;
        m_hasLastHit = true;
        m_lastHitObject = &h.collider->gameObject();
        hit(h, dir);
        break;
    }
    kick();
    // The last round goes straight into a reload, as a player expects.
    if (magazineSize > 0 && ammo == 0) Reload();
}

void FPSWeapon::aimFromBody(Vec3 body, Vec3& origin, Vec3& dir) {
    // What the crosshair lies on: the first thing along the view's ray past the shooter (nothing
    // between the camera and the body counts), else the point at the weapon's range.
    const float behind = std::max(0.0f, dot(body - origin, dir));
    // With the body 3 m ahead of the camera and a range of 100, the fallback point lies 103 m from
    // the camera, 100 m beyond the body. A body behind the camera gives 0 for behind, not a
    // shorter ray.
    Vec3 aimPoint = origin + dir * (behind + range);
    core().service<PhysicsWorld>().raycastAll(origin, dir, m_hits, behind + range, hitMask, QueryTriggers::Ignore);
    for (const RaycastHit& h : m_hits) {
        if (h.distance <= behind || isPlayers(h.collider->gameObject())) continue;
        aimPoint = h.point;
        break;
    }
    const Vec3 line = aimPoint - body;
    if (magnitude(line) < 1e-4f) return;  // the point is the body itself: keep the view's line
    // Fire() casts again along this line, so an obstacle between body and aim point takes the shot
    // even where the camera sees past it.
    origin = body;
    dir = normalized(line);
}

void FPSWeapon::kick() {
    if (recoil == 0) return;
    // Only a shooter with a walker on its own object feels the recoil; for others the shot leaves
    // the view alone.
    if (GameObject* s = m_shooter.get())
        if (FPSWalker* walker = s->getComponent<FPSWalker>()) walker->kick(recoil);
}

void FPSWeapon::hit(const RaycastHit& h, Vec3 direction) {
    GameObject& o = h.collider->gameObject();
    const Ref<GameObject> target = &o;
    // The push comes before the layer is looked at, so bodies on other layers get it too. A force
    // of 150 through the centre of a 75 kg body adds 2 m/s.
    if (Rigidbody* rb = h.rigidbody(); rb && !rb->isKinematic) rb->addForceAtPosition(direction * force, h.point, ForceMode::Impulse);
    const int layer = o.layer();
    if (layer == 0) {
        // With no step registered nothing happens. With hitStages at 3 the step runs three times,
        // unless the object goes away earlier and empties target.
        if (fps::DefaultLayerHit step = fps::defaultLayerHit())
            for (int i = 0; i < hitStages && target; ++i) step(o);
    } else if (layer == fps::kNpcLayer || layer == fps::kDamageLayer) {
        if (!target) return;
        // The search goes up the parents, so a hit on a limb's collider counts against the whole
        // character.
        if (CharacterDamage* d = o.getComponentInParent<CharacterDamage>()) d->ApplyDamage(damage);
    }
}

// On a miss the caller's hit is left untouched, so the return value has to be checked first.
bool FPSWeapon::lastHit(RaycastHit& hit) const {
    if (m_hasLastHit) hit = m_lastHit;
    return m_hasLastHit;
}

}  // namespace hunt
