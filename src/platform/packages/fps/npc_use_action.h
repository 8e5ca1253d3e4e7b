#pragma once
// The player's use action on NPCs: the use key on an NPC within useRange m of the view's centre
// commands it (follow or stay); the order key sends the NPCs following the player to the point
// looked at, within orderRange m. It may sit on the player or on any object of the scene (the
// "NPC Manager"); it acts for whatever body the player walks in (the hunter or a third-person
// character, through that body's own camera when it has one), looks past that body and ignores
// keys while the player drives or his input control is off.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class NpcCharacter;
class Transform;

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
    /// The NPC that the use key would command now (an ally who follows on use, in reach and
    /// looked at, with the player on foot), or nullptr. The HUD's hint asks this.
    NpcCharacter* usable();

private:
    void update() override;
    bool look(float range, GameObject*& hitObject, Vec3& point);
    bool onFoot();
    Transform* view();

    GameObject* player();

    std::vector<RaycastHit> m_hits;
};

}  // namespace hunt
