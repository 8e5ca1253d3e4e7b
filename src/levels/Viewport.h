#pragma once
// A driving HUD element kept over the player's vehicle on screen.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Camera;
class GameObject;
class RectTransform;

class Viewport : public Behaviour {
public:
    static void reflect(Reflect<Viewport>& r);
    Ref<Camera> mainCamera;
    Ref<GameObject> player;
    Ref<RectTransform> wsRT;

private:
    void start() override;
    void lateUpdate() override;
};

}  // namespace hunt
