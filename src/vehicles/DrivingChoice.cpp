/*
 * Keeps the menu's choices in the settings store rather than in the object: the select and reward
 * operations write there, update reads the balance and scene back into the labels each frame, and
 * StartScene loads whatever was stored last. The vehicle index comes from the showroom, so
 * choosing a vehicle needs one to exist.
 */
#include "vehicles/DrivingChoice.h"

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "vehicles/Showroom.h"

namespace hunt {

void DrivingChoice::reflect(Reflect<DrivingChoice>& r) {
    r.field("showroom", &DrivingChoice::showroom);
    r.op("OpenShowroom", &DrivingChoice::OpenShowroom).op("CloseShowroom", &DrivingChoice::CloseShowroom);
    r.op("SelectCar", &DrivingChoice::SelectCar).op("SelectScene", &DrivingChoice::SelectScene);
    r.field("coinsLabel", &DrivingChoice::coinsLabel).field("sceneLabel", &DrivingChoice::sceneLabel);
    r.op("StartScene", &DrivingChoice::StartScene).op("EarnVirtualItem", &DrivingChoice::EarnVirtualItem);
}

void DrivingChoice::OpenShowroom() {
    // The stage goes on first, so the vehicle has a floor under it when it is spawned.
    if (GameObject* s = showroom.get()) s->setActive(true);
    if (Showroom* room = Showroom::Instance()) room->SpawnCar();
}

// The vehicle on show stands on the stage but is not part of it: it goes with the stage, or it
// would fall through the space where the stage's floor was.
void DrivingChoice::CloseShowroom() {
    if (GameObject* s = showroom.get()) s->setActive(false);
    if (Showroom* room = Showroom::Instance())
        if (GameObject* shown = room->currentCar.get()) engine().destroy(shown);
}

void DrivingChoice::SelectCar() {
    // With no showroom the index stored earlier stays as it was.
    if (Showroom* room = Showroom::Instance()) engine().store().setInt(keys::kCarIndex, room->carIndex);
}

void DrivingChoice::SelectScene(std::string sceneName) { engine().store().setString(keys::kSceneIndex, sceneName); }

void DrivingChoice::StartScene() {
    const std::string scene = engine().store().getString(keys::kSceneIndex);
    if (!scene.empty()) engine().loadScene(scene);
}

void DrivingChoice::EarnVirtualItem(bool successful) {
    if (!successful) return;
    SettingsStore& store = engine().store();
    // The reward adds to the stored balance: 2000 becomes 3500.
    store.setInt(keys::kPlayerCoins, store.getInt(keys::kPlayerCoins) + 1500);
}

void DrivingChoice::update() {
    SettingsStore& store = engine().store();
    if (Text* label = coinsLabel.get()) {
        char buf[32];
        // The formatter writes no terminating zero, so the text is taken up to the end it returns.
        // The longest int needs 11 characters and the suffix 7, well within 32.
        const auto end = fmt::format_to_n(buf, sizeof buf, "{} tokens", store.getInt(keys::kPlayerCoins)).out;
        label->text.assign(buf, end);
    }
    if (Text* label = sceneLabel.get()) {
        // Seven is the length of "Scene: ". The size test must come before substr, which throws
        // when it starts past the end of the text.
        std::string scene = store.getString(keys::kSceneIndex);
        if (scene.empty()) scene = "choose one";
        // The scene's name is translated too (a text of its own in the tables).
        if (label->text.size() < 7 || std::string_view(label->text).substr(7) != scene) label->setFormatted("Scene: {0}", {scene});
    }
}

}  // namespace hunt
