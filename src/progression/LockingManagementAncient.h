#pragma once
// Ancient-mode level select. Its screen comes later; for now it owns the level number chosen on it,
// which carries the choice into the level's scene.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class LockingManagementAncient : public Behaviour {
public:
    static void reflect(Reflect<LockingManagementAncient>&) {}  // no settings until its screen is built

    /// Process-wide, not persisted: the level chosen on this screen since the app started.
    static inline int LevelNumberAncient = 1;
};

}  // namespace hunt
