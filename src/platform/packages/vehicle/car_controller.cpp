/*
 * Turns pedal and steering input into torques and forces on a rigid body, and derives sound,
 * lights and wheel poses from the result. update() samples the controls into m_input and
 * fixedUpdate() consumes that sample, so a physics step works with the latest frame's input. In
 * return fixedUpdate() sets braking and reversing, which updateSounds() and updateLights() read at
 * the end of update(). awake() must have found the body first; without one fixedUpdate() does
 * nothing. canControl gates both paths: when false, the input counts as zero and the brakes hold.
 */
#include "platform/packages/vehicle/car_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/vehicle/vehicle_hooks.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"
#include "platform/store/settings_store.h"

namespace hunt {

namespace {

// 10 m/s is 36 km/h. Body velocities are in m/s while the speed settings are in km/h.
constexpr float kMsToKmh = 3.6f;
/// Below this speed (km/h) the brake pedal stops pushing the brakes and engages reverse.
constexpr float kReverseBelow = 3;
/// N·m of engine braking on every wheel when no pedal is pressed, so a car left alone comes to rest.
constexpr float kRollingResistance = 60;
/// Share of the brake torque the engine brakes with when no pedal is pressed.
constexpr float kEngineBraking = 0.05f;
/// m/s of sideways slide (or lock-up) at which the skid sound starts, and at which it is full.
constexpr float kSkidFrom = 2.5f;
// Must stay above kSkidFrom, since updateSounds() divides by the difference.
constexpr float kSkidFull = 8;

}  // namespace

void CarController::reflect(Reflect<CarController>& r) {
    r.field("frontWheels", &CarController::frontWheels).field("rearWheels", &CarController::rearWheels);
    r.field("wheelModels", &CarController::wheelModels);
    r.field("driveFront", &CarController::driveFront).field("driveRear", &CarController::driveRear);
    r.field("engineTorque", &CarController::engineTorque).field("torqueCurve", &CarController::torqueCurve);
    r.field("reverseTorque", &CarController::reverseTorque);
    r.field("maxSpeed", &CarController::maxSpeed).field("maxReverseSpeed", &CarController::maxReverseSpeed);
    r.field("brakeTorque", &CarController::brakeTorque).field("handbrakeTorque", &CarController::handbrakeTorque);
    r.field("steerAngle", &CarController::steerAngle).field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle);
    r.field("highSpeedSteerAngleAtSpeed", &CarController::highSpeedSteerAngleAtSpeed);
    r.field("steerSpeed", &CarController::steerSpeed);
    r.field("antiRoll", &CarController::antiRoll).field("downforce", &CarController::downforce);
    r.field("minEngineRPM", &CarController::minEngineRPM).field("maxEngineRPM", &CarController::maxEngineRPM);
    r.field("gears", &CarController::gears);
    r.field("engineSound", &CarController::engineSound).field("skidSound", &CarController::skidSound);
    r.field("hornSound", &CarController::hornSound);
    r.field("brakeLights", &CarController::brakeLights).field("reverseLights", &CarController::reverseLights);
    r.field("brakeLightIntensity", &CarController::brakeLightIntensity);
    r.field("canControl", &CarController::canControl).field("useAccelerometer", &CarController::useAccelerometer);
    r.field("speed", &CarController::speed).field("engineRPM", &CarController::engineRPM);
    r.field("reversing", &CarController::reversing).field("braking", &CarController::braking);
    r.field("nightMode", &CarController::nightMode);
    r.op("DisableController", &CarController::DisableController);
    r.op("EnableController", &CarController::EnableController);
    r.op("Horn", &CarController::Horn);
    r.op("EnableNightMode", &CarController::EnableNightMode);
    r.op("EnableAccelerometer", &CarController::EnableAccelerometer);
    r.op("DisableAccelerometer", &CarController::DisableAccelerometer);
    r.validate(&CarController::validate);
}

