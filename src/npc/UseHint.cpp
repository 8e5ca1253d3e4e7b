/*
 * Polls the use action on each update and turns the character it reports into label text and a
 * visible box, hidden when there is none.
 */
#include "npc/UseHint.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/packages/fps/npc_use_action.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"

namespace hunt {

void UseHint::reflect(Reflect<UseHint>& r) {
    r.field("box", &UseHint::box).field("label", &UseHint::label).field("use", &UseHint::use);
}

void UseHint::update() {
    if (!use) use = engine().findFirst<FPSUseAction>();
    const NpcCharacter* npc = use ? use->usable() : nullptr;
    if (npc && label) label->text = npc->followPlayer ? kStay : kFollow;
    // Compares with the current state first, so setActive runs only on a change.
    if (GameObject* b = box.get(); b && b->activeSelf() != (npc != nullptr)) b->setActive(npc != nullptr);
}

}  // namespace hunt
