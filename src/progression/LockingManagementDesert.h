#pragma once
// Desert level select. Its screen comes later; for now it owns the level number chosen on it, which
// carries the choice into the level's scene.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class LockingManagementDesert : public Behaviour {
public:
    static void reflect(Reflect<LockingManagementDesert>&) {}  // no settings until its screen is built

    /// Process-wide, not persisted: the level chosen on this screen since the app started.
    static inline int LevelNumber = 0;
};

}  // namespace hunt
