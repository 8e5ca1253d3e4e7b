/*
 * Sets the gizmo colour first, because it is shared state that applies to the draws after it.
 */
#include "wildlife/DrawGizmos.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/gizmos.h"

namespace hunt {

void DrawGizmos::onDrawGizmos() {
    Gizmos::color = {1, 0, 0, 1};
    Gizmos::drawWireSphere(transform().position(), 1);
}

}  // namespace hunt
