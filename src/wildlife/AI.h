#pragma once
// A non-player character or creature in the shooter's fights. Its senses (CanSeeTarget: sight
// within a range past its own body, hearing of the player's shots and of other NPCs' fights, a
// blind spot behind it for a calm NPC, the player's lean point) pick what it is after; its
// behaviour runs as delayed tasks: Patrol a waypoint route, StandWatch a post or follow the
// player, AttackTarget to chase, turn and Shoot, plus RotateTowards, the model's yaw and
// footsteps. The player commands an allied one with the use action (follow, stay); one that
// leads the player walks its route once, going on only while he follows.
#include <vector>

#include "platform/math/math.h"
#include "platform/object/ref.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class Animation;
class Animator;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class CharacterDamage;
class Collider;
class FPSPlayer;
class FPSWalker;
class FPSWeapon;
class GameObject;
class NPCAttack;
class NPCRegistry;
class NavMeshAgent;
class PlayerWeapons;

class AI : public NpcCharacter {
public:
    static void reflect(Reflect<AI>& r);

    // ---- settings (the shared ones are NpcCharacter's) ----
    bool useStateAnimator = false;   ///< bool parameters "Idle", "Walk", "Run", "Attacking" instead of clips
    Ref<Transform> objectWithAnims;  ///< the model: carries the animation, turned by the model yaw
    float randomSpawnChance = 1;     ///< 0..1 chance it survives its start
    float runSpeed = 6;              ///< m/s
    float walkSpeed = 1;             ///< m/s; faster counts as running
    float walkAnimSpeed = 1, runAnimSpeed = 1, shootAnimSpeed = 1;
    float idleYaw = 0, movingYaw = 0;  ///< degrees of the model's local yaw standing and moving
    bool patrolOnce = false;         ///< stops at the last waypoint instead of walking back
    float pickNextDestDist = 2.5f;   ///< m, arrival radius
    float shootRange = 15;           ///< m
    float attackRange = 30;          ///< m
    float listenRange = 30;          ///< m
    float shootAngle = 3;            ///< degrees
    float delayShootTime = 0.35f;    ///< s from the shoot pose to the shot
    float shotDuration = 0;          ///< s
    float randShotDelay = 0.75f;     ///< s
    float vocalVol = 0.7f;
    AudioClip* stayFx1 = nullptr;
    AudioClip* stayFx2 = nullptr;
    AudioClip* followFx1 = nullptr;
    AudioClip* followFx2 = nullptr;
    AudioClip* jokeFx = nullptr;
    AudioClip* jokeFx2 = nullptr;
    int jokeActivate = 33;
    std::vector<AudioClip*> tauntSnds;
    std::vector<AudioClip*> alertSnds;
    bool cancelAttackTaunt = false;
    float tauntDelay = 2, tauntChance = 0.5f, tauntVol = 0.7f, alertVol = 0.7f;
    std::vector<AudioClip*> painSnds;  ///< one of them on a hit it survives
    float painVol = 0.8f;
    std::vector<AudioClip*> footSteps;
    float footStepVol = 0.5f, walkStepTime = 1, runStepTime = 1;
    AudioClip* dieFx = nullptr;      ///< played where it dies
    bool drawDebugGizmos = false;

    // ---- references, filled at start and activation ----
    Ref<GameObject> playerObj;        ///< the hunter, whom the main camera follows
    Ref<Transform> playerTransform;   ///< what the player is now: the hunter, his vehicle or a third-person body
    Ref<GameObject> NPCMgrObj;
    Ref<NPCRegistry> NPCRegistryComponent;
    Ref<FPSWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<FPSWeapon> WeaponBehaviorComponent;  ///< the weapon in hand, kept while hearing is tested
    Ref<NPCAttack> NPCAttackComponent;
    Ref<CharacterDamage> CharacterDamageComponent;
    Ref<NavMeshAgent> agent;
    Ref<Animation> AnimationComponent;
    Ref<Animator> AnimatorComponent;
    Ref<AudioSource> vocalFx;
    Ref<AudioSource> footstepsFx;
    Ref<Transform> myTransform;
    Vec3 upVec{0, 1, 0};
    std::vector<Collider*> colliders;  // its own, taken at activation

