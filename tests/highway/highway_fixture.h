#pragma once
// A highway written for each test: flat ground along +Z, a kinematic stand-in for the player's
// vehicle (tag "Player") and whatever pools the test adds. The player is moved by hand, so every
// distance the pools judge is exact.
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "game/game_fixture.h"
#include "platform/object/transform.h"

namespace hunt::test {

class HighwayTest : public GameTest {
protected:
    /// Loads the scene; `objects` is a JSON list body (objects separated by commas, no brackets).
    void loadHighway(const std::string& objects) {
        const std::string scene = fmt::format(R"({{ "layers": {{"TrafficCar": 8}}, "objects": [
  {{"name": "Ground", "position": [0, -0.5, 0], "components": [{{"type": "BoxCollider", "size": [200, 1, 100000]}}]}},
  {{"name": "Player", "tag": "Player", "position": [0, 1, 0], "components": [
    {{"type": "Rigidbody", "isKinematic": true, "useGravity": false}}, {{"type": "BoxCollider", "size": [2, 1.5, 4.5]}}]}},
  {{"name": "Lane A", "position": [-6, 0, 0]}}, {{"name": "Lane B", "position": [-2, 0, 0]}},
  {{"name": "Lane C", "position": [2, 0, 0]}}, {{"name": "Lane D", "position": [6, 0, 0]}},
  {}
] }})",
                                              objects);
        const auto file = data->path() / "highway.json";
        std::ofstream(file) << scene;
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
    }
    static constexpr const char* kLanes =
        R"([{"ref": "Lane A"}, {"ref": "Lane B"}, {"ref": "Lane C"}, {"ref": "Lane D"}])";
    static bool isLane(float x) { return x == -6 || x == -2 || x == 2 || x == 6; }

    Transform& playerT() { return object("Player").transform(); }
    void movePlayerTo(float z) { playerT().setPosition(Vec3{0, 1, z}); }
    /// `n` copies of the same template reference, as a JSON array.
    static std::string repeated(const std::string& item, int n) {
        std::string out = "[";
        for (int i = 0; i < n; ++i) out += (i ? ", " : "") + item;
        return out + "]";
    }
};

}  // namespace hunt::test