// Returns the first fault found, or an empty string when there is none. The game's own check runs
// last, so it sees only cars that passed the tests above it, and it is skipped when none is
// installed.
std::string CarController::validate() const {
    if (frontWheels.empty() && rearWheels.empty()) return "a car needs wheel colliders in frontWheels or rearWheels";
    if (!driveFront && !driveRear) return "a car drives its front wheels, its rear wheels or both";
    if (torqueCurve.empty()) return "torqueCurve needs at least one value";
    if (vehicle::VehicleCheck check = vehicle::vehicleCheck()) return check(gameObject());
    return {};
}

void CarController::DisableController() {
    canControl = false;
    // Cleared here so that input() reports released controls at once rather than after the next
    // update().
    m_input = {};
}
void CarController::EnableController() { canControl = true; }

void CarController::Horn() {
    if (AudioSource* s = hornSound.get()) s->play();
}

void CarController::EnableNightMode() { nightMode = true; }
void CarController::EnableAccelerometer() { useAccelerometer = true; }
void CarController::DisableAccelerometer() { useAccelerometer = false; }

// Interpolates between evenly spaced curve points. With the default six values and a top speed of
// 160, 80 km/h gives f = 2.5, halfway between points 2 and 3: lerp(1, 0.95, 0.5) = 0.975.
float CarController::torqueShare(float kmh) const {
    // The empty test also protects size() - 1 below, which is unsigned and would wrap around.
    if (maxSpeed <= 0 || kmh >= maxSpeed || torqueCurve.empty()) return 0;
    const float f = std::clamp(kmh / maxSpeed, 0.0f, 1.0f) * static_cast<float>(torqueCurve.size() - 1);
    const size_t i = std::min(static_cast<size_t>(f), torqueCurve.size() - 1);
    // On the last point j equals i, so the read stays inside the curve.
    const size_t j = std::min(i + 1, torqueCurve.size() - 1);
    return lerp(torqueCurve[i], torqueCurve[j], f - static_cast<float>(i));
}

// With the defaults, 55 km/h is half of 110, giving 21.5 degrees, midway between 34 and 9. The
// sign of kmh is dropped, so reversing narrows the steering too. A threshold of zero or less
// selects the high-speed angle at once.
float CarController::steerLimit(float kmh) const {
    const float t = highSpeedSteerAngleAtSpeed > 0 ? std::fabs(kmh) / highSpeedSteerAngleAtSpeed : 1;
    return lerp(steerAngle, highSpeedSteerAngle, t);
}

void CarController::awake() { m_body = gameObject().getComponent<Rigidbody>(); }

void CarController::start() {
    // Only a stored 1 changes the field; with another value the configured setting stands.
    if (core().store().getInt(vehicle::kControllerTypeKey) == 1) useAccelerometer = true;
    if (AudioSource* s = engineSound.get()) {
        s->loop = true;
        if (!s->isPlaying()) s->play();
    }
    if (AudioSource* s = skidSound.get()) {
        s->loop = true;
        // Silent until updateSounds() measures a slide.
        s->volume = 0;
    }
    // The skid and the horn start in the middle of a drive: their clips are made ready now, so
    // that starting them then costs nothing.
    AudioSystem& audio = core().service<AudioSystem>();
    for (const Ref<AudioSource>& s : {skidSound, hornSound})
        if (s) audio.prepare(s->clip);
}

