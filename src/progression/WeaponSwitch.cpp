/*
 * Lets the player browse weapons by number, buy them for wallet coins and start a hunt with the
 * chosen one. The shared state is `current`: the browse operations change it at once, update()
 * refreshes texts, sliders and buttons from it each frame, and the Switch() task swaps the models
 * a little later. Ownership is kept in the settings store as one key per weapon, written by
 * start() and BuyObject() and read back by update(). Play() weighs the weapon's number against the
 * stored mode before it loads a scene.
 */
#include "progression/WeaponSwitch.h"

#include <charconv>

#include <fmt/format.h>

#include "ads/AdsManager.h"
#include "core/Notice.h"
#include "core/StoreKeys.h"
#include "core/currency.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "progression/LevelLocks.h"

namespace hunt {

namespace {

/// A stored value for the account: "none" when it is empty.
std::string orNone(std::string v) { return v.empty() ? std::string("none") : v; }

// awake() copies this into ancientCurrent, which Play() compares with, while update() uses the
// constant itself for the ancient label; the two have to agree.
constexpr int kFirstAncientWeapon = 9;
constexpr float kSwitchDelay = 0.45f;  // s of game time: the outgoing model's exit animation
constexpr std::string_view kModeModern = "modern";  // nothing writes it; the screen still honours it
constexpr std::string_view kHuntingScenes[] = {"Desert", "Jungle", "Mountain"};

/// Calls operation `op` of the component named `type` on `object` with a string, when both exist.
/// The animation components are looked up by name so the screen works with or without them.
void callWithString(GameObject* object, std::string_view type, std::string_view op, const char* arg) {
    if (!object) return;
    Component* c = object->getComponent(type);
    const OpInfo* info = c ? c->type().op(op) : nullptr;
    // The argument kind is checked first, so an operation of the same name that takes something
    // else is left uncalled.
    if (info && info->arg == ArgKind::String) info->call(c, OpArg(std::string(arg)));
}

void setText(Text& t, std::string_view s) {
    if (t.text != s) t.text.assign(s.data(), s.size());  // reuses the text's storage: no allocation per frame
}

void setSlider(const Ref<Slider>& slider, float value) {
    if (Slider* s = slider.get()) s->setValue(value);
}

void setTextShown(const Ref<Text>& text, bool on) {
    // Comparing with activeSelf() first means the object is switched only on a change, although
    // update() asks every frame.
    if (Text* t = text.get(); t && t->gameObject().activeSelf() != on) t->gameObject().setActive(on);
}

void showVideoAd() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoAd();
}

}  // namespace

void WeaponSwitch::reflect(Reflect<WeaponSwitch>& r) {
    r.field("weapon", &WeaponSwitch::weapon);
    r.field("damageSlider", &WeaponSwitch::damageSlider);
    r.field("rangeSlider", &WeaponSwitch::rangeSlider);
    r.field("powerSlider", &WeaponSwitch::powerSlider);
    r.field("ammoSlider", &WeaponSwitch::ammoSlider);
    r.field("damagesValues", &WeaponSwitch::damagesValues);
    r.field("rangeValues", &WeaponSwitch::rangeValues);
    r.field("powerValues", &WeaponSwitch::powerValues);
    r.field("ammoValues", &WeaponSwitch::ammoValues);
    r.field("playButton", &WeaponSwitch::playButton);
    r.field("lockButton", &WeaponSwitch::lockButton);
    r.field("prices", &WeaponSwitch::prices);
    r.field("priceText", &WeaponSwitch::priceText);
    r.field("ancientModeText", &WeaponSwitch::ancientModeText);
    r.field("weaponNames", &WeaponSwitch::weaponNames);
    r.field("nameText", &WeaponSwitch::nameText);
    r.field("NotEnough", &WeaponSwitch::NotEnough);
    r.field("buy", &WeaponSwitch::buy);
    r.field("Unloced", &WeaponSwitch::Unloced);
    r.field("onlyAncientMode", &WeaponSwitch::onlyAncientMode);
    r.field("loadingSplash", &WeaponSwitch::loadingSplash);

    r.field("current", &WeaponSwitch::current);
    r.field("ancientCurrent", &WeaponSwitch::ancientCurrent);
    r.field("total", &WeaponSwitch::total);

    // Each string is the name a lookup by name uses, as callWithString() does with type().op(), so
    // it has to stay the same when the C++ member is renamed.
    r.op("nextVehicle", &WeaponSwitch::nextVehicle);
    r.op("preVehicle", &WeaponSwitch::preVehicle);
    r.op("BuyObject", &WeaponSwitch::BuyObject);
    r.op("Play", &WeaponSwitch::Play);
    r.op("back", &WeaponSwitch::back);
    r.op("ShowRewardedAd", &WeaponSwitch::ShowRewardedAd);
    r.op("MoreGames", &WeaponSwitch::MoreGames);
    r.op("Rateus", &WeaponSwitch::Rateus);
    r.validate(&WeaponSwitch::validate);
}

