/*
 * Makes one coin per template and then reuses those coins for the whole drive, moving them instead
 * of creating new ones. Initializing() must run after the player and the lane markers are set;
 * until it succeeds, update() does nothing. Both draw a lane from laneX() and a distance from
 * aheadZ(), and the road runs towards +z.
 */
#include "highway/CoinsPooling.h"

#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {
constexpr int kAheadMin = 100;   // m ahead of the player, inclusive
constexpr int kAheadMax = 5000;  // exclusive
constexpr float kBehind = 20;    // m behind the player before a coin comes round again
}  // namespace

Ref<CoinsPooling> CoinsPooling::_Instance;

void CoinsPooling::reflect(Reflect<CoinsPooling>& r) {
    r.field("player", &CoinsPooling::player).field("coins", &CoinsPooling::coins);
    r.field("trafficCarsSpawnLines", &CoinsPooling::trafficCarsSpawnLines);
    r.field("poolableCount", &CoinsPooling::poolableCount).field("pooledObjects", &CoinsPooling::pooledObjects);
    r.field("distance", &CoinsPooling::distance);
    r.op("Initializing", &CoinsPooling::Initializing);
    r.validate(&CoinsPooling::validate);
}

// The reference empties when its pool is destroyed, so the next call searches again; without a
// current engine the result is null.
CoinsPooling* CoinsPooling::Instance() {
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<CoinsPooling>();
    return _Instance.get();
}

// A missing player is no fault here, because the spawner sets it later; usable() checks for it
// when the coins are made.
std::string CoinsPooling::validate() const {
    if (trafficCarsSpawnLines.empty()) return "a coin pool needs at least one lane marker";
    if (coins.empty()) return "a coin pool needs at least one coin template";
    return "";
}

bool CoinsPooling::usable() {
    const char* fault = trafficCarsSpawnLines.empty() ? "no lane markers"
                        : coins.empty()                ? "no coin templates"
                        : !player                      ? "no player"
                                                       : nullptr;
    // The first fault found is the one named, in the order lanes, coins, player. As m_warned is
    // not reset, a different fault on a later call stays silent.
    if (!fault) return true;
    // Dividing the lanes or the coins among nothing would read out of range: the pool stays idle.
    if (!m_warned) engine().log().engineWarning("{}: the coin pool has {}; it stays idle", gameObject().name, fault);
    m_warned = true;
    return false;
}

// Needs at least one lane: with three markers the index is 0, 1 or 2. A marker that no longer
// exists counts as x = 0.
float CoinsPooling::laneX() {
    const int lane = engine().random().range(0, static_cast<int>(trafficCarsSpawnLines.size()));
    const Transform* marker = trafficCarsSpawnLines[static_cast<size_t>(lane)].get();
    return marker ? marker->position().x : 0.0f;
}

// Reads the player without a check, so callers make sure it is set. A player at z = 200 gets coins
// from z = 300 to 5199, in whole metre steps from the player.
float CoinsPooling::aheadZ() { return player->position().z + static_cast<float>(engine().random().range(kAheadMin, kAheadMax)); }

void CoinsPooling::Initializing() {
    if (!usable()) return;
    Engine& e = engine();
    for (const Ref<GameObject>& templ : coins) {
        GameObject* source = templ.get();
        // Empty templates are skipped, so the pool can hold fewer coins than there are templates.
        if (!source) continue;
        GameObject* coin = e.instantiate(*source, source->transform().position(), source->transform().rotation());
        coin->transform().setParent(&transform(), true);
        // Moving the coin onto the pool object first gives it that object's height, which the next
        // line reads before the coin goes to its lane.
        coin->transform().localPosition = Vec3{0, 0, 0};
        const float y = coin->transform().position().y;  // the pool object's height
        const float x = laneX();
        coin->transform().setPosition(Vec3{x, y, aheadZ()});
        pooledObjects.push_back(coin);
    }
    m_initialized = true;
}

void CoinsPooling::update() {
    // m_initialized also stands for "there were lanes", which laneX() relies on, so the lane list
    // must not be emptied afterwards.
    if (!m_initialized || !player) return;
    const Vec3 p = player->position();
    for (const Ref<GameObject>& ref : pooledObjects) {
        GameObject* coin = ref.get();
        if (!coin) continue;
        Transform& t = coin->transform();
        const Vec3 c = t.position();
        // The second test catches coins behind the player that are still within `distance`: with
        // the player at z = 100, a coin at z = 79 is 21 m behind and moves. Active state is not
        // looked at, so a collected coin waits for the same conditions.
        if (glm::distance(c, p) > distance || p.z - c.z > kBehind) {
            const float x = laneX();
            t.setPosition(Vec3{x, c.y, aheadZ()});
            // Switched on only after the move, so a collected coin reappears at its new place and
            // not beside the player.
            if (!coin->activeSelf()) coin->setActive(true);
        }
    }
}

}  // namespace hunt
