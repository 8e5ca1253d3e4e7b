/*
 * Walks objects over a navmesh by giving each agent a slot in a Detour crowd and copying the
 * slot's movement back to the transform once a frame. place and unplace take and return the slot,
 * and plan writes a route straight into its corridor. updateAgents picks up moves made by game
 * code, passes on changed parameters, steps the crowds, then writes positions and headings.
 * m_layer and m_crowdIndex are set and cleared together; plan and applyParams read both unchecked,
 * so their callers test the index first.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <cmath>
#include <limits>

#include <DetourCommon.h>

#include "platform/nav/nav_internal.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

namespace {

/// How far from the navmesh (half sizes, m) an agent or a destination may be and still be placed on it.
Vec3 placeExtents(const NavMeshAgent& a) { return {a.radius + 1, std::max(2.0f, a.height), a.radius + 1}; }
constexpr Vec3 kDestinationExtents{2, 4, 2};
/// A move of the transform by more than this (m) since the service wrote it is a teleport by game code.
constexpr float kMovedByGame = 1e-3f;
/// A destination this close to the one being followed keeps the path.
constexpr float kSameTarget = 1e-3f;
/// A destination moved less than this is slid along the path's end instead of planned afresh.
constexpr float kSlideTarget = 2.0f;
constexpr float kArrived = 0.05f;
/// m beyond Navigation::detailRange an agent that was near goes on counting as near.
constexpr float kDetailMargin = 5;

}  // namespace

void NavMeshAgent::reflect(Reflect<NavMeshAgent>& r) {
    r.field("speed", &NavMeshAgent::speed).field("angularSpeed", &NavMeshAgent::angularSpeed);
    r.field("acceleration", &NavMeshAgent::acceleration).field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    r.field("radius", &NavMeshAgent::radius).field("height", &NavMeshAgent::height).field("baseOffset", &NavMeshAgent::baseOffset);
    r.field("updatePosition", &NavMeshAgent::updatePosition).field("updateRotation", &NavMeshAgent::updateRotation);
}

void NavMeshStatic::reflect(Reflect<NavMeshStatic>& r) {
    r.field("walkable", &NavMeshStatic::walkable).field("includeChildren", &NavMeshStatic::includeChildren);
}

void registerNavTypes() {
    registerType<NavMeshAgent>("NavMeshAgent");
    registerType<NavMeshStatic>("NavMeshStatic");
}

void NavMeshAgent::onEnable() { core().service<Navigation>().add(*this); }
void NavMeshAgent::onDisable() { core().service<Navigation>().remove(*this); }

// ---------------------------------------------------------------- placement

void setNear(dtCrowdAgentParams& p, float radius, bool near) {
    // For a radius of 0.5 m a near agent minds its surroundings within 4 m and a far one within
    // 0.5 m. The optimisation range, 15 m here, matters only while the flags below switch
    // optimisation on.
    p.collisionQueryRange = near ? radius * 8 : radius;
    p.pathOptimizationRange = radius * 30;
    p.updateFlags = near ? DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                               DT_CROWD_SEPARATION
                         : DT_CROWD_ANTICIPATE_TURNS;
}

// The zeros for obstacleAvoidanceType and queryFilterType pick the slots that configureCrowd
// fills, so the two functions have to change together.
dtCrowdAgentParams crowdParams(float radius, float height, float speed, float acceleration, void* user, bool near) {
    dtCrowdAgentParams p{};
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    p.separationWeight = 1;
    setNear(p, radius, near);
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = user;
    return p;
}

void NavigationImpl::reportOffMesh(NavMeshAgent& a) {
    // One warning per stay off the mesh: place clears the flag when it succeeds and add when the
    // agent registers.
    if (a.m_offMeshReported) return;
    a.m_offMeshReported = true;
    engine.log().engineWarning("{}: NavMeshAgent is not on the navmesh; it stays where it is", a.gameObject().path());
}

// Takes a slot in the crowd of the navmesh cut for a.radius, at the mesh point nearest position.
// The earlier slot is given up first, so a failure leaves the agent off the mesh. The path is
// dropped but m_hasDestination stays, and callers that want the walk to go on must plan again.
bool NavigationImpl::place(NavMeshAgent& a, Vec3 position) {
    unplace(a);
    a.m_triedPlacement = true;
    // Noted before the search, so that after a failure updateAgents tries again only once the
    // object has moved from here.
    a.m_lastTried = position;
    Vec3 onMesh;
    NavLayer* layer = layerFor(a.radius);
    if (!layer || !nearest(*layer, position, placeExtents(a), onMesh)) {
        reportOffMesh(a);
        return false;
    }
    const dtCrowdAgentParams p = crowdParams(a.radius, a.height, a.m_stopped ? 0 : a.speed, a.acceleration, &a, a.m_near);
    int index = layer->crowd->addAgent(&onMesh.x, &p);
    if (index < 0) {
        // The crowd is full: a bigger one takes every agent of this navmesh over.
        const int capacity = layer->crowdCapacity * 2;
        std::vector<NavMeshAgent*> placed;
        for (NavMeshAgent* other : agents)
            if (other->m_layer == layer && other->m_crowdIndex >= 0) placed.push_back(other);
        // The slots must be forgotten before makeCrowd destroys the old crowd; otherwise unplace,
        // the first step of place, would remove agents from the new crowd by their old numbers.
        for (NavMeshAgent* other : placed) {
            other->m_crowdIndex = -1;
            other->m_layer = nullptr;
        }
        makeCrowd(*layer, capacity);
        // The new crowd has twice the room, so these calls don't grow it again. Each agent gets an
        // empty corridor, which is why its destination is planned anew.
        for (NavMeshAgent* other : placed) {
            place(*other, other->transform().position() - Vec3(0, other->baseOffset, 0));
            if (other->m_hasDestination && other->m_crowdIndex >= 0) plan(*other, other->m_destination);
        }
        index = layer->crowd->addAgent(&onMesh.x, &p);
        if (index < 0) {
            reportOffMesh(a);
            return false;
        }
    }
    a.m_layer = layer;
    a.m_crowdIndex = index;
    a.m_appliedSpeed = p.maxSpeed;
    a.m_appliedAcceleration = a.acceleration;
    a.m_appliedRadius = a.radius;
    a.m_appliedHeight = a.height;
    a.m_appliedNear = a.m_near;
    a.m_offMeshReported = false;
    a.m_written = onMesh;
    if (a.updatePosition) a.transform().setPosition(onMesh + Vec3(0, a.baseOffset, 0));
    // Read back from the transform because with updatePosition off the object was not moved, and
    // the record has to hold where it really stands.
    a.m_written = a.transform().position() - Vec3(0, a.baseOffset, 0);
    a.m_hasPath = false;
    return true;
}

void NavigationImpl::unplace(NavMeshAgent& a) {
    if (a.m_crowdIndex >= 0 && a.m_layer && a.m_layer->crowd) a.m_layer->crowd->removeAgent(a.m_crowdIndex);
    a.m_crowdIndex = -1;
    a.m_layer = nullptr;
    a.m_hasPath = false;
}

void NavigationImpl::applyParams(NavMeshAgent& a, bool force) {
    const float speed = a.m_stopped ? 0 : a.speed;
    if (!force && speed == a.m_appliedSpeed && a.acceleration == a.m_appliedAcceleration && a.radius == a.m_appliedRadius &&
        a.height == a.m_appliedHeight && a.m_near == a.m_appliedNear)
        return;
    // Widths share navmeshes in steps of 0.1 m: a change from 0.42 to 0.48 stays on the 0.5 m one
    // and falls through, while 0.5 to 0.55 needs the 0.6 m one. layerFor may build that navmesh
    // right here.
    if (a.radius != a.m_appliedRadius && layerFor(a.radius) != a.m_layer) {
        // Grown or shrunk past its navmesh's width: it moves to the navmesh cut for its new width.
        const bool had = a.m_hasDestination;
        if (place(a, fromDt(a.m_layer->crowd->getAgent(a.m_crowdIndex)->npos)) && had) plan(a, a.m_destination);
        return;
    }
    dtCrowd& crowd = *a.m_layer->crowd;
    // Starting from the stored copy keeps what is not set here, such as userData and
    // separationWeight. The slot stays the same, so the agent keeps its path.
    dtCrowdAgentParams p = crowd.getAgent(a.m_crowdIndex)->params;
    p.maxSpeed = speed;
    p.maxAcceleration = a.acceleration;
    p.radius = a.radius;
    p.height = a.height;
    setNear(p, a.radius, a.m_near);
    crowd.updateAgentParameters(a.m_crowdIndex, &p);
    a.m_appliedNear = a.m_near;
    a.m_appliedSpeed = speed;
    a.m_appliedAcceleration = a.acceleration;
    a.m_appliedRadius = a.radius;
    a.m_appliedHeight = a.height;
}

// ---------------------------------------------------------------- paths

bool NavigationImpl::plan(NavMeshAgent& a, Vec3 target) {
    NavLayer& layer = *a.m_layer;
    dtCrowd& crowd = *layer.crowd;
    dtCrowdAgent* ag = crowd.getEditableAgent(a.m_crowdIndex);
    Vec3 end;
    const dtPolyRef endRef = nearest(layer, target, kDestinationExtents, end);
    // No mesh near the target: the old path goes too, so the agent brakes instead of walking on to
    // the previous destination.
    if (!endRef) {
        a.m_hasPath = false;
        crowd.resetMoveTarget(a.m_crowdIndex);
        return false;
    }
    // Following a path already: same end, or an end that slid a little, keeps it.
    if (a.m_hasPath && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        if (distance(end, a.m_target) < kSameTarget) return true;
        if (distance(end, a.m_target) < kSlideTarget && ag->corridor.getPathCount() > 0 &&
            ag->corridor.moveTargetPosition(&end.x, layer.query.get(), &filter) &&
            distance(fromDt(ag->corridor.getTarget()), end) < kSameTarget) {
            // The crowd's record must match the corridor's end, because Detour asks for a new path
            // when the two differ close to the end. moveTargetPosition can stop at a wall, hence
            // the distance check above.
            ag->targetRef = ag->corridor.getLastPoly();
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            a.m_target = end;
            a.m_partial = false;
            return true;
        }
    }
    const dtPolyRef startRef = ag->corridor.getFirstPoly();
    int n = 0;
    if (!startRef || !findRoute(layer, startRef, endRef, ag->npos, &end.x, n)) {
        a.m_hasPath = false;
        crowd.resetMoveTarget(a.m_crowdIndex);
        return false;
    }
    Vec3 reached = end;
    // When the target can't be reached, findRoute still succeeds with the polygons leading closest
    // to it, so the last polygon tells the two cases apart. The end is then pulled back onto that
    // polygon.
    a.m_partial = path[n - 1] != endRef;
    if (a.m_partial) {
        float p[3];
        layer.query->closestPointOnPoly(path[n - 1], &end.x, p, nullptr);
        reached = fromDt(p);
    }
    // The plan is handed straight to the crowd's corridor: the agent follows it from this frame.
    ag->corridor.reset(startRef, ag->npos);
    ag->corridor.setCorridor(&reached.x, path, n);
    // The state the crowd would reach after a path request of its own: a valid target, no replan
    // due and no queue entry to wait for.
    ag->targetRef = path[n - 1];
    dtVcopy(ag->targetPos, &reached.x);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetPathqRef = DT_PATHQ_INVALID;
    a.m_target = reached;
    a.m_hasPath = true;
    return true;
}

bool NavMeshAgent::setDestination(Vec3 target) {
    // Asked again for the point it is already walking to (a behaviour does so every frame): keep the path.
    if (m_hasPath && m_hasDestination && target == m_destination && m_crowdIndex >= 0) return true;
    m_destination = target;
    m_hasDestination = true;
    NavigationImpl& nav = core().service<Navigation>().impl();
    if (m_crowdIndex < 0) {
        if (m_registered) nav.reportOffMesh(*this);
        return false;
    }
    return nav.plan(*this, target);
}

// With both flags down, neither a growing crowd nor a change of width plans the old destination
// again.
void NavMeshAgent::resetPath() {
    m_hasDestination = false;
    m_hasPath = false;
    if (m_crowdIndex >= 0) m_layer->crowd->resetMoveTarget(m_crowdIndex);
}

// Clears the destination first, so nothing resumes the old walk from the new spot. Where no mesh
// is near, an object with updatePosition on still goes to position, and updateAgents tries to
// place it again once it moves from there.
bool NavMeshAgent::warp(Vec3 position) {
    if (!m_registered) return false;
    NavigationImpl& nav = core().service<Navigation>().impl();
    m_hasDestination = false;
    const bool placed = nav.place(*this, position);
    if (!placed && updatePosition) transform().setPosition(position + Vec3(0, baseOffset, 0));
    return placed;
}

Vec3 NavMeshAgent::velocity() const {
    if (m_crowdIndex < 0) return Vec3(0);
    return fromDt(m_layer->crowd->getAgent(m_crowdIndex)->vel);
}

float NavMeshAgent::remainingDistance() const {
    if (m_crowdIndex < 0 || !m_hasPath) return std::numeric_limits<float>::infinity();
    NavigationImpl& nav = core().service<Navigation>().impl();
    dtCrowdAgent* ag = m_layer->crowd->getEditableAgent(m_crowdIndex);
    // Along the path's corners from where the agent stands, then straight on to the end.
    constexpr int kCorners = 32;
    float verts[kCorners * 3];
    unsigned char flags[kCorners];
    dtPolyRef refs[kCorners];
    // At most 32 corners come back. A path with 40 is measured corner by corner to the 32nd and
    // then straight to m_target, so the result can read short.
    const int n = ag->corridor.findCorners(verts, flags, refs, kCorners, m_layer->query.get(), &nav.filter);
    Vec3 at = fromDt(ag->npos);
    float d = 0;
    bool reachedEnd = false;
    for (int i = 0; i < n; ++i) {
        const Vec3 c = fromDt(&verts[i * 3]);
        d += distance(at, c);
        at = c;
        reachedEnd = flags[i] & DT_STRAIGHTPATH_END;
    }
    if (!reachedEnd) d += distance(at, m_target);
    return d;
}

// ---------------------------------------------------------------- the frame

void Navigation::updateAgents(float dt) {
    NavigationImpl& n = *m;
    if (!n.defaultLayer()) return;
    // Detail by distance from the view: agents out of its range neither avoid each other nor
    // straighten their paths. A margin keeps one at the edge from switching every frame.
    const GameObject* view = n.engine.findWithTag("MainCamera");
    const Vec3 centre = view ? view->transform().position() : Vec3(0);
    // With a detailRange of 40 m, for example, an agent becomes near below 40 m and far again at
    // 45 m; in between it keeps its state. Height is left out of the distance.
    const float nearSq = detailRange * detailRange, farSq = (detailRange + kDetailMargin) * (detailRange + kDetailMargin);
    for (size_t i = 0; i < n.agents.size(); ++i) {
        NavMeshAgent& a = *n.agents[i];
        const Vec3 at = a.transform().position() - Vec3(0, a.baseOffset, 0);
        if (view) {
            const Vec3 d = at - centre;
            const float dsq = d.x * d.x + d.z * d.z;
            a.m_near = a.m_near ? dsq < farSq : dsq < nearSq;
        } else {
            a.m_near = true;
        }
        if (a.m_crowdIndex < 0) {
            // Off the mesh: try again once something moved it.
            if (!a.m_triedPlacement || distance(at, a.m_lastTried) > kMovedByGame) n.place(a, at);
            continue;
        }
        if (a.updatePosition && distance(at, a.m_written) > kMovedByGame) {
            // Moved by game code (or pushed by physics): the agent follows, keeping its destination.
            dtCrowdAgent* ag = a.m_layer->crowd->getEditableAgent(a.m_crowdIndex);
            // A push under 2 m slides the start of the corridor along and keeps the path. A longer
            // one, or a slide that Detour refuses, takes a new slot and a new plan.
            if (distance(at, a.m_written) < kSlideTarget && ag->corridor.getPathCount() > 0 &&
                ag->corridor.movePosition(&at.x, a.m_layer->query.get(), &n.filter)) {
                dtVcopy(ag->npos, ag->corridor.getPos());
                a.m_written = fromDt(ag->npos);
            } else {
                const bool had = a.m_hasDestination;
                const Vec3 dest = a.m_destination;
                if (n.place(a, at) && had) {
                    a.m_hasDestination = true;
                    n.plan(a, dest);
                }
                if (a.m_crowdIndex < 0) continue;
            }
        }
        n.applyParams(a, false);
    }
    // With dt at 0 the crowds stand still, but the loop below still writes positions, so a slide
    // made above shows at once.
    if (dt > 0)
        for (const auto& layer : n.layers)
            if (layer->crowd) layer->crowd->update(dt, nullptr);
    for (size_t i = 0; i < n.agents.size(); ++i) {
        NavMeshAgent& a = *n.agents[i];
        if (a.m_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = a.m_layer->crowd->getAgent(a.m_crowdIndex);
        const Vec3 p = fromDt(ag->npos);
        Transform& t = a.transform();
        if (a.updatePosition) {
            t.setPosition(p + Vec3(0, a.baseOffset, 0));
            a.m_written = p;
        }
        const Vec3 v = fromDt(ag->vel);
        // At 0.1 m/s or less the object keeps its facing, as so slow a velocity gives no steady
        // heading. The turn is capped: 120 degrees/s over a 1/60 s frame allows 2 degrees. The
        // rotation is rebuilt from yaw alone, so pitch and roll are dropped.
        if (a.updateRotation && dt > 0 && v.x * v.x + v.z * v.z > 0.01f) {
            const float heading = std::atan2(v.x, v.z) * kRadToDeg;
            const Vec3 f = t.forward();
            const float yaw = std::atan2(f.x, f.z) * kRadToDeg;
            t.setRotation(angleAxis(moveTowardsAngle(yaw, heading, a.angularSpeed * dt), {0, 1, 0}));
        }
        // The end of the path must be the only corner left. The straight distance to m_target is
        // then the walking distance, so a target just behind a wall does not end the walk early.
        if (a.m_hasPath && ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) && ag->ncorners == 1 &&
            distance(p, a.m_target) <= std::max(a.stoppingDistance, kArrived)) {
            a.m_hasPath = false;  // arrived
            a.m_layer->crowd->resetMoveTarget(a.m_crowdIndex);
        }
    }
}

}  // namespace hunt
