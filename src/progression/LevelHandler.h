#pragma once
// The mode and environment entries of the main menu: entry n is owned while the key
// "OwnedModeIndex"+n exists. An owned entry takes clicks (its box collider is on) and hides its
// "Price Label"; entries 0 and 1 are owned from the first run. Purchase takes no coins: the
// screen's wiring checks and takes the price before calling it.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class LevelHandler : public Behaviour {
public:
    static void reflect(Reflect<LevelHandler>& r);

    std::vector<Ref<GameObject>> modes;  // the entries in order; each has a box collider and a child "Price Label"

    void Check();
    void Purchase(int index);

private:
    void awake() override;
    void start() override;
};

}  // namespace hunt
