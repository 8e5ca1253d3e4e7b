#pragma once
// A tally of what happened since the app started (hunts, kills, coins, unlocks), kept across
// scene loads like the current level numbers, for the account a headless run closes with.
#include <string>

namespace hunt {

struct RunAccount {
    static inline int huntsStarted = 0;
    static inline int huntsWon = 0;
    static inline int huntsLost = 0;
    static inline int shots = 0;
    static inline int hits = 0;       ///< shots that struck a creature
    static inline int kills = 0;
    static inline int coinsEarned = 0;  ///< from kills and rewarded adverts
    static inline int coinsSpent = 0;
    static inline int unlocks = 0;      ///< level keys newly set

    /// "1 hunt (1 won), 3 kills with 6 hits of 7 shots, +350 coins earned, 150 spent, 3 levels unlocked".
    static std::string summary();
    /// Back to app start (tests).
    static void reset();
};

}  // namespace hunt
