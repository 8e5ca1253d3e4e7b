#pragma once
// Marks an object of the highway scene (a way point); it does nothing else.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class wayps : public Behaviour {
public:
    static void reflect(Reflect<wayps>&) {}
};

}  // namespace hunt
