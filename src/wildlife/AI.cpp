/*
 * Runs one NPC as cooperating tasks: Patrol or StandWatch looks and listens through CanSeeTarget
 * about every 0.3 s and hands over to AttackTarget, which chases, turns, waits for Shoot and
 * returns when the target is lost. SpawnNPC starts them once the agent stands on the navmesh. The
 * tasks share target, timeout, speedAmt and attackFinished, which holds back movement during a
 * shot. TravelToPoint and SetSpeed move and animate, and the stepInterval set there also drives
 * footsteps and model yaw. GoToPosition and CommandNPC change this state, and the running task
 * follows it at its next step.
 */
#include "wildlife/AI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/math/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/npc_attack.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/packages/fps/waypoint_group.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/gizmos.h"
#include "platform/runtime/engine.h"
#include "vehicles/CameraControl.h"

namespace hunt {

namespace {
constexpr const char* kNoNavmesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to navmesh.";
constexpr float kFade = 0.3f;
constexpr float kStep = 0.3f;       // s between steps of the guard, patrol and attack tasks
constexpr float kAlertTime = 6;     // s a hit, a heard shot or a lost sighting keeps it searching
constexpr float kHearShot = 2;      // s after a shot starts that it can be heard
constexpr float kDropDeaf = 2.5f;   // s after the player's drop time stamp that shots are not heard
// Cosine of about 117 degrees: a target further round than that from the forward direction counts
// as behind.
constexpr float kBehindDot = -0.45f;
// Lean amount, to either side, above which the lean point may become the target instead of the
// body.
constexpr float kLean = 0.1f;
constexpr float kLeanNear = 2;      // m within which the lean point is not aimed at
constexpr float kPainGap = 0.8f;    // s between two cries of pain
constexpr float kWaitTurn = 0.5f;   // share of the turn to the player a waiting guide makes each step
}  // namespace

void AI::reflect(Reflect<AI>& r) {
    r.field("useStateAnimator", &AI::useStateAnimator)
        .field("objectWithAnims", &AI::objectWithAnims)
        .field("randomSpawnChance", &AI::randomSpawnChance)
        .field("runSpeed", &AI::runSpeed)
        .field("walkSpeed", &AI::walkSpeed)
        .field("walkAnimSpeed", &AI::walkAnimSpeed)
        .field("runAnimSpeed", &AI::runAnimSpeed)
        .field("shootAnimSpeed", &AI::shootAnimSpeed)
        .field("idleYaw", &AI::idleYaw)
        .field("movingYaw", &AI::movingYaw)
        .field("patrolOnce", &AI::patrolOnce)
        .field("pickNextDestDist", &AI::pickNextDestDist)
        .field("shootRange", &AI::shootRange)
        .field("attackRange", &AI::attackRange)
        .field("listenRange", &AI::listenRange)
        .field("shootAngle", &AI::shootAngle)
        .field("delayShootTime", &AI::delayShootTime)
        .field("shotDuration", &AI::shotDuration)
        .field("randShotDelay", &AI::randShotDelay)
        .field("vocalVol", &AI::vocalVol)
        .field("stayFx1", &AI::stayFx1)
        .field("stayFx2", &AI::stayFx2)
        .field("followFx1", &AI::followFx1)
        .field("followFx2", &AI::followFx2)
        .field("jokeFx", &AI::jokeFx)
        .field("jokeFx2", &AI::jokeFx2)
        .field("jokeActivate", &AI::jokeActivate)
        .field("tauntSnds", &AI::tauntSnds)
        .field("alertSnds", &AI::alertSnds)
        .field("cancelAttackTaunt", &AI::cancelAttackTaunt)
        .field("tauntDelay", &AI::tauntDelay)
        .field("tauntChance", &AI::tauntChance)
        .field("tauntVol", &AI::tauntVol)
        .field("alertVol", &AI::alertVol)
        .field("footSteps", &AI::footSteps)
        .field("footStepVol", &AI::footStepVol)
        .field("walkStepTime", &AI::walkStepTime)
        .field("runStepTime", &AI::runStepTime)
        .field("dieFx", &AI::dieFx)
        .field("painSnds", &AI::painSnds)
        .field("painVol", &AI::painVol)
        .field("drawDebugGizmos", &AI::drawDebugGizmos)
        .field("playerObj", &AI::playerObj)
        .field("targetVisible", &AI::targetVisible)
        .field("targetPos", &AI::targetPos)
        .field("targetDistance", &AI::targetDistance)
        .field("sightBlocked", &AI::sightBlocked)
        .field("playerIsBehind", &AI::playerIsBehind)
        .field("pursueTarget", &AI::pursueTarget)
        .field("heardTarget", &AI::heardTarget)
        .field("timeout", &AI::timeout)
        .field("attackRangeAmt", &AI::attackRangeAmt)
        .field("spawnTime", &AI::spawnTime)
        .field("speedAmt", &AI::speedAmt)
        .field("stepInterval", &AI::stepInterval)
        .field("curWayPoint", &AI::curWayPoint)
        .field("countBackwards", &AI::countBackwards)
        .field("startPosition", &AI::startPosition)
        .field("orderedMove", &AI::orderedMove)
        .field("turning", &AI::turning)
        .field("attackFinished", &AI::attackFinished)
        .field("jokeCount", &AI::jokeCount);
    r.op("CanSeeTarget", &AI::CanSeeTarget).op("ChangeFaction", &AI::ChangeFaction);
    r.task("Patrol", &AI::Patrol)
        .task("StandWatch", &AI::StandWatch)
        .task("AttackTarget", &AI::AttackTarget)
        .task("Shoot", &AI::Shoot)
        .task("UpdateModelYaw", &AI::UpdateModelYaw)
        .task("PlayFootSteps", &AI::PlayFootSteps);
}

float AI::now() const { return static_cast<float>(engine().time().time); }

// ================================================================ start and activation

void AI::start() {
    Engine& e = engine();
    // The registry is looked up by object name; without it the NPC still runs, but Patrol and
    // StandWatch skip their search for the closest target.
    NPCMgrObj = e.find(NPCRegistry::kObjectName);
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->getComponent<NPCRegistry>() : nullptr;
    if (NPCRegistry* registry = NPCRegistryComponent.get()) registry->add(*this);
    else
        e.log().engineWarning("{}: AI finds no \"NPC Manager\" with an NPCRegistry; it looks for no enemies beyond what it sees",
                              gameObject().path());
    findPlayer();
    // Until this is set, onEnable only prepares the NPC; afterwards a renewed enabling starts the
    // behaviour itself.
    m_started = true;
    // The chance is the share that stays: with 0.7, a draw of 0.8 removes the NPC and a draw of
    // 0.5 keeps it.
    if (e.random().value() > randomSpawnChance) {
        e.destroy(&gameObject());
        return;
    }
    // The navmesh is built once the scene's objects exist: the first activation's behaviour
    // starts here, before the first frame, rather than while the scene is still loading.
    if (!spawned) {
        // Old tasks are stopped first, so that two behaviour loops never steer the same agent.
        stopAllTasks();
        SpawnNPC();
    }
}

void AI::onEnable() {
    Engine& e = engine();
    myTransform = &transform();
    upVec = Vec3(0, 1, 0);
    startPosition = transform().position();
    // Far enough back that the 6 s alert window is already over at time 0: -16 + 6 = -10.
    attackedTime = -16;
    timeout = 0;
    // Places the last joke two lengths in the past, so jokeIsPlaying is false even at time 0.
    if (jokeFx) jokePlaying = -2 * jokeFx->length;
    collisionState = false;
    // Two separate sources, footsteps first and voice second, so that stopping the voice in Shoot
    // does not cut off a footstep.
    for (int i = 0; i < 2; ++i) {
        AudioSource* s = gameObject().addComponent<AudioSource>();
        if (!s) break;
        s->playOnAwake = false;
        s->spatialBlend = 1;
        s->volume = i == 0 ? footStepVol : vocalVol;
        s->pitch = 1;
        s->dopplerLevel = 0;
        s->bypassEffects = s->bypassListenerEffects = s->bypassReverbZones = true;
        s->maxDistance = 10;
        s->rolloffMode = AudioRolloffMode::Linear;
        (i == 0 ? footstepsFx : vocalFx) = s;
    }
    searchMask = LayerMask{kSearchMask};
    // Without a separate model the NPC's own transform is animated; SpawnNPC then leaves out
    // UpdateModelYaw.
    if (!objectWithAnims) objectWithAnims = &transform();
    GameObject& model = objectWithAnims->gameObject();
    AnimationComponent = nullptr;
    AnimatorComponent = nullptr;
    if (useStateAnimator) {
        AnimatorComponent = model.getComponent<Animator>();
        if (!AnimatorComponent) e.log().engineWarning("{}: AI has no Animator on {}; it moves without animating", gameObject().path(), model.name);
    } else {
        AnimationComponent = model.getComponent<Animation>();
        if (Animation* a = AnimationComponent.get()) {
            a->wrapMode = WrapMode::Loop;
            // The shot plays once, unlike the looping default set above, and Shoot waits for its
            // length.
            if (AnimationState* s = a->state("shoot")) {
                s->wrapMode = WrapMode::Once;
                s->speed = shootAnimSpeed;
            }
            // The three movement clips loop on a layer of their own, -1, while the shoot clip's
            // layer is not changed here.
            for (const char* clip : {"idle", "walk", "run"})
                if (AnimationState* s = a->state(clip)) {
                    s->layer = -1;
                    s->wrapMode = WrapMode::Loop;
                }
            if (AnimationState* s = a->state("walk")) s->speed = walkAnimSpeed;
            if (AnimationState* s = a->state("run")) s->speed = runAnimSpeed;
            a->stop();
        } else {
            e.log().engineWarning("{}: AI has no Animation on {}; it moves without animating", gameObject().path(), model.name);
        }
    }
    findPlayer();
    NPCAttackComponent = getComponent<NPCAttack>();
    CharacterDamageComponent = getComponent<CharacterDamage>();
    agent = getComponent<NavMeshAgent>();
    if (NavMeshAgent* a = agent.get()) {
        // Only a starting value: TravelToPoint sets the agent's speed from speedAmt at each new
        // destination.
        a->speed = runSpeed;
        a->acceleration = 60;
    }
    colliders = gameObject().getComponentsInChildren<Collider>(true);
    attackRangeAmt = attackRange;
    setBool("Idle", true);
    setBool("Walk", false);
    setBool("Run", false);
    anim("idle");
    // Covers an NPC that is switched on again after start has run; the first activation is left to
    // start.
    if (m_started && !spawned) {
        stopAllTasks();
        SpawnNPC();
    }
}

// ================================================================ helpers

void AI::findPlayer() {
    Engine& e = engine();
    // The hunter is the one the main camera follows; a scene without that camera has its
    // FPSPlayer, or at least a walker.
    GameObject* hunter = nullptr;
    if (GameObject* view = e.findWithTag("MainCamera"))
        if (const CameraControl* control = view->getComponent<CameraControl>()) hunter = control->playerObj.get();
    if (!hunter)
        if (FPSPlayer* p = FPSPlayer::find(e)) hunter = &p->gameObject();
    if (!hunter)
        if (FPSWalker* w = e.findFirst<FPSWalker>()) hunter = &w->gameObject();
    // playerObj stays the hunter himself, while playerTransform, set by followPlayerBody, may be
    // another body he currently controls.
    playerObj = hunter;
    m_player = hunter ? hunter->getComponent<FPSPlayer>() : nullptr;
    PlayerWeaponsComponent = e.findFirst<PlayerWeapons>();
    followPlayerBody();
}

// Keeps playerTransform on the body the player now controls and rebuilds what depends on it: the
// walker, the aim height and the solid colliders. It is called at each sight test, so an unchanged
// body returns at once.
void AI::followPlayerBody() {
    const FPSPlayer* player = m_player.get();
    GameObject* body = player ? player->body() : playerObj.get();
    Transform* now = body ? &body->transform() : nullptr;
    if (now == playerTransform.get()) return;
    // Asked before playerTransform and the walker change, because both tests compare the target
    // with the old body; afterwards the answer would be lost.
    const bool afterPlayer = targetIsPlayer() || targetIsLean();
    playerTransform = now;
    FPSWalkerComponent = body ? body->getComponent<FPSWalker>() : nullptr;  // none in a vehicle
    collisionState = false;  // the new body's capsule is passed through afresh
    // Negative means no height was measured, and playerAimHeight then uses the capsule.
    m_bodyAimHeight = -1;
    m_bodyColliders.clear();
    // A body without a capsule (a vehicle) is aimed at the middle of its solid colliders.
    if (body && !body->getComponent<CapsuleCollider>()) {
        bool any = false;
        float lo = 0, hi = 0;
        for (Collider* c : body->getComponentsInChildren<Collider>()) {
            const Bounds b = c->bounds();
            // Triggers and empty boxes are not solid parts and would pull the aim point off the
            // body.
            if (c->isTrigger || b.extents == Vec3(0)) continue;
            m_bodyColliders.emplace_back(c);
            lo = any ? std::min(lo, b.min().y) : b.min().y;
            hi = any ? std::max(hi, b.max().y) : b.max().y;
            any = true;
        }
        // Stored relative to the body's origin: colliders from y = 10.4 to 12 with the origin at
        // 10 give 11.2 - 10 = 1.2.
        if (any) m_bodyAimHeight = (lo + hi) / 2 - now->position().y;
    }
    // retargetPlayer calls this method again, which returns at once because playerTransform
    // already holds the new body.
    if (afterPlayer) retargetPlayer();  // the hunt goes on against what the player now is
}

CapsuleCollider* AI::playerCapsule() const {
    // The present body's capsule; a vehicle has none, so the hunter's stands in for its size.
    if (const Transform* t = playerTransform.get())
        if (CapsuleCollider* c = t->gameObject().getComponent<CapsuleCollider>()) return c;
    GameObject* p = playerObj.get();
    return p ? p->getComponent<CapsuleCollider>() : nullptr;
}

// True just for a player body without a capsule that has solid colliders and is the present
// target; distances then go to its boxes.
bool AI::targetIsBulky() const { return !m_bodyColliders.empty() && targetIsPlayer(); }

// Returns 0 without a target, so callers check the target separately before they trust a short
// distance.
float AI::distanceToTarget() const {
    const Transform* t = target.get();
    if (!t) return 0;
    const Vec3 from = transform().position();
    if (!targetIsBulky()) return distance(from, t->position());
    // A vehicle is reached at its side, not at its middle: the distance on the ground to its box.
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<Collider>& ref : m_bodyColliders) {
        const Collider* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const Bounds b = c->bounds();
        // Zero while the NPC is within the box on that axis. With x 6 from the centre, half width
        // 2 and a gap of 3 in z, the result is sqrt(16 + 9) = 5.
        const float dx = std::max(0.0f, std::abs(from.x - b.center.x) - b.extents.x);
        const float dz = std::max(0.0f, std::abs(from.z - b.center.z) - b.extents.z);
        best = std::min(best, std::sqrt(dx * dx + dz * dz));
    }
    // If none of the stored colliders is active any more, the distance to the body's origin is
    // used.
    return std::isfinite(best) ? best : distance(from, t->position());
}

