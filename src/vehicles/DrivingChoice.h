#pragma once
// The main menu's driving choice while the menu is a simple one: opens and closes the showroom,
// stores the vehicle on show under "CarIndex" and a scene under "SceneIndex", and starts that
// scene by name.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Text;

class DrivingChoice : public Behaviour {
public:
    static void reflect(Reflect<DrivingChoice>& r);

    Ref<GameObject> showroom;  ///< the showroom's stage: its camera, turntable and lights
    Ref<Text> coinsLabel;      ///< shows the "PlayerCoins" balance
    Ref<Text> sceneLabel;      ///< shows the driving scene chosen

    void OpenShowroom();
    void CloseShowroom();
    /// Chooses the vehicle on show in the showroom.
    void SelectCar();
    void SelectScene(std::string sceneName);
    /// Loads the scene stored under "SceneIndex"; none stored loads nothing.
    void StartScene();
    /// A reward for the showroom balance: 1500 tokens when `successful`.
    void EarnVirtualItem(bool successful);

private:
    void update() override;
};

}  // namespace hunt
