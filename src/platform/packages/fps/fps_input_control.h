#pragma once
// The shooter package's input switch on the player: while it is disabled the
// walker and the weapons ignore the player's keys and axes (the body still
// falls and lands). A player without one is always under control. It also
// carries the camera key: a tap switches the view, a hold turns it.
#include <string>

#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class FPSInputControl : public Behaviour {
public:
    static void reflect(Reflect<FPSInputControl>& r);

    std::string cameraKey = "Camera";  // C or the pad's camera button

    /// The camera key went down this frame (never while the control is off).
    bool cameraPressed() const;
    /// The camera key is held (never while the control is off).
    bool cameraHeld() const;
};

namespace fps {
/// Whether the player that `part` belongs to (it or one of its parents) takes input now.
bool inputOn(const GameObject& part);
}  // namespace fps

}  // namespace hunt
