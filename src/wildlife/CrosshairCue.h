#pragma once
// The crosshair's two sounds, called by events of its two clips: a tick when it settles on an
// animal and a softer one when it leaves it. Leaving sounds only after settling, so the level's
// first frame (the crosshair on the ground) is silent.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;

class CrosshairCue : public Behaviour {
public:
    static void reflect(Reflect<CrosshairCue>& r);

    AudioClip* onAnimal = nullptr;
    AudioClip* offAnimal = nullptr;
    float volume = 0.6f;  ///< 0..1, of the object's AudioSource

    void OnAnimal();
    void OffAnimal();

private:
    bool m_onAnimal = false;
};

}  // namespace hunt
