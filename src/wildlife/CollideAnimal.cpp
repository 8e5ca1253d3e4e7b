#include "wildlife/CollideAnimal.h"

#include "levels/GameMaster.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/physics_types.h"

namespace hunt {

void CollideAnimal::reflect(Reflect<CollideAnimal>& r) {
    r.field("_master", &CollideAnimal::_master);
    r.task("Over", &CollideAnimal::Over);
}

// Every contact with a creature starts its own task: they all set the same panel.
void CollideAnimal::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->tag() == "Flesh") startTask(Over());
}

Task CollideAnimal::Over() {
    co_await wait(0.2f);
    if (GameMaster* master = _master.get()) master->PanelName = "GameOverPanel";
}

}  // namespace hunt
