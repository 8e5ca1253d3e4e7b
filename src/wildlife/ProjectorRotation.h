#pragma once
// A projector (a light or a decal caster) that looks straight down while turning with the
// heading of the object it belongs to, whatever its parent's tilt.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class ProjectorRotation : public Behaviour {
public:
    static void reflect(Reflect<ProjectorRotation>&) {}

private:
    void update() override;
};

}  // namespace hunt
