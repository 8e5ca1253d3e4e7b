#pragma once
// The main menu's way into the creature viewer scene.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class ViewerLink : public Behaviour {
public:
    static void reflect(Reflect<ViewerLink>& r);

    /// Loads the scene "CreatureViewer" (on the next frame).
    void OpenViewer();
};

}  // namespace hunt
