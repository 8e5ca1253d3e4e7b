#pragma once
// The hunting level's player is a vehicle, a first-person hunter or a
// third-person character at a time. All three live in the scene; the switch
// activates and parks them, turns the hunter's input and HUD panel on or off,
// and cuts the hunter's cameras' view distance to almost nothing while they are
// not in use (they stay enabled). The mode is nothing but the objects' active
// flags. A level begins in the vehicle.
#include <set>
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;

class WholeGameManager : public Behaviour {
public:
    static void reflect(Reflect<WholeGameManager>& r);

    Ref<GameObject> vehicle;
    Ref<GameObject> VehicleCanvis;  // the vehicle package's controls canvas
    Ref<GameObject> VehicleCam;
    Ref<GameObject> FPSCam;         // carries the hunter's view camera
    Ref<GameObject> GunCam;         // carries the hunter's weapon camera
    Ref<GameObject> FPS;            // the hunter; its input control is switched here
    Ref<GameObject> FPSPanel;
    Ref<GameObject> TPSPanel;
    Ref<GameObject> TPS;            // the third-person character
    Ref<Transform> offPlayer;       // where the hunter waits while not in use
    Ref<Transform> FPSSpawn;

    void VehicleMode();
    void FPSMode();
    void TPSMode();
    void ToFPSPos();
    void ToVehiclePos();
    void ToTPSPos();
    /// Parks the hunter a moment after the switch to third person.
    Task NewPlace();

private:
    void start() override;
    void setFarClips(float view, float weapon);
    void setHunterInput(bool on);
    void show(GameObject* o, bool on);
    /// The object behind a setting; a missing one is reported once, naming this object and the
    /// setting, and the step that needs it is skipped.
    GameObject* need(const Ref<GameObject>& ref, const char* field);
    Transform* need(const Ref<Transform>& ref, const char* field);
    void missing(const char* field, const char* what);

    std::set<std::string> m_reported;
};

}  // namespace hunt
