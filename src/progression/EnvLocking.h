#pragma once
// Two environment entries of the main menu (jungle and mountain), each shown locked or unlocked
// every frame from an integer key named in the scene: 1 unlocks.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class EnvLocking : public Behaviour {
public:
    static void reflect(Reflect<EnvLocking>& r);

    Ref<GameObject> JungleLocked;
    Ref<GameObject> JungleUnlocked;
    Ref<GameObject> MountLocked;
    Ref<GameObject> MountUnlocked;
    std::string setStringValue1;  // key that unlocks the first entry
    std::string setStringValue2;  // key that unlocks the second entry

private:
    void update() override;
};

}  // namespace hunt
