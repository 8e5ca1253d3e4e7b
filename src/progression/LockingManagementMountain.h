#pragma once
// Mountain level select: while its panel is open, shows each level locked or unlocked from the store; a level
// button records the level in LevelNumberM, writes mode "notModern" and scene "Mountain", and loads the
// weapon screen at once (not in the background).
#include "progression/LevelSelectScreen.h"

namespace hunt {

class LockingManagementMountain : public LevelSelectScreen {
public:
    static void reflect(Reflect<LockingManagementMountain>& r);

    /// Process-wide, not persisted: the level chosen on this screen since the app started.
    static inline int LevelNumberM = 0;

    LockingManagementMountain() : LevelSelectScreen(keys::kMountainLevelPrefix, /*onlyWhileOpen*/ true) {}

    // ---- operations ----
    void LoadMountainLevel(int lvl);
    Task ShowAds();
};

}  // namespace hunt
