#pragma once
// Day-mode ("modernDay") level select: shows each level locked or unlocked from the store, records the level
// chosen in LevelNumberMMD, writes the hunt mode and, 0.3 s later, asks for an interstitial.
// A level button is wired to LoadLevel1(lvl) and then LoadScene(hunting scene), which moves on
// to the weapon screen.
#include <string>

#include "progression/LevelSelectScreen.h"

namespace hunt {

class LockingManagementModren : public LevelSelectScreen {
public:
    static void reflect(Reflect<LockingManagementModren>& r);

    /// Process-wide, not persisted: the level chosen on this screen since the app started (1-based).
    static inline int LevelNumberMMD = 1;

    LockingManagementModren() : LevelSelectScreen(keys::kDayLevelPrefix, /*onlyWhileOpen*/ false) {}

    // ---- operations ----
    void LoadLevel1(int lvl);
    void LoadScene(std::string scene);
    Task ShowAds();
};

}  // namespace hunt
