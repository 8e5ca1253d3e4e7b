#pragma once
// Every driving scene's start: creates the vehicle chosen in the showroom at this spot, applies
// the lens-flare option, prepares the scene for its game type (chase camera, highway pools),
// counts the play and dresses the vehicle for day or night.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/value_type.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class VehicleCamera;

class SceneVehicleSpawner : public Behaviour {
public:
    enum class GameType { freeRoamMode, highwayMode, arenaMode };
    enum class DayType { day, night };

    static void reflect(Reflect<SceneVehicleSpawner>& r);
    static SceneVehicleSpawner* Instance();
    static Ref<SceneVehicleSpawner> _Instance;

    GameType _gameType = GameType::freeRoamMode;
    DayType _dayType = DayType::day;
    std::vector<Ref<GameObject>> playerCars;
    Ref<VehicleCamera> carCamera;
    Ref<GameObject> lightShaft;  ///< the "LightShaft" template, attached to each headlight at night

    /// Creates and prepares the player's vehicle `carIndex` of the catalogue. An index outside the
    /// catalogue or an empty slot spawns vehicle 0 instead, with one warning naming the index.
    void Spawn(int carIndex);
    /// The vehicle Spawn created (empty before, or when nothing could be spawned).
    GameObject* vehicle() const { return m_vehicle.get(); }

private:
    void awake() override;
    void prepareHighway(GameObject& car);

    Ref<GameObject> m_vehicle;
};

const EnumInfo& enumInfoOf(SceneVehicleSpawner::GameType);
const EnumInfo& enumInfoOf(SceneVehicleSpawner::DayType);

}  // namespace hunt