// For a vehicle the given aim point is ignored and the gap to its side counts, as its middle could
// be out of reach.
float AI::meleeDistance(Vec3 aim) const { return targetIsBulky() ? distanceToTarget() : NpcCharacter::meleeDistance(aim); }

// On foot the aim is a quarter of the capsule height above the origin: 0.5 for a capsule of 2.
float AI::playerAimHeight() const { return m_bodyAimHeight >= 0 ? m_bodyAimHeight : playerCapsuleHeight() * 0.25f; }

// Uses the world scale, and assumes 2 when no capsule is found.
float AI::playerCapsuleHeight() const {
    const CapsuleCollider* c = playerCapsule();
    return c ? c->height * c->transform().lossyScale().y : 2.0f;
}

// Null whenever the current body has no walker, so in a vehicle the lean rules below do not apply.
Transform* AI::leanTransform() const {
    const FPSWalker* w = FPSWalkerComponent.get();
    return w ? w->leanObj.get() : nullptr;
}
Collider* AI::leanCollider() const {
    const Transform* lean = leanTransform();
    return lean ? lean->gameObject().getComponent<Collider>() : nullptr;
}
float AI::leanAmount() const {
    const FPSWalker* w = FPSWalkerComponent.get();
    return w ? w->leanAmt : 0;
}

