#pragma once
// A coin or pickup the player collects by driving into it: it disappears with a sound and its
// value goes to the "PlayerCoins" balance. The coin pool brings pooled coins back on its own.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class Collider;

class Collectable : public Behaviour {
public:
    static void reflect(Reflect<Collectable>& r);
    int value = 1;                 // coins added to "PlayerCoins"
    AudioClip* clip = nullptr;     // played by the first audio source among the pickup's parents

private:
    void onTriggerEnter(Collider* other) override;
};

}  // namespace hunt
