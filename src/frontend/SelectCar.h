#pragma once
// The showroom's select button and the driving-scene buttons: each hands its value to the main
// menu's handler, which stores it ("CarIndex", "SceneIndex").
#include <string>

#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class SelectCar : public Behaviour {
public:
    static void reflect(Reflect<SelectCar>& r);
    /// Stores the index of the vehicle on show in the showroom.
    void SelectedCar();
};

class SelectScene : public Behaviour {
public:
    static void reflect(Reflect<SelectScene>& r);
    std::string sceneName = "Scene Name";  ///< the driving scene this button stands for
    void OnClick();
};

}  // namespace hunt
