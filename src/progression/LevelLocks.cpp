/*
 * Lock display shared by the progression screens. The store is read afresh on each call and
 * nothing is cached, so callers can run this every frame; setActiveIfSet keeps that cheap by
 * touching only objects whose state differs.
 */
#include "progression/LevelLocks.h"

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

void showLevelLocks(Engine& engine, std::string_view prefix, const std::vector<Ref<GameObject>>& levelsNo,
                    const std::vector<Ref<GameObject>>& levelLocked) {
    const SettingsStore& store = engine.store();
    for (size_t k = 0; k < levelsNo.size(); ++k) {
        // Only 1 unlocks: the screens do not require unlocks to be contiguous either.
        const bool unlocked = store.getInt(familyKey(prefix, static_cast<int>(k) + 2)) == 1;
        setActiveIfSet(levelsNo[k], unlocked);
        // A shorter levelLocked is tolerated: with 9 buttons and 7 looks, elements 7 and 8 switch
        // only their button.
        if (k < levelLocked.size()) setActiveIfSet(levelLocked[k], !unlocked);
    }
}

std::string checkLevelLocks(const std::vector<Ref<GameObject>>& levelsNo, const std::vector<Ref<GameObject>>& levelLocked) {
    // Surplus locked looks pass, since showLevelLocks never reads beyond levelsNo.
    if (levelLocked.size() >= levelsNo.size()) return {};
    return fmt::format("LevelLocked has {} entries for the {} levels of LevelsNo: every level needs its locked look",
                       levelLocked.size(), levelsNo.size());
}

void setActiveIfSet(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get(); o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace hunt
