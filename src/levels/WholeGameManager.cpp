/*
 * Switches the player between vehicle, hunter and character by setting active flags, camera
 * ranges, hunter input and panels. The character's position is the common anchor: VehicleMode()
 * places the vehicle from it and FPSMode() places the hunter from it, even while the character is
 * inactive. Callers therefore bring the character to the player with ToVehiclePos() or ToTPSPos()
 * before changing mode. References are fetched through need(), so a missing one costs only its own
 * step and a single warning.
 */
#include "levels/WholeGameManager.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
// Metres of view the hunter's cameras keep while another mode is on: next to nothing, so that
// they draw nothing useful but stay enabled.
constexpr float kParkedView = 0.4f;
// The weapon camera gets its own, shorter pair of distances, as it is parked and restored together
// with the view camera.
constexpr float kParkedWeapon = 0.2f;
constexpr float kHunterView = 12000;
constexpr float kHunterWeapon = 15;
// Offsets along the world axes, m.
const Vec3 kVehicleFromCharacter{5, 1, 0};
// These offsets do not turn with the object they start from, so the side on which the hunter or
// character appears depends on the heading.
const Vec3 kHunterFromCharacter{1, 0, 0};
const Vec3 kCharacterFromHunter{2, 0, 2};
}  // namespace

void WholeGameManager::reflect(Reflect<WholeGameManager>& r) {
    r.field("vehicle", &WholeGameManager::vehicle).field("VehicleCanvis", &WholeGameManager::VehicleCanvis);
    r.field("VehicleCam", &WholeGameManager::VehicleCam).field("FPSCam", &WholeGameManager::FPSCam);
    r.field("GunCam", &WholeGameManager::GunCam).field("FPS", &WholeGameManager::FPS);
    r.field("FPSPanel", &WholeGameManager::FPSPanel).field("TPSPanel", &WholeGameManager::TPSPanel);
    r.field("TPS", &WholeGameManager::TPS).field("offPlayer", &WholeGameManager::offPlayer);
    r.field("FPSSpawn", &WholeGameManager::FPSSpawn);
    r.op("VehicleMode", &WholeGameManager::VehicleMode);
    r.op("FPSMode", &WholeGameManager::FPSMode);
    r.op("TPSMode", &WholeGameManager::TPSMode);
    r.op("ToFPSPos", &WholeGameManager::ToFPSPos);
    r.op("ToVehiclePos", &WholeGameManager::ToVehiclePos);
    r.op("ToTPSPos", &WholeGameManager::ToTPSPos);
    r.task("NewPlace", &WholeGameManager::NewPlace);
}

// Running the full switch also moves the vehicle, which therefore begins beside the character and
// not where the scene put it.
void WholeGameManager::start() { VehicleMode(); }

// ---- the three modes ----

void WholeGameManager::VehicleMode() {
    GameObject* car = need(vehicle, "vehicle");
    // An active vehicle keeps its camera as it is; only the placement below still happens.
    if (car && !car->activeSelf()) {
        car->setActive(true);
        show(need(VehicleCam, "VehicleCam"), true);
    }
    setFarClips(kParkedView, kParkedWeapon);
    GameObject* hunter = need(FPS, "FPS");
    Transform* park = need(offPlayer, "offPlayer");
    // Only the position changes. The hunter's object is not deactivated; its input is turned off
    // further down.
    if (hunter && park) hunter->transform().setPosition(park->position());
    GameObject* character = need(TPS, "TPS");
    // A character at (10, 0, 20) brings the vehicle to (15, 1, 20). The vehicle keeps its own
    // rotation.
    if (car && character) car->transform().setPosition(character->transform().position() + kVehicleFromCharacter);
    show(character, false);
    setHunterInput(false);
    show(need(VehicleCanvis, "VehicleCanvis"), true);
    show(need(FPSPanel, "FPSPanel"), false);
    show(need(TPSPanel, "TPSPanel"), false);
}

void WholeGameManager::FPSMode() {
    GameObject* car = need(vehicle, "vehicle");
    // The camera is switched only together with the vehicle, so a repeated call on foot leaves it
    // alone.
    if (car && car->activeSelf()) {
        car->setActive(false);
        show(need(VehicleCam, "VehicleCam"), false);
    }
    // Undoes the parked distances set by the other two modes; without this the hunter would see
    // less than half a metre.
    setFarClips(kHunterView, kHunterWeapon);
    // An inactive character keeps its place, so the hunter appears where the character last was.
    GameObject* hunter = need(FPS, "FPS");
    GameObject* character = need(TPS, "TPS");
    // A character at (10, 0, 20) puts the hunter at (11, 0, 20). The height is copied as it is,
    // with no search for the ground.
    if (hunter && character) hunter->transform().setPosition(character->transform().position() + kHunterFromCharacter);
    setHunterInput(true);
    show(need(VehicleCanvis, "VehicleCanvis"), false);
    show(need(FPSPanel, "FPSPanel"), true);
    show(need(TPSPanel, "TPSPanel"), false);
    show(character, false);
}

