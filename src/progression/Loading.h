#pragma once
// A loading screen: shows the native banner and moves on to the main menu after 3 s of game time.
#include "platform/object/component.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;

class Loading : public Behaviour {
public:
    static void reflect(Reflect<Loading>& r);
    Task Load();

private:
    void start() override;
};

}  // namespace hunt
