#pragma once
// The crosshair that reacts when it lies on an animal: each frame a ray from the main camera
// through the middle of the screen; on something tagged "Flesh" the crosshair's own Animation
// plays "crosshair", on anything else "crosshairout", and on nothing it stays as it is.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Camera;

class CrosssHairTransform : public Behaviour {
public:
    static void reflect(Reflect<CrosssHairTransform>& r);

    Ref<Camera> cam;  // of the object tagged "MainCamera", found at start
    /// The object whose camera the crosshair sits on when it is not the main camera (a
    /// third-person view's); empty: the one tagged "MainCamera".
    std::string camName;

private:
    void start() override;
    void update() override;
    void findCamera();
};

}  // namespace hunt
