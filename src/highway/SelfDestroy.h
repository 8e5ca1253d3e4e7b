#pragma once
// Removes its object (with its children) one second of game time after the object starts.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class SelfDestroy : public Behaviour {
public:
    static void reflect(Reflect<SelfDestroy>& r);
    Task DestroyObject();

private:
    void start() override;
};

}  // namespace hunt