    // ---- perception state ----
    bool targetVisible = false;
    Vec3 targetPos{0, 0, 0};
    float targetDistance = 0;
    Vec3 targetDirection{0, 0, 1};
    std::vector<RaycastHit> hits;
    RaycastHit attackHit;
    bool sightBlocked = false;
    bool playerIsBehind = false;
    bool pursueTarget = false;
    bool heardTarget = false;
    float timeout = 0;
    float attackRangeAmt = 30;
    LayerMask searchMask{0};
    float spawnTime = 0;

    // ---- behaviour state ----
    float speedAmt = 1;
    float stepInterval = -1;
    float lastRunTime = 0;
    float yawAmt = 0;
    Ref<Transform> curWayPoint;
    bool countBackwards = false;
    Vec3 startPosition{0, 0, 0};
    bool orderedMove = false;
    bool cancelRotate = false;
    bool turning = false;
    bool collisionState = false;
    bool animInit = false;
    bool animInitialized = false;
    bool attackFinished = true;
    float lastTauntTime = 0;
    bool alertTaunt = false;
    float commandedTime = -1;
    float talkedTime = 0;
    int jokeCount = 0;
    float jokePlaying = 0;
    float painTime = -16;  ///< when it last cried out, s

    /// Which layers the sight ray tests once active: 0, 10, 11, 13 and 20.
    static constexpr int kSearchMask = 1059841;

    // ---- perception and targeting ----
    void CanSeeTarget();
    /// Heads for the target's present position (the argument is not used).
    void SearchTarget(Vec3 position);
    void retargetPlayer() override;
    void retargetLean();

    // ---- behaviour ----
    void SpawnNPC() override;
    void SetSpeed(float speed);
    void InitializeAnim();
    void TravelToPoint(Vec3 position);
    Transform* PickNextWaypoint(Transform* currentWaypoint, int curWaypointNumber);
    Task Patrol();
    Task StandWatch();
    Task AttackTarget();
    Task Shoot();
    Task RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    Task UpdateModelYaw();
    Task PlayFootSteps();

    // ---- commands ----
    void CommandNPC() override;
    void GoToPosition(Vec3 position, bool runToPos) override;
    void ChangeFaction(int factionChange);
    /// Its death: every task ends, the agent stops and the body plays its "die" clip where it fell.
    void Die();
    void say(AudioClip* clip) override;
    float meleeDistance(Vec3 aim) const override;
    void hurt() override;

    /// The player's eye point: its position raised by a quarter of its capsule's height.
    Vec3 playerEyePoint() const;
    /// The target's eye point (its origin raised by targetEyeHeight along its own up).
    Vec3 targetEyePoint() const;

private:
    void start() override;
    void onEnable() override;
    void onDrawGizmos() override;

    float now() const;
    void findPlayer();
    /// Makes playerTransform the player's present body, and keeps a target on the player on it.
    void followPlayerBody();
    CapsuleCollider* playerCapsule() const;
    float playerCapsuleHeight() const;
    /// m above the player's origin that it looks and aims at: a quarter of the capsule's height,
    /// or the middle of a vehicle's body.
    float playerAimHeight() const;
    /// Whether the target is the player in a body without a capsule (a vehicle).
    bool targetIsBulky() const;
    /// m from the NPC to its target: to its origin, or on the ground to a vehicle's nearest side.
    float distanceToTarget() const;
    Transform* leanTransform() const;
    Collider* leanCollider() const;
    float leanAmount() const;
    bool targetIsPlayer() const;
    bool targetIsLean() const;
    bool targetIsLiveNpc() const;
    void rangeUpdate();
    void ignorePlayerOnce();
    void stand();
    void followThePlayer(bool initAnim);
    /// A leader the player does not follow stops and looks round at him.
    void waitForThePlayer();
    void playVoice(const std::vector<AudioClip*>& clips, float volume);
    void playLine(AudioClip* first, AudioClip* second);
    bool jokeIsPlaying() const;
    void anim(const char* clip);
    void setBool(const char* name, bool value);
    TaskHandle startAttack();
    void startTurn(Vec3 position, float rotationSpeed, float turnTimer, bool attacking);

    Ref<FPSPlayer> m_player;  // the hunter's hit points and bodies
    float m_bodyAimHeight = -1;  // m; -1 while the body has a capsule
    std::vector<Ref<Collider>> m_bodyColliders;  // a vehicle body's solid colliders
    TaskHandle m_rotateTask;
    bool m_started = false;
    bool m_warnedNoRegistry = false;
};

}  // namespace hunt