// The first test matters: without it an empty target would equal an empty playerTransform.
bool AI::targetIsPlayer() const { return target && target.get() == playerTransform.get(); }
bool AI::targetIsLean() const {
    Transform* lean = leanTransform();
    return lean && target.get() == lean;
}
bool AI::targetIsLiveNpc() const {
    NpcCharacter* other = TargetAIComponent.get();
    return other && other->enabled() && target;
}

// Falls back to the world origin without a player, so callers make sure there is one first.
Vec3 AI::playerEyePoint() const {
    const Transform* p = playerTransform.get();
    return p ? p->position() + upVec * playerAimHeight() : Vec3(0, 0, 0);
}

// Measured along the target's own up axis, so the point follows a tilted target.
Vec3 AI::targetEyePoint() const {
    const Transform* t = target.get();
    return t ? t->position() + t->up() * targetEyeHeight : Vec3(0, 0, 0);
}

// The body is brought up to date first, so that target and aim height belong to the same body.
void AI::retargetPlayer() {
    followPlayerBody();
    target = playerTransform;
    targetEyeHeight = playerAimHeight();
}

// The lean point is itself the spot to aim at, hence no height on top.
void AI::retargetLean() {
    target = leanTransform();
    targetEyeHeight = 0;
}

// Does nothing without an Animation, as setBool does without an Animator, so callers can issue
// both and the one in use responds.
void AI::anim(const char* clip) {
    if (Animation* a = AnimationComponent.get()) a->crossFade(clip, kFade);
}

void AI::setBool(const char* name, bool value) {
    if (Animator* a = AnimatorComponent.get()) a->setBool(name, value);
}

// ================================================================ perception

