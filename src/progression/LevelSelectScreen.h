#pragma once
// What the six level-select screens share: a grid of level buttons shown locked or unlocked from
// the store (element k is level k + 2: level 1 is always open), the check of its two arrays, and
// the loading overlay, hidden at start and shown once a level is picked. Each screen keeps its own
// class name, operations and level counter, and says which store family it reads, whether its
// grid refreshes only while its panel is open, and where a choice leads.
#include <string>
#include <string_view>
#include <vector>

#include "core/StoreKeys.h"
#include "platform/object/component.h"
#include "platform/object/reflect.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

class GameObject;

class LevelSelectScreen : public Behaviour {
public:
    // ---- settings ----
    std::vector<Ref<GameObject>> LevelsNo;     // unlocked button of level k + 2
    std::vector<Ref<GameObject>> LevelLocked;  // locked look of the same level; at least as long
    Ref<GameObject> LoadingSplash;             // optional loading overlay
    Ref<GameObject> LevelSelection;            // the panel, for screens that refresh only while it is open

    /// "" when every unlocked button has a locked look, else what is wrong.
    std::string validate() const;

protected:
    /// `levelPrefix`: the store family of the levels ("MMLD" reads MMLD2, MMLD3, …).
    /// `onlyWhileOpen`: the grid refreshes only while LevelSelection is active (never when it is unset).
    LevelSelectScreen(std::string_view levelPrefix, bool onlyWhileOpen)
        : m_levelPrefix(levelPrefix), m_onlyWhileOpen(onlyWhileOpen) {}

    /// The grid's settings and its check, for a screen's reflect table; `withPanel` for a screen
    /// that refreshes only while its panel is open.
    template <class T> static void reflectGrid(Reflect<T>& r, bool withPanel) {
        using Refs = std::vector<Ref<GameObject>> T::*;
        using One = Ref<GameObject> T::*;
        if (withPanel) r.field("LevelSelection", static_cast<One>(&LevelSelectScreen::LevelSelection));
        r.field("LevelsNo", static_cast<Refs>(&LevelSelectScreen::LevelsNo));
        r.field("LevelLocked", static_cast<Refs>(&LevelSelectScreen::LevelLocked));
        r.field("LoadingSplash", static_cast<One>(&LevelSelectScreen::LoadingSplash));
        r.validate(static_cast<std::string (T::*)() const>(&LevelSelectScreen::validate));
    }

    /// A level was picked: the overlay shows and the hunt mode is stored.
    void pickMode(std::string_view mode);
    /// Stores the hunting scene and opens the weapon screen (in the background when `async`).
    void openWeaponScreen(std::string_view scene, bool async);
    /// Waits `delay` s of game time, then asks for an interstitial when `interstitial`.
    Task waitForAdvert(float delay, bool interstitial);

    void start() override;
    void update() override;

private:
    std::string_view m_levelPrefix;
    bool m_onlyWhileOpen = false;
};

}  // namespace hunt
