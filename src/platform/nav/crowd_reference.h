#pragma once
// A DetourCrowd driven directly on the navigation service's navmesh, with the agents' crowd
// settings and none of the service around it. The navigation benchmark updates it beside the
// service's agents to measure what the service adds.
#include <memory>
#include <vector>

#include "platform/math/math.h"

namespace hunt {

class Navigation;
struct RawCrowdImpl;

class RawCrowd {
public:
    /// One agent at each start (snapped onto the navmesh cut for `radius`), each asked to walk to its
    /// goal; `near` agents steer round each other as the service's agents near the view do.
    RawCrowd(Navigation& navigation, const std::vector<Vec3>& starts, const std::vector<Vec3>& goals, float radius,
             float height, float speed, float acceleration, bool near = true);
    ~RawCrowd();
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    void update(float dt);
    int agentCount() const;
    Vec3 position(int i) const;
    Vec3 velocity(int i) const;

private:
    std::unique_ptr<RawCrowdImpl> m;
};

}  // namespace hunt
