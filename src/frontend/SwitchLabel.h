#pragma once
// The label on a switch whose state lives in an integer key of the store: it reads `onText`
// while the key is non-zero and `offText` while it is 0 or absent, whoever toggled it.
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

private:
    void awake() override;
    void update() override;

    Text* m_text = nullptr;  // on this object: lives as long as the behaviour
};

}  // namespace hunt
