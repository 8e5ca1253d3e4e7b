/*
 * Reads cam's position anew in every late update, so the tag keeps facing a moving target.
 */
#include "wildlife/AINameTag.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

void AINameTag::reflect(Reflect<AINameTag>& r) { r.field("cam", &AINameTag::cam); }

void AINameTag::lateUpdate() {
    if (const Transform* c = cam.get()) transform().lookAt(c->position());
}

}  // namespace hunt
