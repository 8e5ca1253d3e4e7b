#pragma once
// Ends the level when its object touches a hunted creature: 0.2 s after each such contact the
// level controller shows the game-over panel.
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameMaster;

class CollideAnimal : public Behaviour {
public:
    static void reflect(Reflect<CollideAnimal>& r);

    Ref<GameMaster> _master;

    Task Over();

private:
    void onCollisionEnter(const Collision& collision) override;
};

}  // namespace hunt
