#pragma once
// Plays the player's visible body: idle standing still, walk or run with the
// ground it covers (the stride's speed follows the pace), so the body walks and
// turns with the same movement as the walker that carries it.
#include <string>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Animation;
class FPSWalker;

class FPSBodyAnimator : public Behaviour {
public:
    static void reflect(Reflect<FPSBodyAnimator>& r);

    Ref<FPSWalker> walker;       ///< empty: the walker on this object or above
    Ref<Animation> animation;    ///< empty: the one on this object or below
    std::string idleClip = "idle";
    std::string walkClip = "walk";
    std::string runClip = "run";
    float walkClipSpeed = 1.6f;  ///< m/s the walk clip's stride covers at speed 1
    float runClipSpeed = 5;      ///< m/s the run clip covers at speed 1
    float fadeLength = 0.2f;     ///< s

    // ---- state ----
    float groundSpeed = 0;       ///< m/s across the ground, smoothed
    std::string playing;         ///< the clip on now

private:
    void start() override;
    void update() override;

    Vec3 m_last{0, 0, 0};
};

}  // namespace hunt
