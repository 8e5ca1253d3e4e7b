#pragma once
// The highway's traffic: one car per template, all driving towards +Z on the lanes. Each frame
// every car that is more than 20 m behind the player, or farther away than the recycle radius,
// moves to a random lane 75 to 499 m ahead of the player. Cars are never destroyed.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/value_type.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;

class TrafficPooling : public Behaviour {
public:
    enum class DayType { day, night };

    static void reflect(Reflect<TrafficPooling>& r);
    /// The scene's traffic pool, found on first use and kept.
    static TrafficPooling* Instance();
    static Ref<TrafficPooling> _Instance;

    /// Rigid-body constraints of a driving car: it may only move along world Z.
    static constexpr int kLaneConstraints = 118;

    DayType _dayType = DayType::day;
    Ref<Transform> player;                              // the player's vehicle; set by the spawner
    std::vector<Ref<GameObject>> trafficCars;           // templates: the pool holds one car per template
    std::vector<Ref<Transform>> trafficCarsSpawnLines;  // lane markers; only their x is used
    std::vector<float> pos;                             // x of each lane marker, in marker order
    static std::vector<float> poss;                     // the same lanes, for RePositionObjects
    static std::vector<Ref<Transform>> staticTrafficCarsSpawnLines;
    float distance = 10;   // m: recycle radius around the player
    int pooledCount = 0;
    static int poolableCount;  // number of pooled cars: the number of templates once initialised
    std::vector<Ref<GameObject>> pooledObjects;  // the pooled cars, in template order

    /// Creates the pool around the player; called once by the spawner after it set `player`.
    void Initializing();
    /// Moves one traffic car 50 to 499 m ahead of itself on a random lane (overlapping cars part).
    static void RePositionObjects(GameObject* go);
    /// Puts a car that recovers where it stands back on rails: on the nearest lane, only Z free.
    static void returnToLane(GameObject& car);

private:
    void update() override;
    std::string validate() const;
    bool usable();

    bool m_initialized = false;
    bool m_warned = false;
};

const EnumInfo& enumInfoOf(TrafficPooling::DayType);

}  // namespace hunt
