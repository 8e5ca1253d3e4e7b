#pragma once
// Samples every playing clip once a frame, after the behaviours' update and the
// delayed tasks and before lateUpdate: a clip played, cross-faded or switched by
// a parameter during update shows in the same frame's pose, and lateUpdate (a
// camera following a bone, an aim correction) sees that pose.
//
// Far from the view (the camera tagged MainCamera) a pose is written only every few frames, each
// object in its turn: the clips' time and events still move on every frame, and a clip that ends
// shows its last frame however far away.
//
// Right after the poses, the parts that follow joints (JointFollower) are put on them, so
// lateUpdate and the next frame's shots find each leg where it is drawn.
//
// An object out of its range (a part's `range`, or `poseDetailRange` for a pose) waits before it
// measures its distance again for as long as the gap cannot close: by the view's own travel, which
// is measured, and by the animal running at `animalSpeed`, which is a bound. At most
// kFarLookSeconds pass between looks (an animal put down elsewhere by hand). The waits are kept
// here rather than in the objects: a herd far off costs a walk over one array, not a call and a
// walk up its transforms for each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/runtime/engine_service.h"

namespace hunt {

/// A component whose clips the animation system advances (Animation, Animator).
class ClipSampler {
public:
    /// Advances the clips by `dt` s of game time and fires their events; writes the pose when
    /// `pose` (or when a clip ended).
    virtual void sample(float dt, bool pose) = 0;
    /// Where the animated object stands, in world space.
    virtual Vec3 samplerPosition() const = 0;

protected:
    ~ClipSampler() = default;
};

class EngineCore;
class GameObject;
class JointFollower;
class Transform;

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(EngineCore& engine) : m_engine(engine) {}

    /// m from the view beyond which a pose is written every kFarPoseFrames-th frame.
    float poseDetailRange = 50;
    static constexpr int kFarPoseFrames = 3;
    /// m/s no animal outruns: how fast an object out of range may close on the view on its own.
    float animalSpeed = 20;
    /// s at most between a far object's looks at its distance.
    static constexpr double kFarLookSeconds = 1;

    /// Joins the frame's sampling (from onEnable): samplers run in the order they joined.
    void add(ClipSampler& s);
    /// Leaves it (from onDisable); safe while the system is sampling.
    void remove(ClipSampler& s);
    size_t count() const { return m_live; }

    /// Joins the parts put on their joints after each frame's poses (from onEnable).
    void addFollower(JointFollower& f);
    /// Leaves them (from onDisable); safe while the system is placing them.
    void removeFollower(JointFollower& f);
    size_t followerCount() const { return m_followersLive; }

    void afterUpdate(float dt) override;

private:
    /// When a far object looks at its distance again: once m_reach gets to `reach`, or m_clock to
    /// `time`, whichever comes first. The default looks at once.
    struct FarWait {
        double reach = 0;
        double time = 0;
    };
    struct Sampler {
        ClipSampler* sampler;  // null once removed, until the walk ends
        FarWait far;
    };
    struct Follower {
        JointFollower* part;     // null once removed, until the walk ends
        const Transform* place;  // the part's own transform, kept to spare a load per look
        FarWait far;
    };
    bool stillFar(const FarWait& w) const;
    /// Sets `w` for an object `gap` m beyond its range, `i`-th in its list.
    void waitFar(FarWait& w, float gap, size_t i) const;
    void placeFollowers(const GameObject* view, Vec3 centre);

    EngineCore& m_engine;
    uint64_t m_frame = 0;
    std::vector<Sampler> m_samplers;
    size_t m_live = 0;
    bool m_walking = false;
    bool m_holes = false;
    std::vector<Follower> m_followers;
    size_t m_followersLive = 0;
    // m_reach grows by every metre the view travels and by animalSpeed × every second: no object
    // has closed on the view by more than its growth since the object last looked.
    double m_reach = 0;
    double m_clock = 0;  // s of game time the system has run
    const GameObject* m_lastView = nullptr;
    Vec3 m_lastCentre{0, 0, 0};
    bool m_newView = false;  // this frame's view is not the last one's: every wait is void
    bool m_placing = false;
    bool m_followerHoles = false;
};

}  // namespace hunt