void CarController::update() {
    m_input = canControl ? readDriveInput(core(), useAccelerometer) : DriveInput{};
    // Projecting on the forward axis leaves sideways sliding out and makes the result negative
    // when rolling backwards.
    if (Rigidbody* body = m_body.get()) speed = glm::dot(body->velocity(), transform().forward()) * kMsToKmh;
    // The engine note climbs through the gears: each gear spans an equal share of the top speed.
    const float across = maxSpeed > 0 ? std::fabs(speed) / maxSpeed * static_cast<float>(std::max(1, gears)) : 0;
    // The fraction is the position within the current gear. At 80 of 160 km/h with five gears,
    // across is 2.5, so the note sits at 0.5, or 3700 rpm with the defaults. At top speed the
    // fraction would fall back to 0, so it is held at 1.
    const float inGear = across >= static_cast<float>(gears) ? 1.0f : across - std::floor(across);
    const float load = std::max(m_input.throttle, m_input.brake);
    // Pressing a pedal fully lifts the note to at least a quarter of the range, 2300 rpm with the
    // defaults, even at standstill.
    engineRPM = lerp(minEngineRPM, maxEngineRPM, std::max(inGear, load * 0.25f));

    Vec3 pos;
    Quat rot;
    size_t i = 0;
    for (const auto* axle : {&frontWheels, &rearWheels})
        for (const Ref<WheelCollider>& w : *axle) {
            Transform* model = i < wheelModels.size() ? wheelModels[i].get() : nullptr;
            // Advances before the null test, so an empty wheel or model slot doesn't shift the
            // pairing of those after it.
            ++i;
            if (!w || !model) continue;
            w->getWorldPose(pos, rot);
            model->setPosition(pos);
            model->setRotation(rot);
        }
    updateSounds();
    updateLights();
}

void CarController::fixedUpdate() {
    Rigidbody* body = m_body.get();
    if (!body) return;
    const float dt = core().time().deltaTime;
    const Vec3 v = body->velocity();
    const float kmh = glm::dot(v, transform().forward()) * kMsToKmh;
    // canControl is a public field and may be cleared without DisableController(), so the stored
    // input is masked here as well.
    const DriveInput in = canControl ? m_input : DriveInput{};

    // The pedals: throttle drives forwards (and brakes a car rolling backwards); the brake
    // slows a car rolling forwards and, once it has nearly stopped, reverses.
    float drive = 0, brake = 0;
    bool reverse = false;
    if (in.throttle > 0) {
        // Between -3 and 0 km/h throttle already drives, using the curve's standstill value.
        if (kmh < -kReverseBelow) brake = in.throttle;
        else drive = in.throttle * torqueShare(std::max(0.0f, kmh)) * engineTorque;
    }
    if (in.brake > 0) {
        if (kmh > kReverseBelow) {
            // With both pedals down above 3 km/h the car brakes and drives at once; at or below it
            // throttle wins and reverse stays out.
            brake = std::max(brake, in.brake);
        } else if (in.throttle <= 0) {
            reverse = true;
            // Past the reverse limit the drive drops to zero, but reversing stays true while the
            // pedal is held, so the lights stay on.
            drive = -kmh < maxReverseSpeed ? -in.brake * reverseTorque : 0;
        }
    }
    reversing = reverse;
    braking = brake > 0;

    const int drivenCount = (driveFront ? static_cast<int>(frontWheels.size()) : 0) + (driveRear ? static_cast<int>(rearWheels.size()) : 0);
    // The torque is split, not repeated: 2400 * 0.75 at standstill gives 1800, or 900 on each of
    // two driven wheels.
    const float perWheel = drivenCount > 0 ? drive / static_cast<float>(drivenCount) : 0;
    const bool idle = in.throttle <= 0 && in.brake <= 0;
    const float target = std::clamp(in.steer, -1.0f, 1.0f);
    // Smooths the normalised input rather than the angle; at a steerSpeed of 3, centre to full
    // takes a third of a second.
    m_steer = moveTowards(m_steer, target, std::max(0.0f, steerSpeed) * dt);
    const float steer = m_steer * steerLimit(kmh);
    const bool handbrake = in.handbrake || !canControl;
    // Off the pedals the engine holds the car back a little, and at walking pace it brings it to rest.
    const float idleBrake = std::max(kRollingResistance, brakeTorque * (std::fabs(kmh) < 2 * kReverseBelow ? 0.5f : kEngineBraking));

    auto setWheel = [&](WheelCollider& w, bool driven, bool steered, bool rear) {
        w.motorTorque = driven ? perWheel : 0;
        // Contributions add up, so pedal and handbrake together brake a rear wheel harder than
        // either alone.
        float b = brake * brakeTorque + (idle ? idleBrake : 0);
        if (handbrake && rear) b += handbrakeTorque;
        if (!canControl) b = std::max(b, brakeTorque);  // a display copy stays where it was put
        w.brakeTorque = b;
        if (steered) w.steerAngle = steer;
    };
    for (const Ref<WheelCollider>& w : frontWheels)
        if (w) setWheel(*w, driveFront, true, false);
    for (const Ref<WheelCollider>& w : rearWheels)
        if (w) setWheel(*w, driveRear, false, true);

    applyAntiRoll(*body, frontWheels);
    applyAntiRoll(*body, rearWheels);
    // Grows with the square of the full velocity, sideways motion included: 40 m/s at 2.5 presses
    // with 4000 N.
    const float sq = glm::dot(v, v);
    if (downforce > 0 && sq > 0) body->addForce(-transform().up() * (downforce * sq));
}

