#pragma once
// Footstep sounds for anything that walks: a step plays each time its object has gone a
// stride over the ground, so steps come faster the faster it moves, with a longer stride (and
// still faster steps) from a running pace on. The clip is chosen by the ground under the foot:
// the terrain's layer there, or `ground` off the terrain or in a scene without one. Put it on
// an object at the walker's feet beside the AudioSource it plays through. Out of earshot of the
// listener (see AudioSystem::silentAt) it neither probes the ground nor counts steps.
#include <cstdint>

#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/object/component.h"
#include "platform/physics/physics_types.h"
#include "platform/render/terrain_surface.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class AudioSource;
class AudioSystem;
class Terrain;

class Footsteps : public Behaviour {
public:
    static void reflect(Reflect<Footsteps>& r);

    // One clip per ground layer; a layer without a clip steps silently.
    AudioClip* sand = nullptr;
    AudioClip* grass = nullptr;
    AudioClip* dirt = nullptr;
    AudioClip* rock = nullptr;
    AudioClip* snow = nullptr;
    GroundKind ground = GroundKind::Dirt;  ///< off the terrain, or with no terrain in the scene
    float stride = 1.6f;      ///< m between steps at walking pace
    float runStride = 2.2f;   ///< m between steps from `runSpeed` on
    float runSpeed = 5.5f;    ///< m/s
    float volume = 0.6f;      ///< 0..1, each step varies a little below it
    float pitch = 1;          ///< a heavy animal steps lower
    /// Steps count only while a short ray from just above the object meets the ground below it
    /// (a jump is silent until it lands, with a step). Off for walkers the navmesh keeps down.
    bool checkGround = true;
    LayerMask groundMask = kDefaultRaycastLayers;

    // ---- state ----
    int steps = 0;                         ///< played since start
    GroundKind lastGround = GroundKind::Dirt;  ///< what the last step was on

    /// The clip for ground `kind` (may be null).
    AudioClip* clipFor(GroundKind kind) const;

private:
    void start() override;
    void update() override;
    bool onGround(Vec3 feet, GroundKind& kind) const;
    void step(GroundKind kind, float loudness);

    AudioSource* m_source = nullptr;
    AudioSystem* m_audio = nullptr;
    Terrain* m_terrain = nullptr;
    Vec3 m_last{0, 0, 0};
    float m_travel = 0;     // m since the last step
    float m_airTime = 0;    // s off the ground
    Random m_random{1};
};

void registerFootstepTypes();

}  // namespace hunt
