#pragma once
// Jungle level select: while its panel is open, shows each level locked or unlocked from the store; a level
// button records the level in LevelNumberJ, writes mode "notModern" and scene "Jungle", and loads the
// weapon screen at once (not in the background).
#include "progression/LevelSelectScreen.h"

namespace hunt {

class LockingManagementJungle : public LevelSelectScreen {
public:
    static void reflect(Reflect<LockingManagementJungle>& r);

    /// Process-wide, not persisted: the level chosen on this screen since the app started.
    static inline int LevelNumberJ = 0;

    LockingManagementJungle() : LevelSelectScreen(keys::kJungleLevelPrefix, /*onlyWhileOpen*/ true) {}

    // ---- operations ----
    void LoadJungleLevel(int lvl);
    Task ShowAds();
};

}  // namespace hunt
