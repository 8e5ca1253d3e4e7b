#pragma once
// The main menu's panel handler: the showroom coin balance on screen, the options and graphics
// panels (never both open), the master-volume switch, the background and the showroom, the chosen
// vehicle and driving scene, the quality presets and a fixed coin reward. Its start is what a fresh
// install and a return from a slowed hunt rely on: normal game time and the menu's stored defaults.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Image;
class Sprite;
class Text;

class MenuHandlerMainMenu : public Behaviour {
public:
    static void reflect(Reflect<MenuHandlerMainMenu>& r);
    /// The scene's handler, found on first use and kept.
    static MenuHandlerMainMenu* Instance();
    static Ref<MenuHandlerMainMenu> _Instance;

    Ref<Text> coinsLabel;  ///< shows "PlayerCoins"
    Ref<GameObject> backgroundMenu;
    Ref<GameObject> entranceMenu;
    Ref<GameObject> optionsMenu;
    Ref<GameObject> graphicsMenu;
    Ref<GameObject> gameTypeMenu;
    Ref<GameObject> selectVehicleMenu;
    Ref<GameObject> showroom;
    Ref<GameObject> freeRideStagesMenu;
    Ref<GameObject> parkingStagesMenu;
    Ref<GameObject> getCoinsMenu;
    Ref<GameObject> loadingMenu;

    bool optionsMenuOn = false;
    bool graphicsMenuOn = false;
    bool showroomMenuOn = false;
    bool soundsOn = false;  // mirrors the last applied "PlayerVolume"

    Ref<Image> soundSprite;
    Sprite* soundsONSprite = nullptr;
    Sprite* soundsOFFSprite = nullptr;

    /// The integer under "PlayerCoins" (0 when absent).
    int playerCoins() const;

    void DisplayingGUI();
    /// Hides the nine menu panels, then shows `activeMenu` (none when not given).
    void EnableMenu(GameObject* activeMenu);
    void OptionsMenu();
    void GraphicsMenu();
    void EnableSound();
    void EnableBackground();
    void DisableBackground();
    void ShowroomMenu();
    void SelectCar(int carIndex);
    void SelectScene(std::string selectedLevelIndex);
    void StartScene();
    void LowGraphics();
    void MedGraphics();
    void HighGraphics();
    void EarnVirtualItem(bool successful);
    void Exit();

private:
    void start() override;
    void update() override;
    void applyVolume(bool on);
    void setQuality(int level);

    std::string m_shownCoins;  // the label's text as last set, so a steady frame builds no string
    int m_shownBalance = -1;
};

}  // namespace hunt
