/*
 * Rewrites the whole rotation each frame from fixed pitch and roll and the hierarchy root's yaw.
 */
#include "wildlife/ProjectorRotation.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

void ProjectorRotation::update() {
    Transform& t = transform();
    t.setEulerAngles({90, t.root()->eulerAngles().y, 0});
}

}  // namespace hunt
