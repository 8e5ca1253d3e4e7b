#pragma once
// A trigger volume that sends the NPCs following the player to a place when the player walks in:
// each allied follower, and each ally leading the player, goes to `movePosition` (the volume's own position when unset), running when
// runToPosition, and guards it there. With `once` it works the first time only.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Collider;
class Transform;

class NPCMoveTrigger : public Behaviour {
public:
    static void reflect(Reflect<NPCMoveTrigger>& r);

    Ref<Transform> movePosition;
    bool runToPosition = true;
    bool once = true;

    // ---- state ----
    int triggered = 0;  ///< times the player set it off

private:
    void onTriggerEnter(Collider* other) override;
};

}  // namespace hunt
