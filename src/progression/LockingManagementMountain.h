#pragma once
// Mountain level select: while its panel is open, shows each level locked or unlocked from the store; a level
// button records the level in LevelNumberM, writes mode "notModern" and scene "Mountain", and loads the
// weapon screen at once (not in the background).
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class LockingManagementMountain : public Behaviour {
public:
    static void reflect(Reflect<LockingManagementMountain>& r);

    /// Process-wide, not persisted: the level chosen on this screen since the app started.
    static inline int LevelNumberM = 0;

    // ---- settings ----
    Ref<GameObject> LevelSelection;            // the level-select panel: locks refresh only while it is active
    std::vector<Ref<GameObject>> LevelsNo;     // unlocked button of level k + 2
    std::vector<Ref<GameObject>> LevelLocked;  // locked look of the same level; at least as long
    Ref<GameObject> LoadingSplash;             // optional loading overlay

    // ---- operations ----
    void LoadMountainLevel(int lvl);
    Task ShowAds();

    std::string validate() const;

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
