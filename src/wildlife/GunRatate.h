#pragma once
// A weapon model on show that turns about its own up axis by a fixed angle every frame (so it
// turns faster at a higher frame rate).
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class GunRatate : public Behaviour {
public:
    static void reflect(Reflect<GunRatate>& r);

    float speed = 0.5f;  // degrees per frame

private:
    void update() override;
};

}  // namespace hunt
