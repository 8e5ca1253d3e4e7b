#pragma once
// The health bar of the creature in the middle of the screen: a ray from the main camera's
// centre; a creature tagged "Flesh" shows the bar filled by its hit points over the full hit
// points of this object's own character-damage component.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Camera;
class CharacterDamage;
class Image;

class lookAtdino : public Behaviour {
public:
    static void reflect(Reflect<lookAtdino>& r);

    Ref<CharacterDamage> _characterDamage;  // own, found at start
    Ref<Image> health;                      // the bar
    float divide = 0;                       // full hit points, taken at start
    Ref<Camera> cam;                        // of the object tagged "MainCamera", found at start

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
