/*
 * Turns button presses and keys into ordered calls on the mode switcher. Each operation finds the
 * switcher, reads the current mode from the active flags of the vehicle and the character, and
 * returns if the switch does not apply. It then places the character where needed, changes the
 * mode, and for first person lets placeHunter() correct the hunter's heading and height. No mode
 * is stored here, so changes made directly on the switcher are seen as well.
 */
#include "levels/PlayerModeButtons.h"

#include <vector>

#include "levels/WholeGameManager.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
constexpr float kGroundSearch = 4;  // m above and below the placed hunter searched for the ground
}  // namespace

void PlayerModeButtons::reflect(Reflect<PlayerModeButtons>& r) {
    r.field("switcher", &PlayerModeButtons::switcher).field("getInOutKey", &PlayerModeButtons::getInOutKey);
    r.field("thirdPersonKey", &PlayerModeButtons::thirdPersonKey);
    r.op("GetOut", &PlayerModeButtons::GetOut).op("GetIn", &PlayerModeButtons::GetIn);
    r.op("ThirdPerson", &PlayerModeButtons::ThirdPerson).op("FirstPerson", &PlayerModeButtons::FirstPerson);
    r.op("ToggleVehicle", &PlayerModeButtons::ToggleVehicle).op("ToggleThirdPerson", &PlayerModeButtons::ToggleThirdPerson);
}

WholeGameManager* PlayerModeButtons::find() {
    // A switcher set in the scene wins; otherwise the first one found is kept for later calls.
    if (!switcher) switcher = engine().findFirst<WholeGameManager>();
    if (!switcher) engine().log().engineWarning("{}: PlayerModeButtons finds no mode switcher; the button does nothing", gameObject().path());
    return switcher.get();
}

bool PlayerModeButtons::driving(WholeGameManager& m) const {
    const GameObject* car = m.vehicle.get();
    return car && car->activeSelf();
}

bool PlayerModeButtons::thirdPerson(WholeGameManager& m) const {
    const GameObject* character = m.TPS.get();
    return character && character->activeSelf();
}

void PlayerModeButtons::placeHunter(WholeGameManager& m, float yaw) {
    GameObject* hunter = m.FPS.get();
    FPSWalker* walker = hunter ? hunter->getComponent<FPSWalker>() : nullptr;
    if (!walker) return;
    // The heading is wrapped into one turn, so -90 becomes 270. Walker and transform get the same
    // angle so that they agree.
    walker->yaw = walker->bodyYaw = repeat(yaw, 360);
    walker->pitch = 0;
    Transform& t = hunter->transform();
    t.setRotation(angleAxis(walker->yaw, {0, 1, 0}));
    // The first ground below that is not the hunter's own body (a button press: the list may allocate).
    std::vector<RaycastHit> hits;
    const Vec3 above = t.position() + Vec3(0, kGroundSearch, 0);
    // The ray starts 4 m above the hunter and is 8 m long, so it ends 4 m below: a hunter at
    // height 10 is searched from 14 down to 6. Starting above finds the ground even when the
    // hunter was placed under it.
    engine().physics().raycastAll(above, {0, -1, 0}, hits, 2 * kGroundSearch, walker->groundMask, QueryTriggers::Ignore);
    for (const RaycastHit& h : hits) {
        // The ray comes down through the hunter, so its own colliders must be passed over or it
        // would be stood on itself.
        if (h.collider->gameObject().transform().isChildOf(t)) continue;
        // The transform sits at the middle of the capsule: with ground at height 10 and a capsule
        // 2 m high it goes to 11. If nothing is hit, the hunter stays where the switch put it.
        t.setPosition({above.x, h.point.y + walker->capsuleHeight / 2, above.z});
        break;
    }
}

void PlayerModeButtons::GetOut() {
    WholeGameManager* m = find();
    if (!m || !driving(*m)) return;
    m->ToVehiclePos();  // the character stands where the vehicle is; the hunter appears beside it
    m->FPSMode();
    // Must follow FPSMode(), which moves the hunter and would undo the height found here. The
    // vehicle is inactive by now, but its heading can still be read.
    if (const GameObject* car = m->vehicle.get()) placeHunter(*m, car->transform().eulerAngles().y);
}

void PlayerModeButtons::GetIn() {
    WholeGameManager* m = find();
    // VehicleMode() moves the vehicle to the character even when it is already in use, so a call
    // while driving has to stop here.
    if (!m || driving(*m)) return;
    // From first person the character is brought to the hunter first; the vehicle then pulls up
    // beside the character.
    if (!thirdPerson(*m)) m->ToTPSPos();
    m->VehicleMode();
}

void PlayerModeButtons::ThirdPerson() {
    WholeGameManager* m = find();
    if (!m || thirdPerson(*m)) return;
    // The mode must be asked before TPSMode(), which turns the vehicle off and would make
    // driving() false.
    if (driving(*m)) m->ToVehiclePos();
    else m->ToTPSPos();
    m->TPSMode();
}

void PlayerModeButtons::FirstPerson() {
    WholeGameManager* m = find();
    // Works from third person only; from the vehicle, GetOut() is the way to first person.
    if (!m || !thirdPerson(*m)) return;
    m->FPSMode();
    if (const GameObject* character = m->TPS.get()) placeHunter(*m, character->transform().eulerAngles().y);
}

void PlayerModeButtons::ToggleVehicle() {
    WholeGameManager* m = find();
    if (!m) return;
    if (driving(*m)) GetOut();
    else GetIn();
}

void PlayerModeButtons::ToggleThirdPerson() {
    WholeGameManager* m = find();
    if (!m) return;
    // From the vehicle this goes to third person, since only an active character leads back to
    // first person.
    if (thirdPerson(*m)) FirstPerson();
    else ThirdPerson();
}

void PlayerModeButtons::update() {
    const Input& in = engine().input();
    // An empty key name turns that key off. If both keys go down in one frame, only the vehicle
    // key acts, so two switches never run together.
    if (!getInOutKey.empty() && in.getKeyDown(getInOutKey)) ToggleVehicle();
    else if (!thirdPersonKey.empty() && in.getKeyDown(thirdPersonKey)) ToggleThirdPerson();
}

}  // namespace hunt
