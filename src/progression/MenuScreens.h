#pragma once
// The main menu's screens (home, the six level-select screens): one is shown at a time, by name.
// Buttons pass the name of the screen they open.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class MenuScreens : public Behaviour {
public:
    static void reflect(Reflect<MenuScreens>& r);

    std::vector<Ref<GameObject>> screens;

    /// Shows the screen named `screen` and hides the others; an unknown name changes nothing.
    void Show(std::string screen);
    /// Shows the screen that was on before the current one (the first screen when there was none):
    /// a screen reached from several places goes back where the player came from.
    void ShowPrevious();

private:
    std::string m_previous;

    /// The back key goes from a level-select screen back to the first screen (home).
    void update() override;
};

}  // namespace hunt
