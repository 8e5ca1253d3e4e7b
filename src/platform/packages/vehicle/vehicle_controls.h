#pragma once
// The controls canvas of the driving screen: on-screen throttle, brake, left, right and
// handbrake pads that count while the pointer (a finger, the mouse) holds them, drawn and
// hit-tested by the engine's UI. The horn and camera buttons are ordinary buttons on it.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class VehicleControls : public Behaviour {
public:
    static void reflect(Reflect<VehicleControls>& r);

    Ref<GameObject> throttleButton;
    Ref<GameObject> brakeButton;
    Ref<GameObject> leftButton;
    Ref<GameObject> rightButton;
    Ref<GameObject> handbrakeButton;

    bool throttleHeld() const { return m_throttle; }
    bool brakeHeld() const { return m_brake; }
    bool leftHeld() const { return m_left; }
    bool rightHeld() const { return m_right; }
    bool handbrakeHeld() const { return m_handbrake; }

    /// The controls canvas of the scene (the first live one), or nullptr.
    static VehicleControls* active(class EngineCore& engine);

private:
    void onEnable() override;
    void update() override;
    void onDisable() override;
    bool m_throttle = false, m_brake = false, m_left = false, m_right = false, m_handbrake = false;
};

}  // namespace hunt
