#pragma once
// The hunting HUD's mode buttons and their keys: get out of the vehicle into
// first person, get back in (the vehicle is brought to the hunter), and switch
// between the first-person hunter and the third-person character. The get-in/out
// key (F) and the view key (G) do whichever fits the mode on show: on foot the
// window holds the mouse, so these buttons are out of the pointer's reach there. The switch itself is the mode
// switcher's; this only chooses which of its operations run, in which order.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class WholeGameManager;

class PlayerModeButtons : public Behaviour {
public:
    static void reflect(Reflect<PlayerModeButtons>& r);

    Ref<WholeGameManager> switcher;   ///< empty: the scene's first mode switcher
    std::string getInOutKey = "F";
    std::string thirdPersonKey = "G";  ///< third person from the wheel or first person; back to first person

    /// Vehicle → first person, the hunter standing beside the vehicle and facing its way.
    void GetOut();
    /// On foot → vehicle, brought next to the hunter or the character.
    void GetIn();
    /// First person or vehicle → the third-person character where the player is.
    void ThirdPerson();
    /// Third person → the first-person hunter where the character stood.
    void FirstPerson();
    /// Get out when driving, else get in.
    void ToggleVehicle();
    /// Third person, else back to first person.
    void ToggleThirdPerson();

private:
    void update() override;
    WholeGameManager* find();
    bool driving(WholeGameManager& m) const;
    bool thirdPerson(WholeGameManager& m) const;
    /// Turns the hunter's walker to face `yaw` degrees and stands it on the ground below: a
    /// vehicle's or a character's origin may sit at or under the ground, where the hunter would fall
    /// through the world.
    void placeHunter(WholeGameManager& m, float yaw);
};

}  // namespace hunt
