#pragma once
// A label showing a whole number, written only when its text changes; and the win box that shows
// a total on its win label and starts its platform's animation.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Text;

class DisplayTotal : public Behaviour {
public:
    static void reflect(Reflect<DisplayTotal>& r);
    Ref<Text> label;  ///< the text on this object when not set
    void Display(int totalCoins);
};

class MagicBox : public Behaviour {
public:
    static void reflect(Reflect<MagicBox>& r);
    Ref<GameObject> platform;  ///< carries the animation state machine
    Ref<GameObject> winLabel;
    Ref<GameObject> looseLabel;
    void AnimateBox();
    void DisplayScore(int score);
};

}  // namespace hunt
