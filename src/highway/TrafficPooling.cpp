/*
 * Builds the cars once and then keeps reusing them around the player. Initializing reads the lane
 * x values from the markers, places the cars and finally sets the flag without which update does
 * nothing. After that, update checks the cars every frame and throws those out of range ahead
 * again. The lane values exist twice: pos serves the instance, while the static copy poss serves
 * the static calls made by the car controllers, which therefore find lanes only after Initializing
 * has run.
 */
#include "highway/TrafficPooling.h"

#include <cmath>

#include "highway/TrafficCarController.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
// The upper ends are exclusive in the integer draw: 75 and 350 give 75 to 349.
constexpr int kStartAheadMin = 75, kStartAheadMax = 350;      // m ahead of the player at the start
constexpr int kRecycleAheadMin = 75, kRecycleAheadMax = 500;  // m ahead of the player on a recycle
constexpr int kPartAheadMin = 50, kPartAheadMax = 500;        // m ahead of itself when parting
constexpr float kBehind = 20;                                 // m behind the player before a car comes round

/// Puts the car back on rails: only Z is free. Spin and sideways speed left over from a tumble are
/// dropped with it, or a frozen axis would keep turning at the speed it had.
void constrain(GameObject& car, int constraints) {
    Rigidbody* body = car.getComponent<Rigidbody>();
    if (!body) return;
    body->constraints = constraints;
    body->setAngularVelocity(Vec3{0, 0, 0});
    body->setVelocity(Vec3{0, 0, body->velocity().z});
}
}  // namespace

Ref<TrafficPooling> TrafficPooling::_Instance;
std::vector<float> TrafficPooling::poss;
std::vector<Ref<Transform>> TrafficPooling::staticTrafficCarsSpawnLines;
int TrafficPooling::poolableCount = 5;

const EnumInfo& enumInfoOf(TrafficPooling::DayType) {
    static const EnumInfo e{"DayType", {"day", "night"}};
    return e;
}

void TrafficPooling::reflect(Reflect<TrafficPooling>& r) {
    r.field("_dayType", &TrafficPooling::_dayType).field("player", &TrafficPooling::player);
    r.field("trafficCars", &TrafficPooling::trafficCars).field("trafficCarsSpawnLines", &TrafficPooling::trafficCarsSpawnLines);
    r.field("pos", &TrafficPooling::pos).field("distance", &TrafficPooling::distance);
    r.field("pooledCount", &TrafficPooling::pooledCount).field("pooledObjects", &TrafficPooling::pooledObjects);
    r.op("Initializing", &TrafficPooling::Initializing);
    r.validate(&TrafficPooling::validate);
}

TrafficPooling* TrafficPooling::Instance() {
    // The search repeats on each call until a pool is found; with no current engine the result is
    // null.
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<TrafficPooling>();
    return _Instance.get();
}

// The player is not checked here because the spawner sets it later; usable() covers it.
std::string TrafficPooling::validate() const {
    if (trafficCarsSpawnLines.empty()) return "a traffic pool needs at least one lane marker";
    if (trafficCars.empty()) return "a traffic pool needs at least one traffic car template";
    return "";
}

bool TrafficPooling::usable() {
    // Only the first missing requirement in this order is named, and m_warned limits the log to
    // one line per pool.
    const char* fault = trafficCarsSpawnLines.empty() ? "no lane markers"
                        : trafficCars.empty()          ? "no traffic car templates"
                        : !player                      ? "no player"
                                                       : nullptr;
    if (!fault) return true;
    // Drawing a lane among none would read out of range: the pool stays idle instead.
    if (!m_warned) engine().log().engineWarning("{}: the traffic pool has {}; it stays idle", gameObject().name, fault);
    m_warned = true;
    return false;
}

