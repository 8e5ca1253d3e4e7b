#pragma once
// The driving scenes' in-game menu: the driving clock, the options menu that freezes the game
// and silences its effects (not its music), the master-volume switch, putting the car back at
// its spawn point, restarting the scene and going back to the first scene of the build.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Image;
class Sprite;

class MenuHandlerGameplay : public Behaviour {
public:
    static void reflect(Reflect<MenuHandlerGameplay>& r);
    static MenuHandlerGameplay* Instance();
    static Ref<MenuHandlerGameplay> _Instance;

    Ref<GameObject> adTemplate;      ///< copied each time the options menu is toggled
    Ref<GameObject> gameplayCanvas;  ///< the driving HUD
    Ref<GameObject> optionsMenu;
    Ref<Image> soundSprite;
    Sprite* soundsONSprite = nullptr;
    Sprite* soundsOFFSprite = nullptr;

    bool optionsMenuOn = false;
    bool soundsOn = false;

    void EnableMenu(GameObject* activeMenu);
    void OptionsMenu();
    void EnableSound();
    void ResetCar();
    void RestartScene();
    void MainMenu();

private:
    void start() override;
    void applyVolume(bool on);
};

}  // namespace hunt
