/*
 * Adds speed to the yaw without scaling by frame time: at 60 frames a second, 0.5 gives 30 degrees
 * a second.
 */
#include "wildlife/GunRatate.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

void GunRatate::reflect(Reflect<GunRatate>& r) { r.field("speed", &GunRatate::speed); }

void GunRatate::update() { transform().rotate({0, speed, 0}); }

}  // namespace hunt
