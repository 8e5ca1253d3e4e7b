/*
 * Keeps the route as a list of transform references and answers lookups both ways, by index and by
 * waypoint, with bad input giving nullptr or -1.
 */
#include "platform/packages/fps/waypoint_group.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

void WaypointGroup::reflect(Reflect<WaypointGroup>& r) { r.field("wayPoints", &WaypointGroup::wayPoints); }

void WaypointGroup::awake() {
    // A list set in the scene wins; children are never merged into it.
    if (!wayPoints.empty()) return;
    for (Transform* child : transform().children()) wayPoints.emplace_back(child);
}

Transform* WaypointGroup::at(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return wayPoints[index].get();
}

int WaypointGroup::indexOf(const Transform* waypoint) const {
    if (!waypoint) return -1;
    for (int i = 0; i < count(); ++i)
        if (wayPoints[i].get() == waypoint) return i;
    return -1;
}

}  // namespace hunt