// Reports the first mismatch only, in the order of the table. With 3 weapons and 2 prices the
// answer is "prices has 2 entries for the 3 weapons of the weapon list". An empty weapon list
// passes with any `current`, provided the other arrays are empty too.
std::string WeaponSwitch::validate() const {
    const size_t n = weapon.size();
    const struct {
        const char* name;
        size_t size;
    } arrays[] = {
        {"prices", prices.size()},           {"weaponNames", weaponNames.size()}, {"damagesValues", damagesValues.size()},
        {"rangeValues", rangeValues.size()}, {"powerValues", powerValues.size()}, {"ammoValues", ammoValues.size()},
    };
    for (const auto& a : arrays)
        if (a.size != n) return fmt::format("{} has {} entries for the {} weapons of the weapon list", a.name, a.size, n);
    if (n > 0 && (current < 0 || current >= static_cast<int>(n)))
        return fmt::format("current is {}, not one of the weapon numbers 0-{}", current, n - 1);
    return {};
}

// update() reads six arrays with one number, so each is tested on its own; a single short array
// makes the weapon unshowable instead of being read past its end. The negative test comes first
// because the cast would turn -1 into a huge index.
bool WeaponSwitch::onShow(int index) const {
    if (index < 0) return false;
    const size_t i = static_cast<size_t>(index);
    return i < weapon.size() && i < prices.size() && i < weaponNames.size() && i < damagesValues.size() &&
           i < rangeValues.size() && i < powerValues.size() && i < ammoValues.size();
}

// ---- at creation ----

void WeaponSwitch::awake() {
    // Needed by start(), which marks this weapon as owned on a first visit.
    ancientCurrent = kFirstAncientWeapon;
    const std::string mode = engine().store().getString(keys::kMode);
    if (mode == keys::kModeAncient)
        current = kFirstAncientWeapon;
    else if (mode == kModeModern || mode == keys::kModeNotModern)
        current = 0;
    // The day and night modes, and no mode at all, keep the scene's first weapon.
}

// ---- once before the first frame ----

void WeaponSwitch::start() {
    // Switch() waits in game time, so a time scale of 0 carried over from a pause would keep the
    // first model from being chosen.
    engine().time().timeScale = 1;
    setTextShown(ancientModeText, false);
    setActiveIfSet(onlyAncientMode, false);
    // The browse operations wrap at total and the loop in Switch() stops at it, so it is set
    // before either can need it.
    total = static_cast<int>(weapon.size());
    startTask(Switch(current));

    SettingsStore& store = engine().store();
    // Play() writes this key, so a visit that ends without Play() grants the starting weapons
    // again next time. In an ancient hunt `current` is already 9 and both writes go to the same
    // key.
    if (!store.hasKey(keys::kCurrentWeapon)) {
        // Never picked a weapon: the one on show and the first ancient one are owned from the start.
        store.setInt(familyKey(keys::kOwnedWeaponPrefix, current), 1);
        store.setInt(familyKey(keys::kOwnedWeaponPrefix, ancientCurrent), 1);
    }
    engine().log().info(std::to_string(store.getInt(keys::kCurrentWeapon)));
    // The live wallet is preferred; the stored coin count stands in when the scene has none.
    const currency* wallet = currency::Instance.get();
    engine().log().narrate(fmt::format("Weapon screen for a {} hunt in {}: {} on show, {} coins in the wallet",
                                       orNone(store.getString(keys::kMode)), orNone(store.getString(keys::kScene)),
                                       nameOf(current), wallet ? wallet->coins : store.getInt(keys::kCoins)));
}

