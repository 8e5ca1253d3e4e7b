/*
 * Each frame update copies the shown index and mode flags from Showroom and the coin balance from
 * the settings store, then switches the select, buy and forbidden panels to match. BuyVehicle
 * works on those copies and writes ownership and the reduced balance back to the store, so the
 * panels change at the next update. Ownership is one store key per vehicle index, and awake makes
 * sure vehicle 0 has its key.
 */
#include "vehicles/ShowroomHandler.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "vehicles/Showroom.h"
#include "vehicles/VehicleList.h"

namespace hunt {

namespace {

// Tolerates an empty reference and calls setActive only on a real change, since update asks for
// the same states every frame.
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Returns the first bad id as a message, or an empty string when the whole list is within 0..10.
std::string checkIds(const std::vector<int>& ids, const char* name) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] < 0 || ids[i] >= VehicleList::kCount)
            return fmt::format("{}[{}] = {} is not a vehicle of the catalogue (0..{})", name, i, ids[i], VehicleList::kCount - 1);
    return {};
}

}  // namespace

Ref<ShowroomHandler> ShowroomHandler::_Instance;

void ShowroomHandler::reflect(Reflect<ShowroomHandler>& r) {
    r.field("arenaForbiddenCarIDs", &ShowroomHandler::arenaForbiddenCarIDs);
    r.field("highwayForbiddenCarIDs", &ShowroomHandler::highwayForbiddenCarIDs);
    r.field("selectButton", &ShowroomHandler::selectButton).field("cantSelectThisVehicle", &ShowroomHandler::cantSelectThisVehicle);
    r.field("buyThisVehicle", &ShowroomHandler::buyThisVehicle).field("notEnoughCoins", &ShowroomHandler::notEnoughCoins);
    r.field("priceLabel", &ShowroomHandler::priceLabel);
    r.field("playerCoins", &ShowroomHandler::playerCoins).field("carIndex", &ShowroomHandler::carIndex);
    r.field("vehiclePrices", &ShowroomHandler::vehiclePrices).field("forbidden", &ShowroomHandler::forbidden);
    r.field("showroomCamera", &ShowroomHandler::showroomCamera);
    r.op("BuyVehicle", &ShowroomHandler::BuyVehicle);
    r.validate(&ShowroomHandler::validate);
}

// Stops at the first problem and returns it as text; an empty string means the data passed.
std::string ShowroomHandler::validate() const {
    if (vehiclePrices.size() != static_cast<size_t>(VehicleList::kCount))
        return fmt::format("vehiclePrices has {} prices; the catalogue has {} vehicles", vehiclePrices.size(), VehicleList::kCount);
    for (size_t i = 0; i < vehiclePrices.size(); ++i)
        if (vehiclePrices[i] < 0) return fmt::format("vehiclePrices[{}] = {} is negative", i, vehiclePrices[i]);
    if (std::string f = checkIds(arenaForbiddenCarIDs, "arenaForbiddenCarIDs"); !f.empty()) return f;
    return checkIds(highwayForbiddenCarIDs, "highwayForbiddenCarIDs");
}

ShowroomHandler* ShowroomHandler::Instance() {
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<ShowroomHandler>();
    return _Instance.get();
}

void ShowroomHandler::awake() {
    SettingsStore& store = engine().store();
    const std::string owned0 = familyKey(keys::kOwnedCarPrefix, 0);
    // Vehicle 0 is granted without a purchase, and an existing key is left as it is.
    if (!store.hasKey(owned0)) store.setInt(owned0, 1);
}

void ShowroomHandler::onEnable() {
    if (Camera* cam = showroomCamera.get())
        if (FlareLayer* flares = cam->getComponent<FlareLayer>()) flares->setEnabled(engine().store().getInt(keys::kLensFlares) != 0);
}

int ShowroomHandler::price() const {
    // An index without a price costs 0 rather than reading past the list.
    return carIndex >= 0 && carIndex < static_cast<int>(vehiclePrices.size()) ? vehiclePrices[static_cast<size_t>(carIndex)] : 0;
}

void ShowroomHandler::update() {
    Showroom* room = Showroom::Instance();
    if (!room) return;
    SettingsStore& store = engine().store();
    carIndex = room->carIndex;
    playerCoins = store.getInt(keys::kPlayerCoins);
    // Both flags come from one scene name, so at most one mode's list applies; in any other scene
    // nothing is forbidden.
    if (room->arenaMode) {
        forbidden = contains(arenaForbiddenCarIDs, carIndex);
        show(cantSelectThisVehicle, forbidden);
    }
    if (room->highwayMode) {
        forbidden = contains(highwayForbiddenCarIDs, carIndex);
        show(cantSelectThisVehicle, forbidden);
    }
    if (!room->arenaMode && !room->highwayMode) {
        forbidden = false;
        show(cantSelectThisVehicle, false);
    }
    // The key's presence counts as ownership, not its value.
    if (store.hasKey(familyKey(keys::kOwnedCarPrefix, carIndex))) {
        show(buyThisVehicle, false);
        show(selectButton, !forbidden);
    } else {
        show(buyThisVehicle, true);
        show(selectButton, false);
        if (Text* label = priceLabel.get()) {
            // The label is rewritten every frame here, so the number is formatted in a stack
            // buffer; 16 characters hold any 32-bit int, sign included.
            char buf[16];
            const auto end = fmt::format_to_n(buf, sizeof buf, "{}", price()).out;
            label->text.assign(buf, end);
        }
    }
}

void ShowroomHandler::BuyVehicle() {
    const int cost = price();
    // With 300 coins and a price of 500 the message asks for 200 more and nothing is stored.
    if (playerCoins < cost) {
        show(notEnoughCoins, true);
        if (GameObject* panel = notEnoughCoins.get())
            if (Text* t = panel->getComponentInChildren<Text>(true))
                t->text = fmt::format("You have to earn {} tokens too. Or you can buy tokens from here!", cost - playerCoins);
        return;
    }
    show(notEnoughCoins, false);
    SettingsStore& store = engine().store();
    // Both writes use the index and balance copied by the last update.
    store.setInt(familyKey(keys::kOwnedCarPrefix, carIndex), 1);
    store.setInt(keys::kPlayerCoins, playerCoins - cost);
}

}  // namespace hunt
