#pragma once
// A marker: a red sphere of 1 m radius at the object in the debug view.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class DrawGizmos : public Behaviour {
public:
    static void reflect(Reflect<DrawGizmos>&) {}

private:
    void onDrawGizmos() override;
};

}  // namespace hunt