// The axle's two wheels share their compression: the more compressed side is pushed up less and
// the other side pulled down, which keeps the body level in a turn.
void CarController::applyAntiRoll(Rigidbody& body, const std::vector<Ref<WheelCollider>>& axle) {
    if (axle.size() < 2 || antiRoll <= 0) return;
    WheelCollider* l = axle[0].get();
    WheelCollider* r = axle[1].get();
    if (!l || !r) return;
    auto travel = [](const WheelCollider& w) {
        // Compression as a share of the suspension's travel; a wheel in the air counts as fully
        // extended.
        return w.isGrounded() && w.suspensionDistance > 0 ? w.compression() / w.suspensionDistance : 0.0f;
    };
    // Positive when the left side is more compressed. Shares of 0.6 and 0.4 at 9000 give 1800 N,
    // up on the left and down on the right, which counters the lean.
    const float force = (travel(*l) - travel(*r)) * antiRoll;
    if (force == 0) return;
    const Vec3 up = transform().up();
    if (l->isGrounded()) body.addForceAtPosition(up * force, l->worldCenter());
    if (r->isGrounded()) body.addForceAtPosition(-up * force, r->worldCenter());
}

void CarController::updateSounds() {
    if (AudioSource* s = engineSound.get()) {
        const float f = maxEngineRPM > minEngineRPM ? (engineRPM - minEngineRPM) / (maxEngineRPM - minEngineRPM) : 0;
        // Pitch runs from 0.7 at minEngineRPM to 2.0 at maxEngineRPM.
        s->pitch = 0.7f + 1.3f * std::clamp(f, 0.0f, 1.0f);
        s->volume = 0.35f + 0.45f * std::max(m_input.throttle, m_input.brake);
    }
    AudioSource* skid = skidSound.get();
    if (!skid) return;
    float slide = 0;
    WheelHit hit;
    for (const auto* axle : {&frontWheels, &rearWheels})
        for (const Ref<WheelCollider>& w : *axle)
            if (w && w->getGroundHit(hit))
                slide = std::max({slide, std::fabs(hit.sidewaysSlip), braking || m_input.handbrake ? std::fabs(hit.forwardSlip) : 0.0f});
    // A slide of 5.25 m/s lies halfway between the two thresholds and gives a volume of 0.5.
    const float volume = std::clamp((slide - kSkidFrom) / (kSkidFull - kSkidFrom), 0.0f, 1.0f);
    skid->volume = volume;
    if (volume > 0 && !skid->isPlaying()) skid->play();
    else if (volume <= 0 && skid->isPlaying()) skid->stop();
}

void CarController::updateLights() {
    // At night the tail lights glow dimly and brighten under braking.
    const float rest = nightMode ? brakeLightIntensity * 0.25f : 0;
    for (const Ref<Light>& l : brakeLights)
        if (l) l->intensity = braking ? brakeLightIntensity : rest;
    for (const Ref<Light>& l : reverseLights)
        if (l) l->intensity = reversing ? 1.0f : 0.0f;
}

}  // namespace hunt
