#include "platform/packages/vehicle/chopper_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/vehicle/vehicle_hooks.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine_core.h"
#include "platform/store/settings_store.h"

namespace hunt {

namespace {

constexpr float kGravity = 9.81f;
/// 1/s: how quickly the body turns towards the attitude the controls ask for.
constexpr float kAttitudeRate = 4;
/// 1/s: how quickly the horizontal velocity follows the wanted one.
constexpr float kVelocityRate = 1.2f;
/// Of the weight the rotor carries while landed and idle: the skids keep the rest on the ground.
constexpr float kIdleLift = 0.6f;
/// m the altitude ray reaches below the body.
constexpr float kAltitudeProbe = 200;

}  // namespace

void ChopperController::reflect(Reflect<ChopperController>& r) {
    r.field("climbAcceleration", &ChopperController::climbAcceleration);
    r.field("forwardSpeed", &ChopperController::forwardSpeed).field("backwardSpeed", &ChopperController::backwardSpeed);
    r.field("yawSpeed", &ChopperController::yawSpeed);
    r.field("maxPitch", &ChopperController::maxPitch).field("maxRoll", &ChopperController::maxRoll);
    r.field("maxAltitude", &ChopperController::maxAltitude).field("groundClearance", &ChopperController::groundClearance);
    r.field("rotorSound", &ChopperController::rotorSound);
    r.field("rotor", &ChopperController::rotor).field("tailRotor", &ChopperController::tailRotor);
    r.field("canControl", &ChopperController::canControl).field("useAccelerometer", &ChopperController::useAccelerometer);
    r.field("altitude", &ChopperController::altitude).field("landed", &ChopperController::landed);
    r.field("rotorSpeed", &ChopperController::rotorSpeed);
    r.op("DisableController", &ChopperController::DisableController);
    r.op("EnableController", &ChopperController::EnableController);
    r.op("Horn", &ChopperController::Horn);
    r.op("EnableNightMode", &ChopperController::EnableNightMode);
    r.op("EnableAccelerometer", &ChopperController::EnableAccelerometer);
    r.op("DisableAccelerometer", &ChopperController::DisableAccelerometer);
    r.validate(&ChopperController::validate);
}

std::string ChopperController::validate() const {
    if (vehicle::VehicleCheck check = vehicle::vehicleCheck()) return check(gameObject());
    return {};
}

void ChopperController::DisableController() {
    canControl = false;
    m_input = {};
}
void ChopperController::EnableController() { canControl = true; }
void ChopperController::Horn() {}  // a helicopter has no horn; the message is simply heard
void ChopperController::EnableNightMode() {}
void ChopperController::EnableAccelerometer() { useAccelerometer = true; }
void ChopperController::DisableAccelerometer() { useAccelerometer = false; }

void ChopperController::awake() { m_body = gameObject().getComponent<Rigidbody>(); }

void ChopperController::start() {
    if (core().store().getInt(vehicle::kControllerTypeKey) == 1) useAccelerometer = true;
    m_yaw = transform().eulerAngles().y;
    if (AudioSource* s = rotorSound.get()) {
        s->loop = true;
        if (!s->isPlaying()) s->play();
    }
}

void ChopperController::update() {
    m_input = canControl ? readDriveInput(core(), useAccelerometer) : DriveInput{};
    const float dt = core().time().deltaTime;
    const float wanted = canControl ? (landed && m_input.lift <= 0 ? 0.35f : 1.0f) : 0.0f;
    rotorSpeed = moveTowards(rotorSpeed, wanted, dt * 0.5f);
    m_spin = repeat(m_spin + rotorSpeed * 1400 * dt, 360);
    if (Transform* t = rotor.get()) t->localRotation = angleAxis(m_spin, {0, 1, 0});
    if (Transform* t = tailRotor.get()) t->localRotation = angleAxis(m_spin * 1.5f, {1, 0, 0});
    if (AudioSource* s = rotorSound.get()) {
        s->pitch = 0.5f + rotorSpeed * (0.8f + 0.2f * m_input.lift);
        s->volume = 0.2f + 0.6f * rotorSpeed;
    }
}

void ChopperController::fixedUpdate() {
    Rigidbody* body = m_body.get();
    if (!body) return;
    const float dt = core().time().deltaTime;
    const Vec3 pos = transform().position();

    // Height over the ground below the skids. The ray starts at the body's origin, at the foot of
    // the skids, so the hull above it is never in the way.
    RaycastHit ground;
    altitude = core().service<PhysicsWorld>().raycast(pos, {0, -1, 0}, &ground, kAltitudeProbe, kDefaultRaycastLayers,
                                                      QueryTriggers::Ignore)
                   ? ground.distance
                   : kAltitudeProbe;
    landed = altitude <= groundClearance;

    const DriveInput in = canControl ? m_input : DriveInput{};
    const float mass = std::max(0.01f, body->mass);
    const Vec3 v = body->velocity();

    // Collective: hover holds the height (its vertical speed is damped away), throttle climbs,
    // brake sinks. Landed and idle, the rotor carries only part of the weight.
    float lift = kGravity - v.y * 1.5f + in.lift * climbAcceleration;
    if (landed && in.lift <= 0) lift = kGravity * kIdleLift * rotorSpeed;
    if (altitude > maxAltitude && lift > kGravity) lift = kGravity;
    lift *= std::min(1.0f, rotorSpeed / 0.35f);
    body->addForce({0, lift * mass, 0});

    // Heading and travel: steering yaws; forward flight follows the pedals once off the ground.
    if (!landed || in.lift > 0) m_yaw = repeat(m_yaw + in.steer * yawSpeed * dt, 360);
    const float pitchInput = landed ? 0.0f : (in.throttle > 0 ? in.throttle : -in.brake);
    const Quat heading = angleAxis(m_yaw, {0, 1, 0});
    const Vec3 ahead = heading * Vec3(0, 0, 1);
    Vec3 wanted{0, 0, 0};
    if (!landed && !in.handbrake) wanted = ahead * (pitchInput >= 0 ? pitchInput * forwardSpeed : pitchInput * backwardSpeed);
    const Vec3 flat{v.x, 0, v.z};
    if (!landed) body->addForce((wanted - flat) * (kVelocityRate * mass));

    // Attitude: the nose dips with forward flight and the body banks into a turn; the body is
    // turned towards that attitude rather than pushed, which keeps it steady.
    const float pitch = pitchInput * maxPitch;
    const float roll = landed ? 0.0f : -in.steer * maxRoll;
    const Quat target = heading * angleAxis(pitch, {1, 0, 0}) * angleAxis(roll, {0, 0, 1});
    Quat error = target * glm::conjugate(transform().rotation());
    if (error.w < 0) error = -error;
    const float angle = 2 * std::acos(std::clamp(error.w, -1.0f, 1.0f)) * kRadToDeg;
    const float s = std::sqrt(std::max(0.0f, 1 - error.w * error.w));
    const Vec3 axis = s > 1e-4f ? Vec3(error.x, error.y, error.z) / s : Vec3(0, 1, 0);
    const float rate = std::min(kAttitudeRate, 1.0f / std::max(dt, 1e-4f));
    body->setAngularVelocity(axis * (angle * rate));
}

}  // namespace hunt