void WholeGameManager::TPSMode() {
    GameObject* car = need(vehicle, "vehicle");
    if (car && car->activeSelf()) {
        car->setActive(false);
        show(need(VehicleCam, "VehicleCam"), false);
    }
    // The hunter's view and input go off at once, but its body is moved only later, by NewPlace().
    setFarClips(kParkedView, kParkedWeapon);
    setHunterInput(false);
    show(need(VehicleCanvis, "VehicleCanvis"), false);
    show(need(FPSPanel, "FPSPanel"), false);
    show(need(TPSPanel, "TPSPanel"), true);
    show(need(TPS, "TPS"), true);
    // Every call starts another task, even when third person is already on.
    startTask(NewPlace());
}

// A switch to first person within the wait still ends with the hunter parked: the pending task
// is not cancelled by the later switch.
Task WholeGameManager::NewPlace() {
    // The references are looked up after the wait, so they are read as they stand when the hunter
    // is moved.
    co_await wait(0.1f);
    GameObject* hunter = need(FPS, "FPS");
    Transform* park = need(offPlayer, "offPlayer");
    if (hunter && park) hunter->transform().setPosition(park->position());
}

// ---- placement around a switch ----

void WholeGameManager::ToFPSPos() {
    Transform* spawn = need(FPSSpawn, "FPSSpawn");
    GameObject* character = need(TPS, "TPS");
    if (!spawn || !character) return;
    // Moves the spawn marker to the character; the hunter itself stays where it is.
    spawn->setPosition(character->transform().position());
    spawn->setRotation(character->transform().rotation());
}

void WholeGameManager::ToVehiclePos() {
    GameObject* character = need(TPS, "TPS");
    GameObject* car = need(vehicle, "vehicle");
    if (!character || !car) return;
    // Has to run before FPSMode() when leaving the vehicle, or the hunter would appear where the
    // character was last left.
    character->transform().setPosition(car->transform().position());
    character->transform().setRotation(car->transform().rotation());
}

void WholeGameManager::ToTPSPos() {
    GameObject* character = need(TPS, "TPS");
    GameObject* hunter = need(FPS, "FPS");
    if (!character || !hunter) return;
    // A hunter at (4, 1, 6) puts the character at (6, 1, 8). The character keeps its rotation.
    character->transform().setPosition(hunter->transform().position() + kCharacterFromHunter);
}

// ---- steps ----

void WholeGameManager::setFarClips(float view, float weapon) {
    // Sets the range of one camera object. An unset object has already been reported by need();
    // one without a camera is reported here.
    const auto clip = [&](const Ref<GameObject>& ref, const char* field, float far) {
        GameObject* o = need(ref, field);
        if (!o) return;
        if (Camera* camera = o->getComponent<Camera>()) camera->farClipPlane = far;
        else missing(field, "has no camera");
    };
    clip(FPSCam, "FPSCam", view);
    clip(GunCam, "GunCam", weapon);
}

void WholeGameManager::setHunterInput(bool on) {
    GameObject* hunter = need(FPS, "FPS");
    if (!hunter) return;
    // Only the input component is switched, so the hunter's object and its cameras keep their
    // state.
    if (FPSInputControl* control = hunter->getComponent<FPSInputControl>()) control->setEnabled(on);
    else missing("FPS", "has no input control");
}

void WholeGameManager::show(GameObject* o, bool on) {
    // Null is accepted so that callers can pass the result of need() straight in.
    if (o) o->setActive(on);
}

GameObject* WholeGameManager::need(const Ref<GameObject>& ref, const char* field) {
    GameObject* o = ref.get();
    if (!o) missing(field, "is not set");
    return o;
}

// Same rule as for objects; the type of the reference picks the overload.
Transform* WholeGameManager::need(const Ref<Transform>& ref, const char* field) {
    Transform* t = ref.get();
    if (!t) missing(field, "is not set");
    return t;
}

void WholeGameManager::missing(const char* field, const char* what) {
    // The field name alone is the key, and insert() reports false for one already held. Switches
    // repeat, so without this each one would log the same warning again; a second, different
    // problem on the same field stays silent too.
    if (!m_reported.insert(field).second) return;
    engine().log().engineWarning("{}: mode switcher setting {} {}; that step is skipped", gameObject().name, field, what);
}

}  // namespace hunt
