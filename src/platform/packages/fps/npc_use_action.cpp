#include "platform/packages/fps/npc_use_action.h"

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void FPSUseAction::reflect(Reflect<FPSUseAction>& r) {
    r.field("useKey", &FPSUseAction::useKey)
        .field("orderKey", &FPSUseAction::orderKey)
        .field("useRange", &FPSUseAction::useRange)
        .field("orderRange", &FPSUseAction::orderRange)
        .field("useMask", &FPSUseAction::useMask);
    r.op("Use", &FPSUseAction::UseNow).op("OrderMove", &FPSUseAction::OrderMoveNow);
}

GameObject* FPSUseAction::player() {
    if (!m_player)
        if (FPSWalker* walker = core().findFirst<FPSWalker>()) m_player = &walker->gameObject();
    return m_player.get();
}

void FPSUseAction::update() {
    GameObject* p = player();
    if (!p || !p->activeInHierarchy() || !fps::inputOn(*p)) return;
    Input& in = core().input();
    if (in.getKeyDown(useKey)) Use();
    if (in.getKeyDown(orderKey)) OrderMove();
}

bool FPSUseAction::look(float range, GameObject*& hitObject, Vec3& point) {
    GameObject* view = core().findWithTag("MainCamera");
    if (!view) return false;
    core().service<PhysicsWorld>().raycastAll(view->transform().position(), view->transform().forward(), m_hits, range,
                                              useMask, QueryTriggers::Ignore);
    GameObject* self = player();
    for (const RaycastHit& h : m_hits) {
        GameObject& o = h.collider->gameObject();
        if (self && o.transform().isChildOf(self->transform())) continue;  // the player's own body
        hitObject = &o;
        point = h.point;
        return true;
    }
    return false;
}

bool FPSUseAction::Use() {
    GameObject* hit = nullptr;
    Vec3 point{0, 0, 0};
    if (!look(useRange, hit, point)) return false;
    NpcCharacter* npc = hit->getComponentInParent<NpcCharacter>();
    if (!npc) return false;
    npc->CommandNPC();
    return true;
}

void FPSUseAction::UseNow() { Use(); }
void FPSUseAction::OrderMoveNow() { OrderMove(); }

bool FPSUseAction::OrderMove() {
    GameObject* hit = nullptr;
    Vec3 point{0, 0, 0};
    if (!look(orderRange, hit, point)) return false;
    NPCRegistry* registry = NPCRegistry::find(core());
    if (!registry) return false;
    registry->MoveFollowers(point);
    return true;
}

}  // namespace hunt
