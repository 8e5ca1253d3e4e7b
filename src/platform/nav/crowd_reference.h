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
    /// One agent at each start (snapped onto the navmesh), each asked to walk to its goal.
    RawCrowd(Navigation& navigation, const std::vector<Vec3>& starts, const std::vector<Vec3>& goals, float radius,
             float height, float speed, float acceleration);
    ~RawCrowd();
    RawCrowd(const RawCrowd&) = delete;
    RawCrowd& operator=(const RawCrowd&) = delete;

    void update(float dt);
    int agentCount() const;
    Vec3 position(int i) const;

private:
    std::unique_ptr<RawCrowdImpl> m;
};

}  // namespace hunt
