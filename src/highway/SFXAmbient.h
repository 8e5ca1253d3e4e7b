#pragma once
// Two ambient animal calls on the game clock: the wolf every 100 s, the owl every 140 s, both in
// the first second. Within such a second the call restarts every frame and then plays through.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class AudioSource;

class SFXAmbient : public Behaviour {
public:
    static void reflect(Reflect<SFXAmbient>& r);
    Ref<AudioSource> wolf;
    Ref<AudioSource> owl;

private:
    void update() override;
};

}  // namespace hunt
