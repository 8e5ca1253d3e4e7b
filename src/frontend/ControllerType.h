#pragma once
// A steering-control button (keypad or tilt): stores its choice under "ControllerType", tells the
// player object, and highlights while its choice is the stored one.
#include "platform/object/component.h"
#include "platform/object/value_type.h"

namespace hunt {

template <class T> class Reflect;
class Image;
class Sprite;

enum class controllerType { keypad = 0, accelerometer = 1 };
const EnumInfo& enumInfoOf(controllerType);

class ControllerType : public Behaviour {
public:
    static void reflect(Reflect<ControllerType>& r);

    controllerType _controllerType = controllerType::keypad;
    Sprite* enabledTexture = nullptr;
    Sprite* defaultTexture = nullptr;  // the image's sprite at creation

    void Check();

private:
    void awake() override;
    void update() override;

    Image* m_sprite = nullptr;  // the image on this object
};

}  // namespace hunt
