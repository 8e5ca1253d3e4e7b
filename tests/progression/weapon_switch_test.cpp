/*
 * Checks the WeaponSwitch component by loading a generated scene into a real engine and reading
 * back what a player or a later visit would find: label texts, active flags, stored keys, log
 * lines and the pending scene load. Most tests prepare the settings store first, then call open(),
 * which loads the scene and runs one frame, and then act on the component directly. The scene's
 * numbers are simple multiples of the weapon number, so an expected price or slider value can be
 * worked out by hand. Two tests leave this path: one opens the shipped Inventory scene, the other
 * loads scenes broken on purpose.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Notice.h"
#include "core/currency.h"
#include "platform/ads/video_ad_service.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "progression/WeaponSwitch.h"
#include "progression_fixture.h"

namespace hunt::test {
namespace {

using nlohmann::json;

// The fixture's lists are all built to this length, and the expected messages further down spell
// out 12 and 0-11, so changing it means changing those texts too.
constexpr int kWeapons = 12;  // 0-8 modern, 9-11 ancient

/// A weapon screen of twelve weapons (price of weapon n: 100 n) whose scene shows weapon 4 first.
json weaponScreen() {
    // The weapon objects, the references to them, the prices, the names and the stats are parallel
    // lists: entry i of each describes weapon i.
    json weapons = json::array(), refs = json::array(), prices = json::array(), names = json::array(), stats = json::array();
    for (int i = 0; i < kWeapons; ++i) {
        weapons.push_back({{"name", "Weapon " + std::to_string(i)}, {"active", false}});
        refs.push_back({{"ref", "Weapons/Weapon " + std::to_string(i)}});
        prices.push_back(100 * i);
        names.push_back("Gun " + std::to_string(i));
        // Weapon 4 gets 20 and weapon 9 gets 45. The largest value is 55, below the sliders'
        // maxValue of 100, so a slider can show each stat unclipped.
        stats.push_back(i * 5);
    }
    // The brace depth matters: nlohmann reads a list of string-first pairs as an object and other
    // lists as an array, so the extra layer around the type pair makes components an array holding
    // one object.
    auto text = [](const char* name) { return json{{"name", name}, {"components", {{{"type", "Text"}}}}}; };
    auto slider = [](const char* name) {
        return json{{"name", name}, {"components", {{{"type", "Slider"}, {"maxValue", 100}}}}};
    };
    auto plain = [](const char* name) { return json{{"name", name}}; };
    // The order of the objects is part of a test: Screen is the fifth entry, and the content error
    // is expected to point at /objects/4/components/0. Inserting an object before it changes that
    // path.
    return {{"objects",
             {{{"name", "Wallet"}, {"components", {{{"type", "currency"}}}}},
              {{"name", "AdsManager"}, {"components", {{{"type", "AdsManager"}}}}},
              {{"name", "Weapons"}, {"children", weapons}},
              {{"name", "UI"},
               {"children",
                {text("Price"), text("Name"), text("AncientMode"), slider("Damage"), slider("Range"), slider("Power"),
                 slider("Ammo"), plain("Play"), plain("Lock"), plain("Buy"), plain("Unlocked"),
                 json{{"name", "NotEnough"}, {"active", false}}, plain("OnlyAncientMode"),
                 json{{"name", "Splash"}, {"active", false}}}}},
              {{"name", "Screen"},
               {"components",
                {{{"type", "WeaponSwitch"},
                  {"weapon", refs},
                  {"prices", prices},
                  {"weaponNames", names},
                  {"damagesValues", stats},
                  {"rangeValues", stats},
                  {"powerValues", stats},
                  {"ammoValues", stats},
                  {"damageSlider", {{"ref", "UI/Damage"}}},
                  {"rangeSlider", {{"ref", "UI/Range"}}},
                  {"powerSlider", {{"ref", "UI/Power"}}},
                  {"ammoSlider", {{"ref", "UI/Ammo"}}},
                  {"priceText", {{"ref", "UI/Price"}}},
                  {"nameText", {{"ref", "UI/Name"}}},
                  {"ancientModeText", {{"ref", "UI/AncientMode"}}},
                  {"playButton", {{"ref", "UI/Play"}}},
                  {"lockButton", {{"ref", "UI/Lock"}}},
                  {"buy", {{"ref", "UI/Buy"}}},
                  {"Unloced", {{"ref", "UI/Unlocked"}}},
                  {"NotEnough", {{"ref", "UI/NotEnough"}}},
                  {"onlyAncientMode", {{"ref", "UI/OnlyAncientMode"}}},
                  {"loadingSplash", {{"ref", "UI/Splash"}}},
                  {"current", 4}}}}}}}};
}

class progression_WeaponScreen : public ProgressionTest {
protected:
    /// Writes `scene` to the data dir and loads it in place (no frame).
    void loadJson(const json& scene, const std::string& name = "weapon_screen") {
        // The file name is a parameter because load errors quote it, which lets a test look for
        // its own scene in the message.
        const auto file = data->path() / (name + ".json");
        std::ofstream(file) << scene.dump(2);
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
    }
    /// The weapon screen with `mode` stored, run to its first frame.
    WeaponSwitch& open(const std::string& mode) {
        // The mode is stored before the load so that it is already there on the first frame. An
        // empty mode leaves the key unwritten, which is how the tests describe a player who has
        // not chosen one.
        if (!mode.empty()) store().setString("mode", mode);
        loadJson(weaponScreen());
        frames(1);
        return screen();
    }
    // Looked up anew on each call, so it finds the component of the current scene after
    // startEngine() or another load.
    WeaponSwitch& screen() { return component<WeaponSwitch>("Screen"); }
    std::string text(const std::string& path) { return component<Text>(path).text; }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
    // Compares whole lines, so looking for "0" or "7" is not satisfied by a longer message that
    // merely contains the digit.
    bool logged(const std::string& line) const {
        for (const LogEntry& e : engine->log().entries())
            if (e.text == line) return true;
        return false;
    }
};

// Only three mode strings move the selection: "ancient" to weapon 9, "modern" and "notModern" to
// weapon 0. The others keep the scene's own weapon 4, and "Ancient" shows that the comparison is
// case-sensitive. This is why other tests open with "modernDay" when they want weapon 4 on show.
TEST_F(progression_WeaponScreen, TheModeChoosesTheFirstWeaponOnShow) {
    const struct {
        const char* mode;
        int current;
    } cases[] = {
        {"ancient", 9}, {"modern", 0}, {"notModern", 0}, {"modernDay", 4}, {"modernNight", 4}, {"", 4}, {"Ancient", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        startEngine();
        EXPECT_EQ(open(c.mode).current, c.current);
        EXPECT_EQ(screen().ancientCurrent, 9);
        EXPECT_EQ(screen().total, kWeapons);
    }
}

// Owning a weapon means that the key currentWeapon followed by its number exists. The key without
// a number holds the weapon picked with Play, and its absence is what marks a first visit.
TEST_F(progression_WeaponScreen, TheFirstVisitOwnsTheWeaponOnShowAndTheFirstAncientOne) {
    open("modernDay");
    EXPECT_TRUE(store().hasKey("currentWeapon4"));
    EXPECT_TRUE(store().hasKey("currentWeapon9"));
    EXPECT_FALSE(store().hasKey("currentWeapon0"));
    EXPECT_FALSE(store().hasKey("currentWeapon"));  // only Play picks
    // The screen logs the stored pick: 0 while nothing is stored, and 7 in the second half.
    EXPECT_TRUE(logged("0"));
    EXPECT_TRUE(shown("UI/Play"));
    EXPECT_TRUE(shown("UI/Unlocked"));
    EXPECT_FALSE(shown("UI/Buy"));
    EXPECT_FALSE(shown("UI/Lock"));

    // Once a weapon was picked, a later visit owns nothing new, whatever is on show.
    startEngine();
    // The first half stored currentWeapon9, so its absence below also relies on startEngine()
    // beginning with an empty store. Weapon 9 is then on show but not owned, hence Buy instead of
    // Play.
    store().setInt("currentWeapon", 7);
    open("ancient");
    EXPECT_FALSE(store().hasKey("currentWeapon9"));
    EXPECT_TRUE(logged("7"));
    EXPECT_TRUE(shown("UI/Buy"));
    EXPECT_FALSE(shown("UI/Play"));
}

TEST_F(progression_WeaponScreen, EachFrameShowsTheWeaponOnShow) {
    WeaponSwitch& ws = open("modernDay");
    EXPECT_EQ(text("UI/Price"), "400");
    EXPECT_EQ(text("UI/Name"), "Gun 4");
    EXPECT_FLOAT_EQ(component<Slider>("UI/Power").value, 20);
    EXPECT_FALSE(shown("UI/AncientMode"));
    // Assigns the field without calling a browsing method, so the new texts and values can only
    // come from the per-frame refresh.
    ws.current = 9;
    frames(1);
    EXPECT_EQ(text("UI/Price"), "900");
    EXPECT_FLOAT_EQ(component<Slider>("UI/Ammo").value, 45);
    EXPECT_TRUE(shown("UI/AncientMode"));
}

TEST_F(progression_WeaponScreen, NotEnoughCoinsShowsANoticeThatStaysUntilAPurchaseSucceeds) {
    // One coin short of weapon 5, which costs 500.
    store().setInt("coins", 499);
    WeaponSwitch& ws = open("modernDay");
    ws.current = 5;
    ws.BuyObject();
    EXPECT_TRUE(shown("UI/NotEnough"));
    EXPECT_FALSE(store().hasKey("currentWeapon5"));
    // Browsing and further frames must not clear the notice. Since this also moves the selection,
    // weapon 5 is selected again before the second attempt.
    ws.nextVehicle();
    frames(2);
    EXPECT_TRUE(shown("UI/NotEnough"));

    ws.current = 5;
    component<currency>("Wallet").increaseCoins(1);
    ws.BuyObject();
    EXPECT_FALSE(shown("UI/NotEnough"));
    EXPECT_TRUE(store().hasKey("currentWeapon5"));
    // 499 + 1 - 500 leaves 0, and the stored amount and the wallet component's own count must
    // agree on it.
    EXPECT_EQ(store().getInt("coins"), 0);
    EXPECT_EQ(component<currency>("Wallet").coins, 0);
}

// Each row gives weapon, mode and stored scene, then whether a load is requested, the mismatch
// notice appears and the loading overlay appears. Weapons 0-8 suit the two modern hunts, 9-11 suit
// "ancient", and "notModern" takes either kind. With no mode stored nothing is shown or loaded.
// Scene names that are not hunts, including "desert" in lower case, still raise the overlay but
// request no load.
TEST_F(progression_WeaponScreen, PlayStartsTheStoredHuntOnlyWithAWeaponThatSuitsTheMode) {
    const struct {
        int weapon;
        const char* mode;
        const char* scene;
        bool loads, notice, overlay;
    } cases[] = {
        {3, "modernDay", "Desert", true, false, true},    {8, "modernNight", "Mountain", true, false, true},
        {9, "ancient", "Jungle", true, false, true},      {11, "ancient", "Desert", true, false, true},
        {9, "modernDay", "Desert", false, true, false},   {11, "modernNight", "Desert", false, true, false},
        {8, "ancient", "Desert", false, true, false},     {0, "notModern", "Desert", true, false, true},
        {9, "notModern", "Jungle", true, false, true},    {3, "", "Desert", false, false, false},
        {3, "modernDay", "MainMenu", false, false, true}, {3, "modernDay", "", false, false, true},
        {3, "modernDay", "desert", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.weapon) + " " + c.mode + " " + c.scene);
        startEngine();
        store().setString("scene", c.scene);
        WeaponSwitch& ws = open(c.mode);
        // Taken before Play so that the check measures only the video Play itself adds.
        const int videos = videoAds().showCount();
        ws.current = c.weapon;
        ws.Play();
        // The pick is stored even in the rows where the hunt is refused.
        EXPECT_EQ(store().getInt("currentWeapon"), c.weapon);
        // No frame runs after Play, so a requested load is still pending and can be inspected
        // here.
        EXPECT_EQ(pendingLoad().has_value(), c.loads);
        if (c.loads) {
            EXPECT_EQ(pendingLoad()->name, c.scene);
            EXPECT_TRUE(pendingLoad()->async);
        }
        EXPECT_EQ(shown("UI/OnlyAncientMode"), c.notice);
        EXPECT_EQ(shown("UI/Splash"), c.overlay);
        EXPECT_EQ(videoAds().showCount(), videos + 1);  // in every case, last
    }
}

TEST_F(progression_WeaponScreen, BackShowsTheOverlayAndReturnsToTheMenu) {
    open("modernDay").back();
    EXPECT_TRUE(shown("UI/Splash"));
    ASSERT_TRUE(pendingLoad().has_value());
    EXPECT_EQ(pendingLoad()->name, "MainMenu");
    EXPECT_TRUE(pendingLoad()->async);
    EXPECT_EQ(videoAds().showCount(), 1);
}

TEST_F(progression_WeaponScreen, StorePagesComeFromConfiguration) {
    // Starts from the shipped configuration and replaces only the links, so the rest of the engine
    // runs with its usual settings. The restart has to come before open(), because it is the new
    // engine that must load the scene.
    json config = json::parse(std::ifstream(std::filesystem::path(HUNT_CONTENT_DIR) / "config.json"));
    config["links"] = {{"rateUs", "https://example.org/rate"}, {"developer", "https://example.org/games"}};
    restartWithConfig(config.dump());
    WeaponSwitch& ws = open("modernDay");
    ws.Rateus();
    ws.MoreGames();
    EXPECT_EQ(logCount("[engine] open URL https://example.org/rate"), 1);
    EXPECT_EQ(logCount("[engine] open URL https://example.org/games"), 1);
}

TEST_F(progression_WeaponScreen, AStorePageThisBuildDoesNotLinkIsANoticeOnScreen) {
    // The shipped build has no store links.
    store().setString("mode", "modernDay");
    openScene("Inventory");
    for (const char* op : {"Rateus", "MoreGames"}) {
        SCOPED_TRACE(op);
        call("WeaponScreen", "WeaponSwitch", op);
        EXPECT_TRUE(active("Canvas/Notice/Box"));
        EXPECT_EQ(component<Text>("Canvas/Notice/Box/Label").text, kNoLinkNotice);
        // Waits until the notice has gone, so that the one seen in the next round must come from
        // that round's own call.
        seconds(3.2);
        EXPECT_FALSE(active("Canvas/Notice/Box"));
    }
    EXPECT_EQ(logCount("[engine] open URL"), 0);
}

TEST_F(progression_WeaponScreen, AWeaponNumberOutsideTheListIsReportedOnceAndShowsNothing) {
    WeaponSwitch& ws = open("modernDay");
    ws.current = 20;  // as if an odd mode or a hand-edited scene had put it there
    // Several frames with the same bad number must give one report, not one per frame.
    frames(5);
    EXPECT_EQ(logCount("[engine] Screen: weapon 20 is not in the weapon list of 12 weapons"), 1);
    // Still the text from the first frame, for weapon 4: an invalid number leaves the labels as
    // they were.
    EXPECT_EQ(text("UI/Price"), "400");
    ws.BuyObject();
    EXPECT_EQ(logCount("[engine] Screen: weapon 20 has no price; nothing bought"), 1);
    ws.nextVehicle();  // browsing brings it back into the list
    EXPECT_EQ(ws.current, 0);
}

// Each row damages one field of an otherwise valid scene. Loading must throw a ContentError that
// names the file, the component's path and the exact mismatch. The last row uses 12, the first
// number past the end of a list numbered 0-11.
TEST_F(progression_WeaponScreen, ContentWhoseListsDisagreeDoesNotLoad) {
    const struct {
        const char* name;
        const char* field;
        json value;
        const char* fault;
    } cases[] = {
        {"a price short", "prices", json::array({0, 100}), "prices has 2 entries for the 12 weapons"},
        {"a name too many", "weaponNames", json(std::vector<std::string>(13, "Gun")), "weaponNames has 13 entries for the 12 weapons"},
        {"stats missing", "ammoValues", json::array(), "ammoValues has 0 entries for the 12 weapons"},
        {"first weapon past the list", "current", 12, "current is 12, not one of the weapon numbers 0-11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json scene = weaponScreen();
        for (json& o : scene["objects"])
            if (o["name"] == "Screen") o["components"][0][c.field] = c.value;
        try {
            loadJson(scene, "bad_weapon_screen");
            // Reached only when loading did not throw; without it a scene that loads would pass
            // unnoticed.
            ADD_FAILURE() << "the scene loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad_weapon_screen.json: /objects/4/components/0: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace hunt::test
