#pragma once
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

/// The boot scene's behaviour: after 1 s of game time, on to the main menu.
class LoadSplash : public Behaviour {
public:
    static void reflect(Reflect<LoadSplash>& r);
    Task Load();

private:
    void start() override;
};

}  // namespace hunt
