#pragma once
// The label on a switch whose state lives in an integer key of the store: it reads `onText`
// while the key is non-zero and `offText` while it is 0, whoever toggled it.
#include <string>

#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;
class Text;

class SwitchLabel : public Behaviour {
public:
    static void reflect(Reflect<SwitchLabel>& r);

    std::string key = "PlayerVolume";
    std::string onText = "ON";    // table keys: the label reads in the chosen language
    std::string offText = "OFF";
    bool absentIsOn = false;  ///< what an absent key reads as (the master volume plays until first switched)

private:
    void awake() override;
    void onEnable() override;  // a panel opening shows the right word from its first frame
    void update() override;

    Text* m_text = nullptr;  // on this object: lives as long as the behaviour
};

}  // namespace hunt