void TrafficPooling::Initializing() {
    if (!usable()) return;
    Engine& e = engine();
    Random& random = e.random();
    poolableCount = static_cast<int>(trafficCars.size());
    staticTrafficCarsSpawnLines = trafficCarsSpawnLines;
    pos.assign(trafficCarsSpawnLines.size(), 0.0f);
    // An empty marker reference leaves its lane at x = 0, so pos still has one entry per marker.
    for (size_t i = 0; i < trafficCarsSpawnLines.size(); ++i)
        if (const Transform* marker = trafficCarsSpawnLines[i].get()) pos[i] = marker->position().x;
    poss = pos;

    const int lanes = static_cast<int>(trafficCarsSpawnLines.size());
    const float playerZ = player->position().z;
    for (int index = 0; index < poolableCount; ++index) {
        GameObject* source = trafficCars[static_cast<size_t>(index)].get();
        // An empty template yields no car, so pooledObjects can be shorter than poolableCount:
        // five templates with one empty give four cars.
        if (!source) continue;
        GameObject* car = e.instantiate(*source, source->transform().position(), source->transform().rotation());
        Transform& t = car->transform();
        t.setParent(&transform(), true);
        t.localPosition = Vec3{0, t.localPosition.y, 0};
        // The controller reads nightMode in its start to set up the lights, so it is assigned
        // right after creation.
        if (TrafficCarController* c = car->getComponent<TrafficCarController>()) c->nightMode = _dayType == DayType::night;
        pooledObjects.push_back(car);
        // Each car draws its lane and distance independently, so two may overlap; their trigger
        // contact then leads to RePositionObjects.
        const float x = pos[static_cast<size_t>(random.range(0, lanes))];
        t.setPosition(Vec3{x, t.position().y, playerZ + static_cast<float>(random.range(kStartAheadMin, kStartAheadMax))});
        constrain(*car, kLaneConstraints);
    }
    m_initialized = true;
}

void TrafficPooling::update() {
    if (!m_initialized || !player) return;
    Random& random = engine().random();
    const Vec3 p = player->position();
    const int lanes = static_cast<int>(pos.size());
    for (const Ref<GameObject>& ref : pooledObjects) {
        GameObject* car = ref.get();
        if (!car) continue;
        Transform& t = car->transform();
        const Vec3 c = t.position();
        // Both tests are needed: with a radius of 300 and the player at z = 1000, a car at 975 is
        // well inside the radius but 25 m behind, while one at 1400 is ahead but too far. A new
        // place beyond the radius fails the test again on the next frame and is redrawn.
        if (glm::distance(c, p) > distance || p.z - c.z > kBehind) {
            const float x = pos[static_cast<size_t>(random.range(0, lanes))];
            // Landing at least 75 m ahead also passes the 20 m mark at which TrafficCarController
            // lets a hit car drive again.
            t.setPosition(Vec3{x, c.y, p.z + static_cast<float>(random.range(kRecycleAheadMin, kRecycleAheadMax))});
            t.setRotation(kQuatIdentity);
            constrain(*car, kLaneConstraints);
        }
    }
}

void TrafficPooling::returnToLane(GameObject& car) {
    Transform& t = car.transform();
    Vec3 p = t.position();
    float best = p.x;
    for (float lane : poss)
        if (best == p.x || std::abs(p.x - lane) < std::abs(p.x - best)) best = lane;
    p.x = best;
    t.setPosition(p);
    // Runs even when there are no lanes: the car then keeps its x but is still constrained.
    constrain(car, kLaneConstraints);
}

void TrafficPooling::RePositionObjects(GameObject* go) {
    Engine* e = Engine::current();
    if (!go || !e || poss.empty()) return;  // no lanes: nowhere to part to
    Transform& t = go->transform();
    // Unlike returnToLane, this leaves constraints and velocity alone. The shift counts from the
    // car's own z, so a car at 200 lands between 250 and 699.
    t.setRotation(kQuatIdentity);
    const Vec3 c = t.position();
    Random& random = e->random();
    const float x = poss[static_cast<size_t>(random.range(0, static_cast<int>(poss.size())))];
    t.setPosition(Vec3{x, c.y, c.z + static_cast<float>(random.range(kPartAheadMin, kPartAheadMax))});
}

}  // namespace hunt
