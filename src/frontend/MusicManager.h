#pragma once
// The sound and music switches ("SoundOn", "MusicOn": "True"/"False") with their on/off icons,
// applied every frame: sound off silences every audio listener, music off pauses this object's
// music source.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class MusicManager : public Behaviour {
public:
    static void reflect(Reflect<MusicManager>& r);

    Ref<GameObject> SoundOn;
    Ref<GameObject> SoundOff;
    Ref<GameObject> MusicOn;
    Ref<GameObject> MusicOff;

    void SoundOnOff();
    void MusicOnOff();

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
