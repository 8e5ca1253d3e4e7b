#pragma once
// The way back to the main menu from a scene without a menu of its own (the creature viewer):
// its button, or the back key.
#include <string>

#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class BackToMenu : public Behaviour {
public:
    static void reflect(Reflect<BackToMenu>& r);

    std::string scene = "MainMenu";
    std::string backKey = "Escape";  ///< empty: only the button goes back

    void Back();

private:
    void update() override;
};

}  // namespace hunt
