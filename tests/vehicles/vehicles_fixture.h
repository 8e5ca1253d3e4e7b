#pragma once
// A driving scene written for each test: the catalogue, a chase camera with a flare layer, a
// flaring scene light, "Platforms" and a spawner of the given game and day type on flat ground.
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "game/game_fixture.h"
#include "vehicles/SceneVehicleSpawner.h"

namespace hunt::test {

class DrivingTest : public GameTest {
protected:
    /// Loads the driving scene; `extra` adds objects (JSON, each followed by a comma).
    void loadDriving(const std::string& gameType, const std::string& dayType, const std::string& extra = "") {
        const std::string scene = fmt::format(R"({{ "objects": [
  {{"name": "Ground", "position": [0, -0.5, 0], "components": [{{"type": "BoxCollider", "size": [400, 1, 400]}}]}},
  {{"name": "Street Lamp", "position": [5, 4, 5], "components": [{{"type": "Light", "lightType": "Point", "flare": true}}]}},
  {{"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -10],
    "components": [{{"type": "Camera"}}, {{"type": "FlareLayer"}}, {{"type": "AudioListener"}}, {{"type": "VehicleCamera"}}]}},
  {{"name": "Platforms", "children": [{{"name": "Deck", "position": [50, 2, 50]}}]}},
  {{"name": "Vehicles", "components": [{{"type": "VehicleList"}}]}},
  {}
  {{"name": "Spawner", "position": [0, 0.1, 0], "components": [
    {{"type": "SceneVehicleSpawner", "_gameType": "{}", "_dayType": "{}"}}]}}
] }})",
                                              extra, gameType, dayType);
        const auto file = data->path() / "driving.json";
        std::ofstream(file) << scene;
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
    }
    GameObject* player() { return engine->findWithTag("Player"); }
};

}  // namespace hunt::test
