#pragma once
// A small state machine over clips: one state per clip, bool and trigger
// parameters, and transitions written one per line in content:
//   "idle -> run if Running"            a bool parameter is true
//   "run -> idle if !Running fade 0.2"  false; cross-fade over 0.2 s (0.25 s unless given)
//   "any -> die if Die"                 from every state; Die is a trigger, used up by the transition
//   "shoot -> idle at end"              when the state's clip has run once through
// Conditions combine with "and". The first transition that holds, in listed order, is taken each frame,
// before the clips advance: a parameter set during update shows in the same frame's pose.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_mixer.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class Animator : public Behaviour, public ClipSampler {
public:
    static void reflect(Reflect<Animator>& r);

    std::vector<AnimationClip*> states;  ///< one state per clip, named after the clip
    std::string entryState;              ///< the state it starts in ("" = the first)
    std::vector<std::string> bools;      ///< bool parameters, false at start
    std::vector<std::string> triggers;   ///< trigger parameters
    std::vector<std::string> transitions;
    float speed = 1;  ///< × game time for every state

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    /// Jumps to a state at once; false for an unknown name.
    bool play(std::string_view state);
    bool crossFade(std::string_view state, float seconds);
    const std::string& currentState() const { return m_current; }
    /// Normalised time of the current state: 1 when its clip has run once through.
    float normalizedTime() const;
    /// "" when the transitions read well, else what is wrong (the loader reports it).
    std::string validateTransitions() const;
    /// Operations for buttons and clip events: SetTrigger("Name"), SetBoolTrue("Name"), SetBoolFalse("Name").
    void SetTrigger(std::string name) { setTrigger(name); }
    void SetBoolTrue(std::string name) { setBool(name, true); }
    void SetBoolFalse(std::string name) { setBool(name, false); }

private:
    struct Condition {
        int param = -1;
        bool trigger = false;
        bool wanted = true;
    };
    struct Transition {
        std::string from;  // "any" for every state
        std::string to;
        std::vector<Condition> conditions;
        bool atEnd = false;
        float fade = 0.25f;
    };
    static std::string parse(const std::vector<std::string>& lines, const std::vector<std::string>& bools,
                             const std::vector<std::string>& triggers, std::vector<Transition>* out);
    int param(std::string_view name, bool trigger) const;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void sample(float dt, bool pose) override;
    Vec3 samplerPosition() const override;
    void ensureSetup();

    ClipMixer m_mixer;
    std::vector<Transition> m_transitions;
    std::vector<char> m_boolValues;
    std::vector<char> m_triggerValues;
    std::string m_current;
    bool m_ready = false;
    size_t m_shape = 0;
    bool m_warned = false;
};

void registerAnimTypes();

}  // namespace hunt
