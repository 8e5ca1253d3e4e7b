/*
 * Runs the removal as a task, so start returns without blocking while the one-second wait is still
 * pending.
 */
#include "highway/SelfDestroy.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void SelfDestroy::reflect(Reflect<SelfDestroy>& r) { r.task("DestroyObject", &SelfDestroy::DestroyObject); }

void SelfDestroy::start() { startTask(DestroyObject()); }

Task SelfDestroy::DestroyObject() {
    co_await wait(1.0f);
    engine().destroy(&gameObject());
}

}  // namespace hunt
