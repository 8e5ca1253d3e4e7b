#pragma once
// A fixed set of coins scattered far ahead of the player on the lanes. Every coin the player has
// passed (or that lies out of range) moves to a new random place ahead and is made active again;
// collecting a coin is the coin's own business.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;

class CoinsPooling : public Behaviour {
public:
    static void reflect(Reflect<CoinsPooling>& r);
    /// The scene's coin pool, found on first use and kept.
    static CoinsPooling* Instance();
    static Ref<CoinsPooling> _Instance;

    Ref<Transform> player;                              // the player's vehicle; set by the spawner
    std::vector<Ref<GameObject>> coins;                 // templates: the pool holds one coin per template
    std::vector<Ref<Transform>> trafficCarsSpawnLines;  // lane markers; only their x is used
    int poolableCount = 5;
    std::vector<Ref<GameObject>> pooledObjects;         // the pooled coins, in template order
    float distance = 10;                                // m: recycle radius around the player

    /// Creates and scatters the coins 100 to 4999 m ahead; called once by the spawner.
    void Initializing();

private:
    void update() override;
    std::string validate() const;
    /// False (with one warning) when the pool cannot work: no lanes, no coins or no player.
    bool usable();
    float laneX();
    float aheadZ();

    bool m_initialized = false;
    bool m_warned = false;
};

}  // namespace hunt
