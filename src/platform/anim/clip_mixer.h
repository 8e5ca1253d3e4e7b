#pragma once
// The clip player Animation and Animator share: states with time, speed,
// weight and layer; fades; wrap modes; events; and the blend of every state's
// curves onto the transforms they drive.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace hunt {

class GameObject;
class Transform;

/// One clip as it plays on one object.
struct AnimationState {
    std::string name;
    AnimationClip* clip = nullptr;
    float time = 0;    ///< s into the clip
    float speed = 1;   ///< × game time
    float weight = 0;  ///< 0..1 of the blend
    int layer = 0;     ///< higher layers blend over lower ones
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  ///< playing

    float length() const { return clip ? clip->length : 0; }
    /// Time / length: 1 at the end of the first pass.
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    /// s into the clip the last advance showed (a pose sampled from it matches the curves).
    float sampleTime() const { return m_sampleAt; }
    /// The weight the last advance blended this state with (0 when it did not show).
    float contribution() const { return m_contribution; }

private:
    friend class ClipMixer;
    float m_fadeTarget = 0;
    float m_fadeRate = 0;      // weight per second; 0 = no fade running
    float m_sampleAt = 0;      // s into the clip this frame shows
    float m_contribution = 0;  // weight it blends with this frame (a state that just ended shows its last frame)
    bool m_badTimeReported = false;
};

class ClipMixer {
public:
    /// One state per clip (named after it), curves bound to the transforms below `owner`.
    void setup(GameObject& owner, const std::vector<AnimationClip*>& clips, WrapMode fallback);
    bool ready() const { return m_owner != nullptr; }

    AnimationState* find(std::string_view name);
    const AnimationState* find(std::string_view name) const;
    std::vector<AnimationState>& states() {
        m_lastFade = nullptr;  // the caller may change any state
        return m_states;
    }
    const std::vector<AnimationState>& states() const { return m_states; }

    /// Plays `name` at full weight, stopping the others of its layer. A playing state keeps its time.
    bool play(std::string_view name);
    /// Fades `name` in and the rest of its layer out over `seconds`. A playing state keeps its time.
    bool crossFade(std::string_view name, float seconds);
    void stop(std::string_view name);
    void stopAll();
    bool isPlaying(std::string_view name) const;
    bool isPlaying() const;

    /// Advances every playing state by `dt` s of game time and fires events; applies the curves
    /// when `pose`, and always in the frame a state ends or fades out, so its last pose shows.
    void advance(float dt, bool pose = true);

private:
    struct Binding {
        Transform* target = nullptr;
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Vec3 value{0, 0, 0};   // the blend so far, starting from what the transform holds
        Vec3 layerSum{0, 0, 0};
        float layerWeight = 0;
        bool touched = false;
        // What was last written, so a pose that holds still is not written again.
        bool written = false;
        Vec3 writtenValue{0, 0, 0};
        Vec3 writtenPosition{0, 0, 0};
        Quat writtenRotation{1, 0, 0, 0};
        Vec3 writtenScale{1, 1, 1};
    };
    void apply(Binding& b);
    void fire(const AnimationState& s, float from, float to);
    void stopState(AnimationState& s);

    GameObject* m_owner = nullptr;
    std::vector<AnimationState> m_states;
    std::vector<Binding> m_bindings;
    std::vector<std::vector<int>> m_curveBinding;  // per state, per curve: index into m_bindings or -1
    // The cross-fade asked last, while nothing but advance has touched the states since: asked
    // again it changes nothing, so a behaviour that asks for it every frame pays a name compare.
    const AnimationState* m_lastFade = nullptr;
    float m_lastFadeSeconds = 0;
};

}  // namespace hunt
