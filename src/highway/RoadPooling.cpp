/*
 * Makes a fixed chain of road segments endless by moving each one that falls behind the player to
 * the front. Segments are changed only in z and all by the same kChainLength, so their spacing
 * survives.
 */
#include "highway/RoadPooling.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

Ref<RoadPooling> RoadPooling::_Instance;

void RoadPooling::reflect(Reflect<RoadPooling>& r) {
    r.field("player", &RoadPooling::player).field("road", &RoadPooling::road).field("distance", &RoadPooling::distance);
    r.field("pooledCount", &RoadPooling::pooledCount).field("poolableCount", &RoadPooling::poolableCount);
    r.field("pooledObjects", &RoadPooling::pooledObjects);
    r.op("Initializing", &RoadPooling::Initializing);
    r.validate(&RoadPooling::validate);
}

// Searches the scene when no live pool is remembered, and returns null when there is no engine or
// no pool.
RoadPooling* RoadPooling::Instance() {
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<RoadPooling>();
    return _Instance.get();
}

// Only an empty list is refused; empty entries within it pass and are skipped by update().
std::string RoadPooling::validate() const { return road.empty() ? "a road pool needs at least one road segment" : ""; }

void RoadPooling::update() {
    const Transform* p = player.get();
    if (!p) return;  // the spawner has not handed over a vehicle yet
    if (road.empty()) {
        // A chain with no segments has nothing to move; say so once instead of every frame.
        if (!m_warned) engine().log().engineWarning("{}: the road pool has no segments; the road stays put", gameObject().name);
        m_warned = true;
        return;
    }
    const float z = p->position().z;
    for (const Ref<Transform>& ref : road) {
        Transform* segment = ref.get();
        if (!segment) continue;
        Vec3 pos = segment->position();
        // With a distance of 100 and the player at z = 250, a segment at z = 140 is 110 behind and
        // moves to 140 + kChainLength; one at exactly 150 stays. Each segment moves at most once
        // per update, so after a long jump the chain catches up over several frames.
        if (z - pos.z > distance) {
            pos.z += kChainLength;
            segment->setPosition(pos);
        }
    }
}

}  // namespace hunt
