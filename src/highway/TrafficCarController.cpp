#include "highway/TrafficCarController.h"

#include <cmath>

#include "highway/TrafficPooling.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
constexpr float kProbeLength = 10;       // m ahead the car looks for something to brake for
constexpr float kSpeedSpread = 10;       // top speed re-drawn within ± this of the template's
constexpr float kRandomizeEvery = 5;     // s
constexpr float kStartPush = 5;          // m/s along the car's forward axis at the start
constexpr float kRecoverAhead = 20;      // m ahead of the player before a hit car drives again
constexpr float kNightBrakeLight = 0.35f;
constexpr float kSignalOn = 3;
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kTrafficLayer = "TrafficCar";
}  // namespace

void TrafficCarController::reflect(Reflect<TrafficCarController>& r) {
    r.field("dist", &TrafficCarController::dist).field("player", &TrafficCarController::player);
    r.field("canControl", &TrafficCarController::canControl).field("engineTorque", &TrafficCarController::engineTorque);
    r.field("speed", &TrafficCarController::speed).field("maximumSpeed", &TrafficCarController::maximumSpeed);
    r.field("defMaximumSpeed", &TrafficCarController::defMaximumSpeed).field("brake", &TrafficCarController::brake);
    r.field("CoM", &TrafficCarController::CoM).field("layer", &TrafficCarController::layer);
    r.field("wc", &TrafficCarController::wc).field("defY", &TrafficCarController::defY);
    r.field("crashed", &TrafficCarController::crashed).field("nightMode", &TrafficCarController::nightMode);
    r.field("brakeLights", &TrafficCarController::brakeLights).field("signalLights", &TrafficCarController::signalLights);
    r.op("RandomizeSpeed", &TrafficCarController::RandomizeSpeed);
    r.op("SignalLights", &TrafficCarController::SignalLights);
}

void TrafficCarController::start() {
    Engine& e = engine();
    player = e.findWithTag(kPlayerTag);
    wc.clear();
    for (WheelCollider* w : gameObject().getComponentsInChildren<WheelCollider>()) wc.emplace_back(w);
    defY = transform().position().y;
    defMaximumSpeed = maximumSpeed;
    Rigidbody* body = getComponent<Rigidbody>();
    if (body && CoM) body->centerOfMass = CoM->localPosition;
    if (body) body->addForce(transform().forward() * kStartPush, ForceMode::VelocityChange);
    invokeRepeating("RandomizeSpeed", kRandomizeEvery, kRandomizeEvery);

    brakeLights.clear();
    signalLights.clear();
    const std::vector<Light*> lights = gameObject().getComponentsInChildren<Light>(true);
    for (Light* l : lights)
        if (l->gameObject().name == "Brake Light") brakeLights.emplace_back(l);
    for (Light* l : lights)
        if (l->gameObject().name == "Signal Light") signalLights.emplace_back(l);

    for (const Ref<Light>& ref : brakeLights) {
        Light* l = ref.get();
        if (!l) continue;
        TrailRenderer* trail = l->gameObject().getComponent<TrailRenderer>();
        if (nightMode) {
            l->setEnabled(true);
            l->intensity = kNightBrakeLight;
            if (trail) trail->setEnabled(true);
        } else if (trail) {
            trail->setEnabled(false);  // by day the lights stay as the template has them
        }
    }
    m_trafficLayer = e.layers().nameToLayer(kTrafficLayer);
}

void TrafficCarController::RandomizeSpeed() {
    maximumSpeed = engine().random().range(defMaximumSpeed - kSpeedSpread, defMaximumSpeed + kSpeedSpread);
}

void TrafficCarController::SignalLights() {
    const float step = engine().time().deltaTime;
    const bool on = static_cast<long long>(std::floor(engine().time().time * 2)) % 2 == 0;
    for (const Ref<Light>& ref : signalLights) {
        Light* l = ref.get();
        if (!l) continue;
        if (canControl) l->intensity = 0;
        else l->intensity = lerp(l->intensity, on ? kSignalOn : 0.0f, 10 * step);
    }
}

void TrafficCarController::setWheels(float motor, float brakeTorque) {
    for (const Ref<WheelCollider>& ref : wc)
        if (WheelCollider* w = ref.get()) {
            w->motorTorque = motor;
            w->brakeTorque = brakeTorque;
        }
}

/// Anything of the probed layers within 10 m ahead, the car itself not counted: a hit on its own
/// body casts on from just past that point (closest-hit casts allocate nothing, unlike a cast for all).
bool TrafficCarController::probeSeesSomething() {
    const Rigidbody* own = getComponent<Rigidbody>();
    const Vec3 dir = transform().forward();
    Vec3 from = transform().position();
    float left = kProbeLength;
    for (int tries = 0; tries < 4 && left > 0; ++tries) {
        RaycastHit hit;
        if (!engine().physics().raycast(from, dir, &hit, left, layer, QueryTriggers::Ignore)) return false;
        if (!own || hit.body != own) return true;
        const float past = hit.distance + 0.01f;
        from += dir * past;
        left -= past;
    }
    return false;
}

void TrafficCarController::fixedUpdate() {
    SignalLights();
    Rigidbody* body = getComponent<Rigidbody>();
    speed = body ? glm::length(body->velocity()) * 3 : 0;

    if (probeSeesSomething()) setWheels(0, brake);
    else if (canControl && speed < maximumSpeed) setWheels(engineTorque, 0);
    else setWheels(0, brake);  // at the top speed it brakes fully, so the speed hovers there

    if (GameObject* p = player.get()) dist = transform().position().z - p->transform().position().z;
    if (dist > kRecoverAhead && !canControl) {
        // The pool has moved the hit car ahead of the player: it drives on.
        transform().setRotation(kQuatIdentity);
        const Vec3 at = transform().position();
        transform().setPosition(Vec3{at.x, defY, at.z});
        crashed = false;
        canControl = true;
        for (const Ref<WheelCollider>& ref : wc)
            if (WheelCollider* w = ref.get()) w->brakeTorque = 0;
        // A car the impact threw far ahead recovers here without the pool's recycle: back on a
        // lane and on rails, or it would drive on off its lane with nothing holding it.
        TrafficPooling::returnToLane(gameObject());
    }
}

void TrafficCarController::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || collision.gameObject->tag() != kPlayerTag) return;
    canControl = false;
    if (Rigidbody* body = getComponent<Rigidbody>()) body->constraints = 0;  // it may tumble now
    crashed = true;
    for (const Ref<WheelCollider>& ref : wc)
        if (WheelCollider* w = ref.get()) w->brakeTorque = brake;
}

void TrafficCarController::onTriggerStay(Collider* other) {
    if (other && m_trafficLayer >= 0 && other->gameObject().layer() == m_trafficLayer)
        TrafficPooling::RePositionObjects(&gameObject());
}

}  // namespace hunt
