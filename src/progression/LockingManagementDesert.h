#pragma once
// Desert level select: while its panel is open, shows each level locked or unlocked from the store; a level
// button records the level in LevelNumber, writes mode "notModern" and scene "Desert", and loads the
// weapon screen asynchronously.
#include "progression/LevelSelectScreen.h"

namespace hunt {

class LockingManagementDesert : public LevelSelectScreen {
public:
    static void reflect(Reflect<LockingManagementDesert>& r);

    /// Process-wide, not persisted: the level chosen on this screen since the app started.
    static inline int LevelNumber = 0;

    LockingManagementDesert() : LevelSelectScreen(keys::kDesertLevelPrefix, /*onlyWhileOpen*/ true) {}

    // ---- operations ----
    void LoadDesertLevel(int lvl);
    Task ShowAds();
};

}  // namespace hunt
