#include "progression/MenuScreens.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "progression/LevelLocks.h"

namespace hunt {

void MenuScreens::reflect(Reflect<MenuScreens>& r) {
    r.field("screens", &MenuScreens::screens);
    r.op("Show", &MenuScreens::Show);
}

void MenuScreens::update() {
    if (screens.empty() || !screens.front() || !engine().input().getKeyDown("Escape")) return;
    if (!screens.front()->activeSelf()) Show(screens.front()->name);
}

void MenuScreens::Show(std::string screen) {
    const bool known = std::any_of(screens.begin(), screens.end(), [&](const Ref<GameObject>& s) { return s && s->name == screen; });
    if (!known) {
        engine().log().engineWarning("{}: no screen named {}", gameObject().name, screen);
        return;
    }
    for (const Ref<GameObject>& s : screens) setActiveIfSet(s, s && s->name == screen);
}

}  // namespace hunt
