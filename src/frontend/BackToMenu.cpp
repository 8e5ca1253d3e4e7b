#include "frontend/BackToMenu.h"

#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void BackToMenu::reflect(Reflect<BackToMenu>& r) {
    r.field("scene", &BackToMenu::scene).field("backKey", &BackToMenu::backKey);
    r.op("Back", &BackToMenu::Back);
}

void BackToMenu::Back() { engine().loadScene(scene); }

void BackToMenu::update() {
    // On the key's release: the main menu asks to quit while the back key is held, and would ask
    // at once if the key were still down when it opened.
    if (!backKey.empty() && engine().input().getKeyUp(backKey)) Back();
}

}  // namespace hunt
