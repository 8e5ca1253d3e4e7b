#pragma once
// Where a shot lands makes its sound there: flesh for a creature, wood for a trunk or a cactus,
// rock for a stone or anything built, ground for the bare terrain. It watches the scene's
// weapons (a weapon knows nothing of it) and moves a few sources of its own to each hit in turn.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class AudioSource;
class FPSWeapon;
struct RaycastHit;

class ShotImpacts : public Behaviour {
public:
    static void reflect(Reflect<ShotImpacts>& r);

    AudioClip* flesh = nullptr;
    AudioClip* wood = nullptr;
    AudioClip* rock = nullptr;
    AudioClip* ground = nullptr;
    std::string fleshTag = "Flesh";  ///< what a hit object (or one above it) is tagged when it bleeds
    float volume = 0.9f;

    // ---- state ----
    int impacts = 0;                 ///< hits heard since start
    AudioClip* lastImpact = nullptr; ///< the clip of the last one

    /// The clip for a shot that met `hit`.
    AudioClip* clipFor(const RaycastHit& hit) const;

private:
    void start() override;
    void lateUpdate() override;

    struct Watched {
        Ref<FPSWeapon> weapon;
        int shots;
    };
    std::vector<Watched> m_weapons;
    std::vector<AudioSource*> m_voices;  // on children of this object, used round robin
    size_t m_next = 0;
};

}  // namespace hunt
