#pragma once
// A name tag over a creature that turns to face `cam` after everything has moved this frame.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Transform;

class AINameTag : public Behaviour {
public:
    static void reflect(Reflect<AINameTag>& r);

    Ref<Transform> cam;  // what the tag faces; unset: it keeps its rotation

private:
    void lateUpdate() override;
};

}  // namespace hunt
