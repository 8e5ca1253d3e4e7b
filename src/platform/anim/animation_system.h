#pragma once
// Samples every playing clip once a frame, after the behaviours' update and the
// delayed tasks and before lateUpdate: a clip played, cross-faded or switched by
// a parameter during update shows in the same frame's pose, and lateUpdate (a
// camera following a bone, an aim correction) sees that pose.
#include <cstddef>
#include <vector>

#include "platform/runtime/engine_service.h"

namespace hunt {

/// A component whose clips the animation system advances (Animation, Animator).
class ClipSampler {
public:
    /// Advances the clips by `dt` s of game time, fires their events and writes the pose.
    virtual void sample(float dt) = 0;

protected:
    ~ClipSampler() = default;
};

class AnimationSystem : public EngineService {
public:
    /// Joins the frame's sampling (from onEnable): samplers run in the order they joined.
    void add(ClipSampler& s);
    /// Leaves it (from onDisable); safe while the system is sampling.
    void remove(ClipSampler& s);
    size_t count() const { return m_live; }

    void afterUpdate(float dt) override;

private:
    std::vector<ClipSampler*> m_samplers;  // removed entries read nullptr until the walk ends
    size_t m_live = 0;
    bool m_walking = false;
    bool m_holes = false;
};

}  // namespace hunt
