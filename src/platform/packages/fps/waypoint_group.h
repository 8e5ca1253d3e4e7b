#pragma once
// An ordered route for the shooter package's NPCs: the waypoint transforms in walking order. With
// no list set in the scene it takes its children, in their order, at creation.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Transform;

class WaypointGroup : public Behaviour {
public:
    static void reflect(Reflect<WaypointGroup>& r);

    std::vector<Ref<Transform>> wayPoints;  ///< in walking order; empty: the children at creation

    /// Waypoint `index` (0-based), or nullptr when the route has none there (or it is gone).
    Transform* at(int index) const;
    /// The 0-based index of `waypoint` in the route, or -1.
    int indexOf(const Transform* waypoint) const;
    int count() const { return static_cast<int>(wayPoints.size()); }

private:
    void awake() override;
};

}  // namespace hunt