void AI::CanSeeTarget() {
    // The result is left in targetVisible, sightBlocked, heardPlayer and heardTarget, which the
    // behaviour tasks read. The test may also change or clear the target, so a caller must check
    // it again afterwards.
    const float t = now();
    if (t - spawnTime < 1) return;  // just spawned: what it knew stands
    if (!playerObj) findPlayer();
    else followPlayerBody();  // on foot, in third person or at the wheel: the player is what he plays
    // A disabled NPC or an inactive object stops being a target at once, and the test ends for
    // this step.
    if (NpcCharacter* other = TargetAIComponent.get(); (other && !other->enabled()) || (target && !target->gameObject().activeInHierarchy())) {
        TargetAIComponent = nullptr;
        target = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }
    // Faction 1 leaves the player alone until playerAttacked is set; every other faction considers
    // him a target.
    if ((factionNum != 1 || playerAttacked) && playerCapsule()) {
        const float d = distance(eyePoint(), playerEyePoint());
        if (huntPlayer) {
            retargetPlayer();
        } else if (!heardPlayer) {
            FPSWalker* walker = FPSWalkerComponent.get();
            FPSWeapon* weapon = PlayerWeaponsComponent ? PlayerWeaponsComponent->weaponInHand() : nullptr;
            // Shots shortly after the drop time stamp are ignored; a body without a walker has no
            // such stamp and counts as dropped.
            const bool dropped = !walker || t > walker->dropTime + kDropDeaf;
            // A heard shot does not draw the NPC away from another target it is already dealing
            // with.
            const bool targetFree = !target || targetIsPlayer() || targetIsLean();
            if (dropped && d < listenRange && targetFree && weapon) {
                WeaponBehaviorComponent = weapon;
                // The shot must have started less than 2 s ago, so a step every 0.3 s will not
                // miss it.
                if (t - weapon->shootStartTime < kHearShot && !weapon->silentShots) {
                    if (targetIsLean()) {
                        retargetLean();
                        pursueTarget = true;
                    } else {
                        retargetPlayer();
                    }
                    heardPlayer = true;
                    // Hearing gives 6 s of searching without a line of sight. The return leaves
                    // targetVisible as it was, and heardPlayer keeps further shots from being
                    // tested until the attack task clears it.
                    timeout = t + kAlertTime;
                    return;
                }
            }
        }
        // Beyond 2 m an alerted NPC follows the lean point, which can stick out from cover; closer
        // up, or once the lean is below 0.1, it aims at the body again.
        if (d < attackRangeAmt) {
            const float lean = std::abs(leanAmount());
            if (d > kLeanNear && lean > kLean && targetIsPlayer() && leanTransform() && (attackedTime + kAlertTime > t || heardPlayer))
                retargetLean();
            if ((d < kLeanNear || lean < kLean) && targetIsLean()) retargetPlayer();
        }
    }
    // What is left is either no target or one that is neither the player nor an enabled NPC, and
    // such a target is not seen.
    if (!(targetIsPlayer() || targetIsLean() || targetIsLiveNpc())) {
        targetVisible = false;
        return;
    }
    const Vec3 eye = eyePoint();
    const Vec3 to = targetEyePoint();
    targetPos = to;
    targetDistance = distance(to, eye);
    targetDirection = normalized(to - eye);
    // Checked before the ray cast, so a target out of range costs no physics query.
    if (targetDistance > attackRangeAmt) {
        targetVisible = false;
        sightBlocked = true;
        return;
    }
    engine().physics().raycastAll(eye, targetDirection, hits, targetDistance, searchMask);
    sightBlocked = false;
    // Only an unsuspecting NPC can be approached from behind: no running timeout, no hit within 6
    // s, no shot heard, and a player who is not sprinting.
    if (!huntPlayer && timeout < t && attackedTime + kAlertTime < t && targetIsPlayer() && !heardPlayer &&
        !(FPSWalkerComponent && FPSWalkerComponent->sprinting)) {
        if (dot(targetDirection, transform().forward()) < kBehindDot) {
            playerIsBehind = true;
            sightBlocked = true;
            targetVisible = false;
            return;
        }
    }
    playerIsBehind = false;
    const Transform& self = transform();
    const Transform& aim = *target;
    const Collider* capsule = playerCapsule();
    const Collider* leanCol = leanCollider();
    for (const RaycastHit& h : hits) {
        const Transform& hitT = h.collider->transform();
        // Any part below the target's transform counts as reaching it, and the NPC's own colliders
        // are passed over. With no hits at all the view is clear.
        const bool onTarget = hitT.isChildOf(aim);
        const bool onSelf = hitT.isChildOf(self);
        if (!onTarget && !onSelf) {
            sightBlocked = true;
            break;
        }
        // For a faction 1 NPC that the player has not attacked, his capsule or lean collider
        // counts as an obstacle even when it belongs to the target.
        if (factionNum == 1 && !playerAttacked && (h.collider == capsule || (leanCol && h.collider == leanCol))) {
            sightBlocked = true;
            break;
        }
        if (onTarget) {
            attackHit = h;
            break;
        }
    }
    if (!sightBlocked) {
        targetVisible = true;
        // Set when it is the lean point that was seen; the attack and turn tasks then track that
        // point instead of the body.
        pursueTarget = targetIsLean();
        return;
    }
    // Shoot puts attackTime 2 s ahead, so an NPC that has just fired can be heard through cover
    // within listenRange.
    if (NpcCharacter* other = TargetAIComponent.get(); other && !huntPlayer && other->attackTime > t &&
                                                       distance(self.position(), aim.position()) < listenRange) {
        heardTarget = true;
        timeout = t + kAlertTime;
    }
    targetVisible = false;
}

// The argument is not used: the way leads to the target's present position. A shot in progress
// blocks it, and a hunting NPC is sent on its way by AttackTarget itself.
void AI::SearchTarget(Vec3 /*position*/) {
    if (!attackFinished) return;
    if (!(targetIsPlayer() || targetIsLean() || (TargetAIComponent && TargetAIComponent->enabled()))) {
        // Nothing is left to search for, so the alert ends now instead of running out its 6 s.
        damaged = false;
        timeout = 0;
        return;
    }
    if (huntPlayer) return;
    speedAmt = runSpeed;
    if (Transform* t = target.get()) TravelToPoint(t->position());
}

// ================================================================ movement and animation

