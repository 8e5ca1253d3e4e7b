#pragma once
// The prey: wanders between the scene's twenty waypoints, runs when the player comes near
// or after a first hit, and dies at the third hit stage, paying 50 coins. A per-frame state
// machine on the distance to the player and the hit stage.
#include "wildlife/Animal.h"

namespace hunt {

class DeerAi : public Animal {
public:
    static void reflect(Reflect<DeerAi>& r);
    DeerAi();

    Ref<Animation> anim;  // plays the deer's clips

private:
    void update() override;
    Animation* animation() const override;

    void headFor(const char* clip, float speed);
};

}  // namespace hunt
