#pragma once
// The player's mouse-look options: how fast the mouse turns the view and whether up looks down.
// Kept in the settings store ("MouseSensitivity" in percent, "InvertY" 0/1) and handed to the input
// when the scene starts, so they hold in every hunt and after a restart of the game.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Slider;
class Text;

class FPSLookOptions : public Behaviour {
public:
    static void reflect(Reflect<FPSLookOptions>& r);

    Ref<Slider> sensitivitySlider;  ///< its value is the sensitivity (usual range 0.1–2)
    Ref<Text> sensitivityText;      ///< shows the sensitivity, e.g. "Mouse 0.50"
    Ref<Text> invertText;           ///< shows "Invert Y: On" or "Invert Y: Off"

    /// Flips invert-Y and stores it.
    void ToggleInvertY();

private:
    void awake() override;
    void update() override;
    void showValues();
};

}  // namespace hunt
