/*
 * Passes a button press on to the main menu's handler, which is looked up at each press and not
 * kept. When something it needs is missing from the scene, the press logs a warning and changes
 * nothing.
 */
#include "frontend/SelectCar.h"

#include "frontend/MenuHandlerMainMenu.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "vehicles/Showroom.h"

namespace hunt {

void SelectCar::reflect(Reflect<SelectCar>& r) { r.op("SelectedCar", &SelectCar::SelectedCar); }

void SelectCar::SelectedCar() {
    MenuHandlerMainMenu* menu = MenuHandlerMainMenu::Instance();
    Showroom* showroom = Showroom::Instance();
    // When both are missing, the message names only the main menu handler: the showroom is named
    // just when a menu was found.
    if (!menu || !showroom) {
        engine().log().engineWarning("{}: no {} in the scene; no vehicle chosen", gameObject().name, menu ? "showroom" : "main menu handler");
        return;
    }
    menu->SelectCar(showroom->carIndex);
}

void SelectScene::reflect(Reflect<SelectScene>& r) {
    r.field("sceneName", &SelectScene::sceneName);
    r.op("OnClick", &SelectScene::OnClick);
}

void SelectScene::OnClick() {
    if (MenuHandlerMainMenu* menu = MenuHandlerMainMenu::Instance()) menu->SelectScene(sceneName);
    else engine().log().engineWarning("{}: no main menu handler in the scene; no scene chosen", gameObject().name);
}

}  // namespace hunt
