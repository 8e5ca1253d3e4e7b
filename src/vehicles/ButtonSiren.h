#pragma once
// The horn button of the driving screen: sends "Horn" to the player's vehicle.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class ButtonSiren : public Behaviour {
public:
    static void reflect(Reflect<ButtonSiren>& r);
    Ref<GameObject> playerCar;  ///< found by the "Player" tag on first use
    void Horn();
};

}  // namespace hunt