void AI::SpawnNPC() {
    Engine& e = engine();
    NavMeshAgent* a = agent.get();
    // Without an agent, or off the navmesh, no task is started and the NPC stands still.
    if (!a) {
        e.log().engineWarning("{}: AI has no NavMeshAgent on its object; it stays inert", gameObject().path());
        return;
    }
    if (!a->isOnNavMesh()) {
        e.log().info(kNoNavmesh);
        return;
    }
    spawnTime = now();
    startTask(PlayFootSteps());
    // The model is turned only when it is a separate object; writing its yaw to the NPC's own
    // transform would fight with the agent and the turn task.
    if (objectWithAnims && objectWithAnims.get() != &transform()) startTask(UpdateModelYaw());
    if (huntPlayer) {
        // Moves a hunter out of faction 1, whose members CanSeeTarget keeps from going after the
        // player.
        factionNum = 2;
        retargetPlayer();
        lastVisibleTargetPosition = playerTransform ? playerTransform->position() + playerTransform->up() * targetEyeHeight
                                                    : lastVisibleTargetPosition;
        attackRange = 2048;
        startAttack();
        speedAmt = runSpeed;
        if (playerTransform) TravelToPoint(playerTransform->position());
        return;
    }
    WaypointGroup* group = waypointGroup.get();
    // firstWaypoint counts from 1 and the group from 0, so 1 means at(0).
    Transform* first = group ? group->at(firstWaypoint - 1) : nullptr;
    if (standWatch || !first) {
        if (!standWatch)
            e.log().engineWarning("{}: AI has no waypoint {} to patrol; it guards where it stands", gameObject().path(), firstWaypoint);
        TravelToPoint(startPosition);
        startTask(StandWatch());
        return;
    }
    curWayPoint = first;
    speedAmt = runSpeed;
    // The first waypoint also becomes the place to return to.
    startPosition = first->position();
    TravelToPoint(startPosition);
    startTask(Patrol());
}

// Chooses animation and step interval from the speed, but only while the agent has a path; without
// one the NPC idles whatever the speed. A speed equal to walkSpeed walks, anything above it runs.
void AI::SetSpeed(float speed) {
    NavMeshAgent* a = agent.get();
    const bool path = a && a->hasPath();
    if (speed > walkSpeed && path) {
        setBool("Attacking", false);
        setBool("Run", true);
        setBool("Walk", false);
        setBool("Idle", false);
        anim("run");
        stepInterval = runStepTime;
    } else if (speed > 0 && path) {
        setBool("Attacking", false);
        setBool("Walk", true);
        setBool("Idle", false);
        setBool("Run", false);
        anim("walk");
        stepInterval = walkStepTime;
    } else {
        // The Animator goes back to Idle only when the shot is over and its 2 s have passed, so
        // the attack pose is not cut short.
        if (attackFinished && attackTime < now()) {
            setBool("Idle", true);
            setBool("Attacking", false);
        } else {
            setBool("Idle", false);
        }
        setBool("Walk", false);
        setBool("Run", false);
        anim("idle");
        // Negative means standing: PlayFootSteps stays silent and UpdateModelYaw turns to idleYaw.
        stepInterval = -1;
    }
}

