/*
 * Relays the Horn operation as a message to the tagged player object; the tag lookup is repeated
 * while the reference is empty, and without a car the press does nothing.
 */
#include "vehicles/ButtonSiren.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void ButtonSiren::reflect(Reflect<ButtonSiren>& r) {
    r.field("playerCar", &ButtonSiren::playerCar);
    r.op("Horn", &ButtonSiren::Horn);
}

void ButtonSiren::Horn() {
    if (!playerCar) playerCar = engine().findWithTag("Player");
    if (GameObject* car = playerCar.get()) engine().sendMessage(car, "Horn");
}

}  // namespace hunt
