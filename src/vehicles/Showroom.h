#pragma once
// The main menu's showroom: shows one vehicle of the catalogue at a time on its spawn point and
// steps through the catalogue, at most one step per half second of game time.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;

class Showroom : public Behaviour {
public:
    static void reflect(Reflect<Showroom>& r);
    static Showroom* Instance();
    static Ref<Showroom> _Instance;

    std::vector<Ref<GameObject>> playerCars;  ///< the catalogue's templates
    int carIndex = 0;                         ///< vehicle on show
    Ref<Transform> spawnTransform;
    bool arenaMode = false;
    bool highwayMode = false;
    Ref<GameObject> currentCar;
    float coolDownTime = 0;  ///< s of game time since the last browse step

    /// Replaces the vehicle on show with a fresh copy of the catalogue's vehicle `carIndex`.
    void SpawnCar();
    void positiveCarIndex();
    void negativeCarIndex();

private:
    void start() override;
    void update() override;
};

}  // namespace hunt
