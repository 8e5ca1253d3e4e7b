#pragma once
// The endless road: a short chain of segments laid end to end along +Z. Every segment the player
// has left behind by more than `distance` jumps forward by the length of the whole chain.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;

class RoadPooling : public Behaviour {
public:
    static void reflect(Reflect<RoadPooling>& r);
    /// The scene's road pool, found on first use and kept.
    static RoadPooling* Instance();
    static Ref<RoadPooling> _Instance;

    /// Length of the whole chain, m: the segments of `road` must add up to exactly this.
    static constexpr float kChainLength = 241.4f;

    Ref<Transform> player;              // the player's vehicle; set by the spawner
    std::vector<Ref<Transform>> road;   // segments, laid end to end along +Z
    float distance = 1;                 // m the player must be past a segment's origin before it jumps
    int pooledCount = 0;
    int poolableCount = 5;
    std::vector<Ref<GameObject>> pooledObjects;

    /// The road needs no set-up.
    void Initializing() {}

private:
    void update() override;
    std::string validate() const;

    bool m_warned = false;
};

}  // namespace hunt
