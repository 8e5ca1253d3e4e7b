#pragma once
// Samples every playing clip once a frame, after the behaviours' update and the
// delayed tasks and before lateUpdate: a clip played, cross-faded or switched by
// a parameter during update shows in the same frame's pose, and lateUpdate (a
// camera following a bone, an aim correction) sees that pose.
//
// Far from the view (the camera tagged MainCamera) a pose is written only every few frames, each
// object in its turn: the clips' time and events still move on every frame, and a clip that ends
// shows its last frame however far away.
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

class AnimationSystem : public EngineService {
public:
    explicit AnimationSystem(EngineCore& engine) : m_engine(engine) {}

    /// m from the view beyond which a pose is written every kFarPoseFrames-th frame.
    float poseDetailRange = 50;
    static constexpr int kFarPoseFrames = 3;

    /// Joins the frame's sampling (from onEnable): samplers run in the order they joined.
    void add(ClipSampler& s);
    /// Leaves it (from onDisable); safe while the system is sampling.
    void remove(ClipSampler& s);
    size_t count() const { return m_live; }

    void afterUpdate(float dt) override;

private:
    EngineCore& m_engine;
    uint64_t m_frame = 0;
    std::vector<ClipSampler*> m_samplers;  // removed entries read nullptr until the walk ends
    size_t m_live = 0;
    bool m_walking = false;
    bool m_holes = false;
};

}  // namespace hunt
