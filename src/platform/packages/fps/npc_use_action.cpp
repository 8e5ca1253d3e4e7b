/*
 * Turns key presses, or direct calls, into orders for NPCs. Each request casts a ray from the
 * current view through look(), which returns the first hit outside the player's body. Use() then
 * commands the NPC owning that collider, while OrderMove() passes the hit point to the registry.
 * The body and camera are looked up afresh each time, so the action carries on when the player
 * changes body.
 */
#include "platform/packages/fps/npc_use_action.h"

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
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

GameObject* FPSUseAction::player() { return FPSPlayer::bodyIn(core()); }

// The body must carry an FPSWalker itself, be active and have its input on; failing one of these,
// update ignores both keys.
bool FPSUseAction::onFoot() {
    GameObject* p = player();
    return p && p->activeInHierarchy() && p->getComponent<FPSWalker>() && fps::inputOn(*p);
}

void FPSUseAction::update() {
    if (!onFoot()) return;  // at the wheel there is nobody to talk to
    Input& in = core().input();
    if (in.getKeyDown(useKey)) Use();
    if (in.getKeyDown(orderKey)) OrderMove();
}

// Returns null when the body has no enabled camera and nothing is tagged MainCamera; look() then
// reports no hit.
Transform* FPSUseAction::view() {
    // A character with a camera of its own looks through it; the hunter through the main camera.
    if (GameObject* p = player())
        for (Camera* c : p->getComponentsInChildren<Camera>())
            if (c->isActiveAndEnabled()) return &c->transform();
    GameObject* main = core().findWithTag("MainCamera");
    return main ? &main->transform() : nullptr;
}

// Changes nothing, so it can be asked at will. It tests for being on foot and for commandable(),
// which Use() does not do itself.
NpcCharacter* FPSUseAction::usable() {
    if (!onFoot()) return nullptr;
    GameObject* hit = nullptr;
    Vec3 point{0, 0, 0};
    if (!look(useRange, hit, point)) return nullptr;
    NpcCharacter* npc = hit->getComponentInParent<NpcCharacter>();
    return npc && npc->isActiveAndEnabled() && npc->commandable() ? npc : nullptr;
}

bool FPSUseAction::look(float range, GameObject*& hitObject, Vec3& point) {
    Transform* eye = view();
    if (!eye) return false;
    GameObject* self = player();
    // A view over the shoulder sits behind the body: the reach still counts from the body.
    if (self) {
        Vec3 back = self->transform().position() - eye->position();
        back.y = 0;
        // Only the horizontal gap is added: a camera 3 m behind the body stretches a useRange of 4
        // to a 7 m ray.
        range += magnitude(back);
    }
    core().service<PhysicsWorld>().raycastAll(eye->position(), eye->forward(), m_hits, range, useMask, QueryTriggers::Ignore);
    // The first hit outside the player's body ends the search, so a wall listed ahead of an NPC
    // blocks it. The result therefore depends on the order in which raycastAll fills m_hits.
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
    // The search goes up through the parents because the collider hit may sit on a child object,
    // such as a limb.
    NpcCharacter* npc = hit->getComponentInParent<NpcCharacter>();
    if (!npc) return false;
    npc->CommandNPC();
    return true;
}

// These drop the result and go straight to the action, without the on-foot test that update makes
// for the keys.
void FPSUseAction::UseNow() { Use(); }
void FPSUseAction::OrderMoveNow() { OrderMove(); }

// True means that the registry was given the point, not that an NPC was there to follow the order.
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