// A one-time pulse: the first call raises animInit, the next lowers it, and later calls keep it
// down. While it is up, StandWatch and AttackTarget wait 0 instead of 0.3 s, so the first movement
// is followed up quickly.
void AI::InitializeAnim() {
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

// Callers set speedAmt first, as both agent and animation take their speed from it. The call is
// ignored during a shot, and the destination comes before SetSpeed because that looks for a path.
void AI::TravelToPoint(Vec3 position) {
    if (!attackFinished) return;
    if (NavMeshAgent* a = agent.get()) {
        a->setDestination(position);
        a->resume();
        a->speed = speedAmt;
    }
    SetSpeed(speedAmt);
}

// Walks the route to and fro. With four points the order is 0, 1, 2, 3, 2, 1, 0, 1, where
// countBackwards flips at each end. A group of one must not get here; Patrol treats it as arrived.
Transform* AI::PickNextWaypoint(Transform* /*currentWaypoint*/, int n) {
    WaypointGroup* group = waypointGroup.get();
    if (!group) return nullptr;
    if (countBackwards) {
        if (n != 0) return group->at(n - 1);
        countBackwards = false;
        return group->at(1);
    }
    if (n < group->count() - 1) return group->at(n + 1);
    countBackwards = true;
    return group->at(n - 1);
}

// A hit widens the range sixfold for 6 s, say from 20 to 120, so that a distant shooter can be
// found.
void AI::rangeUpdate() { attackRangeAmt = attackedTime + kAlertTime > now() ? attackRange * 6 : attackRange; }

void AI::ignorePlayerOnce() {
    GameObject* p = playerObj.get();
    CapsuleCollider* capsule = playerCapsule();
    // Tried at each step until it succeeds once for the present body; followPlayerBody clears
    // collisionState when the body changes.
    if (!p || !p->activeInHierarchy() || collisionState || !capsule) return;
    PhysicsWorld& physics = engine().physics();
    for (Collider* c : colliders) physics.ignoreCollision(*c, *capsule);
    collisionState = true;
}

// Stops the agent before SetSpeed, and sets the flags directly as well, since they may not wait
// for the next movement.
void AI::stand() {
    speedAmt = 0;
    if (NavMeshAgent* a = agent.get()) a->stop();
    SetSpeed(0);
    if (AnimatorComponent) {
        if (attackFinished && attackTime < now()) setBool("Idle", true);
        setBool("Walk", false);
        setBool("Run", false);
    }
    anim("idle");
}

void AI::followThePlayer(bool initAnim) {
    const Transform* p = playerTransform.get();
    if (!p) return;
    const float d = distance(p->position(), transform().position());
    if (d <= pickNextDestDist) {
        stand();
        return;
    }
    // With pickNextDestDist 3 it stands up to 3, runs beyond 6 and walks between. After running it
    // keeps its speed for 2 s, so it does not flicker between gaits near the limit.
    if (d > 2 * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now();
    } else if (lastRunTime + 2 < now()) {
        speedAmt = walkSpeed;
    }
    if (initAnim) InitializeAnim();
    TravelToPoint(p->position());
}

void AI::waitForThePlayer() {
    stand();
    // A part of the turn each step, in place: a waiting guide starts no task (and allocates nothing).
    const Transform* p = playerTransform.get();
    if (!p || turning) return;
    const Vec3 dir = p->position() - transform().position();
    if (dir.x == 0 || dir.z == 0) return;
    // Half of the remaining turn each step: 80 degrees off becomes 40, then 20, then 10.
    const Quat turned = slerp(transform().rotation(), lookRotation(Vec3(dir.x, 0, dir.z)), kWaitTurn);
    // Only the yaw is kept, so the NPC stays upright.
    transform().setRotation(eulerToQuat(Vec3(0, quatToEuler(turned).y, 0)));
}

// Returns the handle so that Patrol and StandWatch can wait for the attack to end; SpawnNPC lets
// it run by itself.
TaskHandle AI::startAttack() { return startTask(AttackTarget()); }

void AI::startTurn(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    stopTask(m_rotateTask);
    // A stopped task does not reach its own last lines, so the flag is cleared here.
    turning = false;
    m_rotateTask = startTask(RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

// ================================================================ behaviour tasks

Task AI::Patrol() {
    // One round every 0.3 s. The task changes to guarding by starting StandWatch and ending
    // itself, so one of the two runs at a time.
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        WaypointGroup* group = waypointGroup.get();
        Transform* way = curWayPoint.get();
        if (!way || !group) {
            startTask(StandWatch());
            co_return;
        }
        const Vec3 w = way->position();
        const float d = distance(w, transform().position());
        const int n = group->indexOf(way);
        bool arrive = false;
        // The last waypoint ends a one-way route; otherwise reaching a point only picks the next
        // one.
        if ((patrolOnce || leadPlayer) && n == group->count() - 1) {  // a guide's route ends where it leads
            if (d < pickNextDestDist) arrive = true;
        } else if (d < pickNextDestDist) {
            if (group->count() == 1) arrive = true;
            else {
                curWayPoint = PickNextWaypoint(way, n);
                if (spawned) walkOnPatrol = true;
            }
        }
        if (arrive) {
            speedAmt = 0;
            // StandWatch guards startPosition, so the point reached has to be stored before that
            // task starts.
            startPosition = w;
            startTask(StandWatch());
            co_return;
        }
        // The range comes first because CanSeeTarget measures against it.
        rangeUpdate();
        ignorePlayerOnce();
        CanSeeTarget();
        if ((target && targetVisible) || heardPlayer || heardTarget) {
            // Patrolling pauses until the attack ends, so the two tasks do not send the agent to
            // different places.
            co_await waitFor(startAttack());
            co_await wait(kStep);
            continue;
        }
        if (NPCRegistry* registry = NPCRegistryComponent.get())
            registry->FindClosestTarget(&gameObject(), this, transform().position(), attackRangeAmt, factionNum);
        // No steps until 2 s after the last shot, the time Shoot stores in attackTime.
        if (attackTime < now()) {
            // An ordered move goes first: the NPC runs to startPosition and guards there.
            // Following comes next, then a guide's waiting, and plain patrol is the rest.
            if (orderedMove && !followPlayer) {
                if (distance(startPosition, transform().position()) > pickNextDestDist) {
                    speedAmt = runSpeed;
                    TravelToPoint(startPosition);
                } else {
                    stand();
                    startTask(StandWatch());
                    co_return;
                }
            } else if (!orderedMove && followPlayer) {
                followThePlayer(false);
            } else if (leadPlayer && !followed) {
                waitForThePlayer();
            } else {
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(w);
            }
        }
        co_await wait(kStep);
    }
}

Task AI::StandWatch() {
    // Guards startPosition: it returns there when further away than pickNextDestDist, and
    // otherwise stands. Following the player takes over unless a move was ordered.
    for (;;) {
        if (huntPlayer) {
            SpawnNPC();
            co_return;
        }
        rangeUpdate();
        ignorePlayerOnce();
        CanSeeTarget();
        if ((target && targetVisible) || heardPlayer || heardTarget) {
            co_await waitFor(startAttack());
        } else if (NPCRegistry* registry = NPCRegistryComponent.get()) {
            registry->FindClosestTarget(&gameObject(), this, transform().position(), attackRangeAmt, factionNum);
        }
        if (attackTime < now()) {
            if (!followPlayer || orderedMove) {
                if (distance(startPosition, transform().position()) > pickNextDestDist) {
                    // An ordered move is run, while the way back to the post is walked.
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                    InitializeAnim();
                    TravelToPoint(startPosition);
                } else {
                    stand();
                }
            } else {
                followThePlayer(true);
            }
        }
        co_await wait(animInit ? 0.0f : kStep);
    }
}

Task AI::AttackTarget() {
    // Each round checks the target, speaks, moves, looks and perhaps shoots. The task ends when
    // the target is gone, out of range or not found in time, and the waiting task then goes on.
    for (;;) {
        // Holds attacks back while the level is less than a second old.
        if (engine().time().timeSinceLevelLoad < 1) co_await wait(1);
        if (!target || (TargetAIComponent && !TargetAIComponent->enabled() && !huntPlayer)) {
            heardPlayer = heardTarget = damaged = false;
            TargetAIComponent = nullptr;
            timeout = 0;
            co_return;
        }
        Random& rnd = engine().random();
        // Random taunts come only after the alert cry, if there is one, and at least tauntDelay
        // after the last voice sound.
        if (lastTauntTime + tauntDelay < now() && rnd.value() < tauntChance && (alertTaunt || alertSnds.empty()) && !tauntSnds.empty())
            playVoice(tauntSnds, tauntVol);
        // One alert per encounter: the flag is cleared when the search below times out.
        if (!alertTaunt && !alertSnds.empty()) {
            playVoice(alertSnds, alertVol);
            alertTaunt = true;
        }
        // Taken before the sight test, so the range checks of this round use the distance from its
        // start.
        const float dist = distanceToTarget();
        if (huntPlayer) {
            InitializeAnim();
            target = playerTransform;
            speedAmt = runSpeed;
            if (playerTransform) TravelToPoint(playerTransform->position());
        } else {
            if (heardPlayer && (targetIsPlayer() || targetIsLean())) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(Vec3(0, 0, 0));
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(Vec3(0, 0, 0));
            }
            // A hunting NPC skips this test and keeps after the player at any distance.
            if (dist > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                co_return;
            }
        }
        if (!target) co_return;
        Transform* lean = leanTransform();
        // Remembered before the sight test, as the point to turn to and measure the angle against.
        lastVisibleTargetPosition = pursueTarget && lean ? lean->position() : targetEyePoint();
        CanSeeTarget();
        if (!target) continue;  // lost in the sight test: the next round ends the attack
        bool shot = false;
        if (targetVisible) {
            // Each sighting restarts the 6 s, so the search begins only when the target has been
            // out of sight.
            timeout = now() + kAlertTime;
            if (dist > shootRange) {
                if (!huntPlayer) SearchTarget(Vec3(0, 0, 0));
            } else {
                if (!turning) startTurn(lastVisibleTargetPosition, 20, 2, true);
                speedAmt = 0;
                SetSpeed(0);
                if (NavMeshAgent* a = agent.get()) a->speed = 0;
            }
            InitializeAnim();
            // Set back to running for the next TravelToPoint; the agent itself keeps the speed 0
            // given above until then.
            speedAmt = runSpeed;
            const Vec3 eye = transform().position() + transform().up() * eyeHeight;
            Vec3 flat = lastVisibleTargetPosition - eye;
            // The height is dropped so that a target above or below is judged by its direction on
            // the ground alone.
            flat.y = 0;
            const float angle = vecAngle(flat, transform().forward());
            if (dist < shootRange && angle < shootAngle) {
                if (attackFinished) {
                    // The round waits for the whole shot, so the next shot cannot start before
                    // this one is over.
                    co_await waitFor(startTask(Shoot()));
                    shot = true;
                } else {
                    speedAmt = 0;
                    SetSpeed(0);
                    if (NavMeshAgent* a = agent.get()) a->stop();
                }
            }
        }
        if (!shot && !targetVisible && !huntPlayer && attackFinished) {
            // While time is left the NPC runs to where its target is now; after that it forgets
            // the target and returns to its post or route.
            if (timeout <= now()) {
                heardTarget = heardPlayer = alertTaunt = false;
                speedAmt = 0;
                SetSpeed(0);
                if (NavMeshAgent* a = agent.get()) a->stop();
                target = nullptr;
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget(Vec3(0, 0, 0));
        }
        co_await wait(animInit ? 0.0f : kStep);
    }
}

Task AI::Shoot() {
    // While this is false, TravelToPoint and SearchTarget return at once, which keeps the NPC in
    // place for the whole shot.
    attackFinished = false;
    if (AnimatorComponent) {
        setBool("Idle", false);
        setBool("Walk", false);
        setBool("Run", false);
        setBool("Attacking", true);
    } else {
        anim("shoot");
    }
    speedAmt = 0;
    SetSpeed(0);
    if (NavMeshAgent* a = agent.get()) a->stop();
    // Gives the animation time to reach the moment of firing before the attack is carried out.
    co_await wait(delayShootTime);
    if (NPCAttack* attack = NPCAttackComponent.get()) attack->Fire();
    if (cancelAttackTaunt)
        if (AudioSource* v = vocalFx.get()) v->stop();
    // These 2 s hold back guarding and patrol moves, and let other NPCs that have this one as
    // target hear it.
    attackTime = now() + 2;
    Random& rnd = engine().random();
    if (AnimatorComponent) {
        co_await wait(delayShootTime + rnd.range(shotDuration, shotDuration + 0.75f));
    } else {
        const AnimationState* s = AnimationComponent ? AnimationComponent->state("shoot") : nullptr;
        const float clip = s ? s->length() : 0;
        // With a clip of 0.8 s, a delay of 0.2, shotDuration 0.5 and randShotDelay 0.5, the pause
        // is between 1.5 and 2 s.
        co_await wait(clip + delayShootTime + rnd.range(shotDuration, shotDuration + randShotDelay));
    }
    attackFinished = true;
    setBool("Attacking", false);
}

Task AI::RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    const float started = now();
    SetSpeed(0);
    if (NavMeshAgent* a = agent.get()) a->stop();
    // Ends after turnTimer seconds or when GoToPosition sets cancelRotate; how far the turn got
    // does not matter.
    while (now() < started + turnTimer && !cancelRotate) {
        turning = true;
        Vec3 goal = position;
        if (Transform* lean = leanTransform(); pursueTarget && lean) {
            position = lean->position();
            goal = lastVisibleTargetPosition;
        } else {
            // When attacking, the goal follows a moving target; otherwise it stays the position
            // passed in.
            if (target && attacking && (targetIsPlayer() || (TargetAIComponent && TargetAIComponent->enabled())))
                goal = targetEyePoint();
            lastVisibleTargetPosition = goal;
        }
        const Vec3 dir = goal - transform().position();
        if (dir.x == 0 || dir.z == 0) break;
        const Quat want = lookRotation(Vec3(dir.x, 0, dir.z));
        // A share of the remaining turn per frame: speed 20 at 0.02 s per frame turns 0.4 of it,
        // so the turn slows towards the end.
        const Quat turned = slerp(transform().rotation(), want, rotationSpeed * engine().time().deltaTime);
        transform().setRotation(eulerToQuat(Vec3(0, quatToEuler(turned).y, 0)));
        co_await nextFrame();
    }
    // Cleared at the end so that an old cancel does not stop the next turn.
    cancelRotate = false;
    turning = false;
}

Task AI::UpdateModelYaw() {
    for (;;) {
        const float goal = stepInterval > 0 ? movingYaw : idleYaw;
        const float step = 180 * engine().time().deltaTime;
        // Turns 180 degrees per second, so 90 take half a second; within one step of the goal it
        // lands exactly there instead of swinging past.
        yawAmt = std::abs(goal - yawAmt) <= step ? goal : yawAmt + (goal > yawAmt ? step : -step);
        if (Transform* model = objectWithAnims.get()) model->localRotation = eulerToQuat(Vec3(0, yawAmt, 0));
        co_await nextFrame();
    }
}

Task AI::PlayFootSteps() {
    for (;;) {
        if (!footSteps.empty() && stepInterval > 0)
            if (AudioSource* s = footstepsFx.get()) {
                s->pitch = 1;
                s->volume = footStepVol;
                AudioClip* clip = footSteps[engine().random().range(0, static_cast<int>(footSteps.size()))];
                if (clip) s->playOneShot(clip);
            }
        // The same interval that SetSpeed chose for the gait sets the rhythm, so running steps
        // follow at runStepTime.
        co_await wait(stepInterval);
    }
}

// ================================================================ voices and commands

void AI::playVoice(const std::vector<AudioClip*>& clips, float volume) {
    AudioSource* v = vocalFx.get();
    if (!v || clips.empty()) return;
    Random& r = engine().random();
    v->volume = volume;
    // A slight random change of pitch makes repeated clips sound less alike.
    v->pitch = r.range(0.94f, 1.0f);
    v->spatialBlend = 1;
    v->clip = clips[r.range(0, static_cast<int>(clips.size()))];
    v->playOneShot(v->clip);
    // Every sound played here counts, so an alert or a cry of pain also puts off the next taunt.
    lastTauntTime = now();
}

void AI::hurt() {
    // A burst of hits gives one cry, not one each.
    if (painSnds.empty() || now() < painTime + kPainGap) return;
    painTime = now();
    playVoice(painSnds, painVol);
}

// Unlike playVoice it leaves the volume and the taunt timer alone; a missing clip is simply not
// played.
void AI::say(AudioClip* clip) {
    AudioSource* v = vocalFx.get();
    if (!v || !clip) return;
    v->clip = clip;
    v->pitch = engine().random().range(0.94f, 1.0f);
    v->spatialBlend = 1;
    v->playOneShot(clip);
}

void AI::playLine(AudioClip* first, AudioClip* second) {
    if ((!first && !second) || jokeIsPlaying()) return;
    say(engine().random().value() > 0.5f ? first : second);  // a pick of the missing clip says nothing
}

// Measured by the length of jokeFx; while it is true, playLine adds no follow or stay line over
// the joke.
bool AI::jokeIsPlaying() const { return jokeFx && now() < jokePlaying + jokeFx->length; }

void AI::CommandNPC() {
    const float t = now();
    // Follow and stay alternate, at most once per half second, and only for faction 1 NPCs that
    // allow it.
    if (factionNum == 1 && followOnUse && t > commandedTime + 0.5f) {
        // Clears an earlier GoToPosition, whose cancel would end the turn to the player at once
        // and whose order would outrank following.
        cancelRotate = false;
        orderedMove = false;
        commandedTime = t;
        if (attackFinished && !turning && playerTransform) {
            stopTask(m_rotateTask);
            m_rotateTask = startTask(RotateTowards(playerTransform->position(), 10, 2, false));
        }
        if (followPlayer) {
            playLine(stayFx1, stayFx2);
            // Told to stay, it guards the spot where it stands now.
            startPosition = transform().position();
            followPlayer = false;
        } else {
            playLine(followFx1, followFx2);
            followPlayer = true;
        }
    }
    if (jokeFx && factionNum == 1 && followOnUse) {
        if (jokeCount == 0) talkedTime = t;
        // Counts presses less than 0.5 s apart. With jokeActivate 3 the fourth quick press tells
        // the joke; a late press sets the count back to 0.
        if (t < talkedTime + 0.5f) {
            talkedTime = t;
            ++jokeCount;
            if (jokeCount > jokeActivate) {
                AudioClip* joke = jokeFx2 && engine().random().value() <= 0.5f ? jokeFx2 : jokeFx;
                say(joke);
                jokePlaying = t;
                jokeCount = 0;
            }
        } else {
            jokeCount = 0;
        }
    }
}

// Only stores the order: a running turn is cancelled, and Patrol or StandWatch sees the new place
// at its next step. With runToPos false, StandWatch walks there instead of running.
void AI::GoToPosition(Vec3 position, bool runToPos) {
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

void AI::Die() {
    // The tasks go first, so none of them can set the agent moving or change the animation again
    // after this.
    stopAllTasks();
    if (NavMeshAgent* a = agent.get()) {
        a->resetPath();
        a->stop();
    }
    stepInterval = -1;
    speedAmt = 0;
    setBool("Idle", false);
    setBool("Walk", false);
    setBool("Run", false);
    setBool("Attacking", false);
    if (Animation* a = AnimationComponent.get()) a->crossFade("die", 0.1f);
    setEnabled(false);  // a disabled NPC is no one's target
}

void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    // The old target was chosen for the old faction, so it is dropped and the next search starts
    // afresh.
    target = nullptr;
}

void AI::onDrawGizmos() {
    if (!drawDebugGizmos) return;
    constexpr float r = 0.2f;
    const Vec3 pos = transform().position();
    const Vec3 eye = eyePoint();
    Gizmos::color = {1, 1, 0, 1};
    Gizmos::drawWireSphere(pos, r);
    Gizmos::color = {1, 0, 0, 1};
    Gizmos::drawWireSphere(eye, r);
    // The line to the remembered point is red when something lies in between and green when the
    // way is clear.
    const bool blocked = engine().physics().linecast(eye, lastVisibleTargetPosition);
    Gizmos::color = blocked ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
    Gizmos::drawLine(eye, lastVisibleTargetPosition);
    Gizmos::drawWireSphere(lastVisibleTargetPosition, r);
    if (Transform* t = target.get()) {
        Gizmos::color = {1, 1, 0, 1};
        Gizmos::drawLine(eye, t->position() + upVec * targetEyeHeight);
    }
    Gizmos::color = {0, 1, 0, 1};
    Gizmos::drawWireSphere(eye + transform().forward() * 0.6f, r);
    if (NavMeshAgent* a = getComponent<NavMeshAgent>()) {
        Gizmos::color = {0, 0, 1, 1};
        // The two blue spheres mark the agent's width at eye height, one radius to each side.
        const Vec3 left = -transform().right() * a->radius;
        Gizmos::drawWireSphere(eye + left, r);
        Gizmos::drawWireSphere(eye - left, r);
    }
}

}  // namespace hunt
