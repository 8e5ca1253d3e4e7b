#pragma once
// A parent of pickups of five kinds (batteries and coin bundles of 25, 50, 100 and 500). Before the
// first frame it sorts its direct children into one list per kind by name and tags them; then,
// every 0.04 s, it spins each active pickup within 50 m of the player and hides the farther ones.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Transform;
class MeshRenderer;

class CollectableObjets : public Behaviour {
public:
    static void reflect(Reflect<CollectableObjets>& r);

    Ref<Transform> player;  // found by the tag "Player" when not set
    float distance = 0;     // the last distance measured
    std::string batteryName = "Battery Name";
    std::string twentyFiveDollarsName = "25 Coins Name";
    std::string fiftyDollarsName = "50 Coins Name";
    std::string hundredDollarsName = "100 Coins Name";
    std::string fiveHundredDollarsName = "500 Coins Name";
    std::vector<Ref<Transform>> collectableObjects;       // every direct child, in child order
    std::vector<Ref<MeshRenderer>> collectableRenderers;  // same index as collectableObjects
    std::vector<Ref<Transform>> batteries;
    std::vector<Ref<Transform>> fiftyDollars;
    std::vector<Ref<Transform>> twentyFiveDollars;
    std::vector<Ref<Transform>> hundredDollars;
    std::vector<Ref<Transform>> fiveHundredDollars;
    float objectRotateSpeed = 100;  // degrees per second of frame time

    /// Sorts the children into the kind lists and tags them; run once before the first frame.
    void InitializeObjects();
    /// Spins the near pickups and hides the far ones, every 0.04 s for as long as the object is active.
    Task AnimateObjects();

private:
    void start() override;
};

}  // namespace hunt
