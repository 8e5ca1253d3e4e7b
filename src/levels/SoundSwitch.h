#pragma once
// The stored sound switch in a scene that has no audio settings of its own (the hunts): with
// "SoundOn" reading "False" every audio listener stays off, so nothing is heard, as the main
// menu's audio settings leave it. Anything else leaves the listeners alone. Read once at start:
// only the menu's settings change the switch.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class SoundSwitch : public Behaviour {
public:
    static void reflect(Reflect<SoundSwitch>& r);

    bool soundOn = true;  // the switch as read at start

private:
    void start() override;
    void lateUpdate() override;
};

}  // namespace hunt
