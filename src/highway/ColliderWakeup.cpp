/*
 * Runs a single delayed task per start: it waits, looks up the collider, enables it and ends.
 */
#include "highway/ColliderWakeup.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"

namespace hunt {

void ColliderWakeup::reflect(Reflect<ColliderWakeup>& r) {
    r.field("col", &ColliderWakeup::col);
    r.task("EnableCollider", &ColliderWakeup::EnableCollider);
}

void ColliderWakeup::start() { startTask(EnableCollider()); }

Task ColliderWakeup::EnableCollider() {
    co_await wait(0.5f);
    // Looked up after the wait, so a collider added during that half second is found too.
    col = getComponent<Collider>();
    if (Collider* c = col.get()) c->setEnabled(true);  // no collider: nothing to switch on
}

}  // namespace hunt
