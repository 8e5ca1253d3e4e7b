/*
 * Keeps one menu screen active out of a wired list, addressed by object name. Buttons and the back
 * key both end in Show(), which also notes the name of the screen it hides so that ShowPrevious()
 * can return there.
 */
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
    r.op("Show", &MenuScreens::Show).op("ShowPrevious", &MenuScreens::ShowPrevious);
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
    for (const Ref<GameObject>& s : screens) {
        // The outgoing screen's name is taken before the next statement switches it off. Showing
        // the screen that is already on leaves m_previous as it was.
        if (s && s->activeSelf() && s->name != screen) m_previous = s->name;
        setActiveIfSet(s, s && s->name == screen);
    }
}

void MenuScreens::ShowPrevious() {
    if (!m_previous.empty()) Show(m_previous);
    else if (!screens.empty() && screens.front()) Show(screens.front()->name);
}

}  // namespace hunt
