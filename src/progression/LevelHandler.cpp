/*
 * Keeps the look of the menu entries in step with the ownership keys in the store. The store is
 * the only record: awake seeds it, Purchase writes to it, and Check reads it back and switches
 * each entry's collider and price label. Whatever changes a key elsewhere has to call Check for
 * the entries to follow.
 */
#include "progression/LevelHandler.h"

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LevelLocks.h"

namespace hunt {

namespace {

constexpr std::string_view kPriceLabel = "Price Label";
// By name: the menu needs only the collider's enabled flag, and an entry without one (a plain UI
// button) simply has nothing to switch.
constexpr std::string_view kColliderType = "BoxCollider";

void setColliderEnabled(GameObject& entry, bool on) {
    Component* c = entry.getComponent(kColliderType);
    // The isBehaviour test guards the downcast; a component of any other kind is left as it is.
    if (c && c->type().isBehaviour) static_cast<Behaviour*>(c)->setEnabled(on);
}

}  // namespace

void LevelHandler::reflect(Reflect<LevelHandler>& r) {
    r.field("modes", &LevelHandler::modes);
    r.op("Check", &LevelHandler::Check);
    r.op("Purchase", &LevelHandler::Purchase);
}

void LevelHandler::awake() {
    SettingsStore& store = engine().store();
    for (int n : {0, 1}) {
        const std::string key = familyKey(keys::kOwnedModePrefix, n);
        // Only a missing key is written, so a value already stored is kept.
        if (!store.hasKey(key)) store.setInt(key, 1);
    }
}

void LevelHandler::start() { Check(); }

void LevelHandler::Check() {
    const SettingsStore& store = engine().store();
    for (size_t n = 0; n < modes.size(); ++n) {
        GameObject* entry = modes[n].get();
        if (!entry) continue;
        // The key's presence decides, not its value: a stored 0 also counts as owned.
        const bool owned = store.hasKey(familyKey(keys::kOwnedModePrefix, static_cast<int>(n)));
        setColliderEnabled(*entry, owned);
        if (Transform* label = entry->transform().find(kPriceLabel)) {
            GameObject& o = label->gameObject();
            // Equal flags mean the label is wrong, either owned and shown or unowned and hidden;
            // only then is it switched.
            if (o.activeSelf() == owned) o.setActive(!owned);
        }
    }
}

void LevelHandler::Purchase(int index) {
    // With 5 entries, 0 to 4 pass. Checking first keeps a bad index from leaving a stray key in
    // the store or reading past the end of modes.
    if (index < 0 || index >= static_cast<int>(modes.size())) {
        engine().log().engineWarning("{}: LevelHandler.Purchase({}): there are {} entries; nothing bought", gameObject().name,
                                     index, modes.size());
        return;
    }
    engine().store().setInt(familyKey(keys::kOwnedModePrefix, index), 1);
    // Off and on again: the entry's behaviours run their become-inactive and become-active steps.
    if (GameObject* entry = modes[index].get()) {
        entry->setActive(false);
        entry->setActive(true);
    }
    Check();
}

}  // namespace hunt
