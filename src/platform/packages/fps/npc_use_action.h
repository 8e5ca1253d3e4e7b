#pragma once
// The player's use action on NPCs: the use key on an NPC within useRange m of the view's centre
// commands it (follow or stay); the order key sends the NPCs following the player to the point
// looked at, within orderRange m. It may sit on the player or on any object of the scene (the
// "NPC Manager"); it looks past the player's own body and ignores keys while the player's input
// control is off.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class FPSUseAction : public Behaviour {
public:
    static void reflect(Reflect<FPSUseAction>& r);

    std::string useKey = "Use";  ///< E or the pad's X
    std::string orderKey = "T";
    float useRange = 4;     ///< m from the view
    float orderRange = 40;  ///< m
    LayerMask useMask = kDefaultRaycastLayers;

    /// The use action now: commands the NPC looked at, if any is in reach; true when one was.
    bool Use();
    /// Sends the followers to the point looked at; true when a point was in reach.
    bool OrderMove();
    void UseNow();        // the two above for buttons and scripts
    void OrderMoveNow();

private:
    void update() override;
    bool look(float range, GameObject*& hitObject, Vec3& point);

    GameObject* player();

    std::vector<RaycastHit> m_hits;
    Ref<GameObject> m_player;
};

}  // namespace hunt
