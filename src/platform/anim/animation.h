#pragma once
// Legacy clip playback on an object: clips by name, play, cross-fade, stop.
// Playing or cross-fading a clip that is already playing does not rewind it.
#include <string_view>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/clip_mixer.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class Animation : public Behaviour, public ClipSampler {
public:
    static void reflect(Reflect<Animation>& r);

    AnimationClip* clip = nullptr;             ///< the default clip, played at start when playAutomatically
    std::vector<AnimationClip*> clips;         ///< every clip it can play, by the clip's name
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;     ///< for clips that leave it to the player (Default: Once)

    /// Plays the default clip.
    bool play();
    /// Plays `name` at full weight and stops the other clips of its layer; false for an unknown name.
    bool play(std::string_view name);
    /// Fades `name` in over `fadeLength` s and the other clips of its layer out.
    void crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    /// The state of clip `name` (time, speed, weight, layer, wrap mode), or nullptr.
    AnimationState* state(std::string_view name);
    /// Adds a clip at run time under the clip's name.
    void addClip(AnimationClip* c);
    int clipCount() const { return static_cast<int>(m_mixer.states().size()); }
    /// The states as the last frame left them (what a model's pose is sampled from).
    const ClipMixer& clipMixer() const { return m_mixer; }

private:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void sample(float dt, bool pose) override;
    Vec3 samplerPosition() const override;
    ClipMixer& mixer();

    ClipMixer m_mixer;
    size_t m_setupFor = static_cast<size_t>(-1);  // clips.size() + (clip ? 1 : 0) when the mixer was set up
    bool m_warnedUnknown = false;
};

}  // namespace hunt
