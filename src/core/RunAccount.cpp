/*
 * Turns the run's static counters into one line of text and sets them back to zero.
 */
#include "core/RunAccount.h"

#include <fmt/format.h>

namespace hunt {

namespace {
// Just the value 1 takes the singular, so 0 gives "0 hunts" and 1 gives "1 hunt".
std::string plural(int n, const char* one, const char* many) { return fmt::format("{} {}", n, n == 1 ? one : many); }
}  // namespace

std::string RunAccount::summary() {
    return fmt::format("{} ({} won, {} lost), {} with {} of {}, +{} coins earned, {} spent, {} unlocked",
                       plural(huntsStarted, "hunt", "hunts"), huntsWon, huntsLost, plural(kills, "kill", "kills"),
                       plural(hits, "hit", "hits"), plural(shots, "shot", "shots"), coinsEarned, coinsSpent,
                       plural(unlocks, "level", "levels"));
}

void RunAccount::reset() {
    huntsStarted = huntsWon = huntsLost = shots = hits = kills = coinsEarned = coinsSpent = unlocks = 0;
}

}  // namespace hunt
