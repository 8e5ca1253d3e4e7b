#pragma once
// Desert level select: while its panel is open, shows each level locked or unlocked from the store; a level
// button records the level in LevelNumber, writes mode "notModern" and scene "Desert", and loads the
// weapon screen asynchronously.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class LockingManagementDesert : public Behaviour {
public:
    static void reflect(Reflect<LockingManagementDesert>& r);

    /// Process-wide, not persisted: the level chosen on this screen since the app started.
    static inline int LevelNumber = 0;

    // ---- settings ----
    Ref<GameObject> LevelSelection;            // the level-select panel: locks refresh only while it is active
    std::vector<Ref<GameObject>> LevelsNo;     // unlocked button of level k + 2
    std::vector<Ref<GameObject>> LevelLocked;  // locked look of the same level; at least as long
    Ref<GameObject> LoadingSplash;             // optional loading overlay

    // ---- operations ----
    void LoadDesertLevel(int lvl);
    Task ShowAds();

    std::string validate() const;

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