// Any number gives a usable name: one outside the list comes back as text such as "weapon 40", so
// log lines need no range check of their own.
std::string WeaponSwitch::nameOf(int index) const {
    if (index >= 0 && index < static_cast<int>(weaponNames.size())) return weaponNames[static_cast<size_t>(index)];
    return fmt::format("weapon {}", index);
}

// The task holds its own copy of `index`, so a later change of `current` does not redirect one
// that is already waiting. An index outside the list hides every model.
Task WeaponSwitch::Switch(int index) {
    co_await wait(kSwitchDelay);
    for (int i = 0; i < total && i < static_cast<int>(weapon.size()); ++i) setActiveIfSet(weapon[i], i == index);
}

// ---- each frame ----

void WeaponSwitch::update() {
    // The back key (Escape, a pad's B) leaves the screen as its back button does.
    if (engine().input().getKeyDown("Escape")) back();

    if (onShow(current)) {
        const size_t i = static_cast<size_t>(current);
        if (Text* t = priceText.get()) {
            // A 32-bit int takes at most 11 characters with its sign, so 16 bytes are enough and
            // the to_chars result needs no error check.
            char buf[16];
            const auto res = std::to_chars(buf, buf + sizeof buf, prices[i]);
            setText(*t, std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
        }
        if (Text* t = nameText.get()) setText(*t, weaponNames[i]);
        setSlider(damageSlider, damagesValues[i]);
        setSlider(rangeSlider, rangeValues[i]);
        setSlider(powerSlider, powerValues[i]);
        setSlider(ammoSlider, ammoValues[i]);
    } else if (m_warnedIndex != current) {
        m_warnedIndex = current;
        engine().log().engineWarning("{}: weapon {} is not in the weapon list of {} weapons; its name, price and stats are not shown",
                                     gameObject().name, current, weapon.size());
    }

    // Owning a weapon means that its key exists; the value is not looked at. Reading the key each
    // frame is what swaps the buy and lock objects for the play button after a purchase, since
    // BuyObject() touches none of them.
    const bool owned = engine().store().hasKey(familyKey(keys::kOwnedWeaponPrefix, current));
    setActiveIfSet(buy, !owned);
    setActiveIfSet(playButton, owned);
    setActiveIfSet(lockButton, !owned);
    setActiveIfSet(Unloced, owned);

    setTextShown(ancientModeText, current >= kFirstAncientWeapon);
}

// ---- browse ----

void WeaponSwitch::playExitAnimations() {
    // Both callers run this before they move `current`, so the trigger reaches the model that is
    // leaving.
    if (current >= 0 && current < static_cast<int>(weapon.size())) callWithString(weapon[current].get(), "Animator", "SetTrigger", "Exit");
    if (Text* t = nameText.get()) callWithString(&t->gameObject(), "Animation", "Play", "objName");
}

void WeaponSwitch::nextVehicle() {
    playExitAnimations();
    // Wraps after the last weapon: with a total of 12, 10 goes to 11 and 11 goes to 0. Name, price
    // and buttons follow at the next update(), while the old model stays up until Switch() has
    // waited.
    current = current + 1 >= total ? 0 : current + 1;
    startTask(Switch(current));
}

void WeaponSwitch::preVehicle() {
    playExitAnimations();
    // The same wrap backwards: with a total of 12, 0 goes to 11.
    current = current <= 0 ? total - 1 : current - 1;
    startTask(Switch(current));
}

// ---- buy and play ----

void WeaponSwitch::BuyObject() {
    // Only the price list is tested, as it is the one array read here; nameOf() copes with any
    // number.
    if (current < 0 || current >= static_cast<int>(prices.size())) {
        engine().log().engineWarning("{}: weapon {} has no price; nothing bought", gameObject().name, current);
        return;
    }
    currency* wallet = currency::Instance.get();
    if (!wallet) {
        engine().log().engineWarning("{}: no wallet in the scene; nothing bought", gameObject().name);
        return;
    }
    const int price = prices[static_cast<size_t>(current)];
    // An exact balance is enough: with 500 coins a price of 500 goes through and 501 is refused.
    if (wallet->coins < price) {
        setActiveIfSet(NotEnough, true);
        engine().log().narrate(fmt::format("Too few coins for the {}: {} needed, {} in the wallet", nameOf(current), price,
                                           wallet->coins));
        return;
    }
    // The notice from an earlier refusal may still be up; a purchase that goes through takes it
    // down.
    setActiveIfSet(NotEnough, false);
    engine().store().setInt(familyKey(keys::kOwnedWeaponPrefix, current), 1);
    wallet->reduceCoins(price);
    engine().log().narrate(fmt::format("Bought the {} for {} coins: {} left", nameOf(current), price, wallet->coins));
}

void WeaponSwitch::Play() {
    SettingsStore& store = engine().store();
    // Once this key exists, start() no longer hands out the starting weapons.
    store.setInt(keys::kCurrentWeapon, current);  // stored whatever follows

    const std::string mode = store.getString(keys::kMode);
    // With ancientCurrent at 9, weapon 8 counts as modern and weapon 9 as ancient.
    const bool ancientWeapon = current >= ancientCurrent;
    const bool modernMode = mode == keys::kModeModernDay || mode == keys::kModeModernNight;
    const bool ancientMode = mode == keys::kModeAncient;
    // The wild environments take any weapon: a play button that never starts their hunt would
    // leave the player nowhere to go.
    const bool wildMode = mode == keys::kModeNotModern;
    // For example, weapon 3 passes for a day or night hunt and weapon 10 for an ancient one.
    // Weapon 10 in a day hunt, or weapon 3 in an ancient one, falls through to the branch that
    // shows onlyAncientMode.
    if (wildMode || (ancientWeapon && ancientMode) || (!ancientWeapon && modernMode)) {
        const std::string scene = store.getString(keys::kScene);
        // Only the hunting scenes are started from here; any other stored name loads nothing.
        bool known = false;
        for (std::string_view hunting : kHuntingScenes)
            if (scene == hunting) {
                engine().loadScene(scene, /*async*/ true);
                known = true;
            }
        setActiveIfSet(loadingSplash, true);
        if (known) engine().log().narrate(fmt::format("Picked the {}; off to {}", nameOf(current), scene));
    } else if (ancientMode || modernMode) {
        // One object serves both mismatches, a modern weapon in an ancient hunt and an ancient
        // weapon in a day or night hunt; the log line names the actual pair.
        setActiveIfSet(onlyAncientMode, true);
        engine().log().narrate(fmt::format("The {} does not suit a {} hunt; pick another", nameOf(current), mode));
    }
    // Any other mode starts nothing.
    showVideoAd();
}

void WeaponSwitch::back() {
    engine().log().narrate("Back to the main menu");
    showVideoAd();
    // The splash goes up before the load is requested, so it is on show while the menu loads in
    // the background.
    setActiveIfSet(loadingSplash, true);
    engine().loadScene("MainMenu", /*async*/ true);
}

void WeaponSwitch::ShowRewardedAd() {
    // The facade pays the wallet for a watched reward.
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoAdAndNetworkRewarded();
}

void WeaponSwitch::MoreGames() { Notice::openLink(engine(), gameObject().name, "/links/developer"); }

void WeaponSwitch::Rateus() { Notice::openLink(engine(), gameObject().name, "/links/rateUs"); }

}  // namespace hunt
