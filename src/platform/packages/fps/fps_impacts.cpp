#include "platform/packages/fps/fps_impacts.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/terrain.h"
#include "platform/render/vegetation.h"
#include "platform/runtime/world.h"

namespace hunt {

namespace {
constexpr int kVoices = 4;        // impacts that can ring at once
constexpr float kReach = 0.35f;   // m beyond a plant's solid a hit still counts as that plant
}  // namespace

void ShotImpacts::reflect(Reflect<ShotImpacts>& r) {
    r.field("flesh", &ShotImpacts::flesh).field("wood", &ShotImpacts::wood).field("rock", &ShotImpacts::rock);
    r.field("ground", &ShotImpacts::ground).field("fleshTag", &ShotImpacts::fleshTag).field("volume", &ShotImpacts::volume);
    r.field("impacts", &ShotImpacts::impacts);
}

void ShotImpacts::start() {
    // Every weapon of the scene, carried or not: the one in hand changes during play.
    for (const auto& o : core().world().objects())
        if (FPSWeapon* w = o->getComponent<FPSWeapon>()) m_weapons.push_back({w, w->shotsFired});
    for (int i = 0; i < kVoices; ++i) {
        GameObject* v = core().world().createObject("Impact", &transform());
        auto* s = v->addComponent<AudioSource>();
        s->playOnAwake = false;
        s->spatialBlend = 1;
        s->minDistance = 4;
        m_voices.push_back(s);
    }
    AudioSystem& audio = core().service<AudioSystem>();
    for (AudioClip* c : {flesh, wood, rock, ground}) audio.prepare(c);
}

AudioClip* ShotImpacts::clipFor(const RaycastHit& hit) const {
    if (!hit.collider) return nullptr;
    for (const Transform* t = &hit.collider->transform(); t; t = t->parent())
        if (t->gameObject().tag() == fleshTag) return flesh;
    const GameObject& o = hit.collider->gameObject();
    if (!o.getComponent<Terrain>()) return rock;  // built things: walls, pillars, boxes
    // On the terrain's own collider: one of its plants' solids when the hit lies on one, else the ground.
    for (const auto& c : o.components()) {
        const auto* plants = dynamic_cast<const Vegetation*>(c.get());
        if (!plants || !plants->solid()) continue;
        for (const PlantInstance& p : plants->instances()) {
            const PlantSolid s = plants->solidOf(p);
            const float across = std::hypot(hit.point.x - s.center.x, hit.point.z - s.center.z);
            const float up = s.height > 0 ? s.height / 2 : s.radius;
            if (across <= s.radius + kReach && std::abs(hit.point.y - s.center.y) <= up + kReach)
                return plants->kind == PlantKind::Rock ? rock : wood;
        }
    }
    return ground;
}

void ShotImpacts::lateUpdate() {
    for (Watched& w : m_weapons) {
        FPSWeapon* weapon = w.weapon.get();
        if (!weapon || weapon->shotsFired == w.shots) continue;
        w.shots = weapon->shotsFired;
        RaycastHit hit;
        if (!weapon->lastHit(hit)) continue;  // into the sky
        AudioClip* clip = clipFor(hit);
        if (!clip) continue;
        ++impacts;
        lastImpact = clip;
        AudioSource* voice = m_voices[m_next];
        m_next = (m_next + 1) % m_voices.size();
        voice->transform().setPosition(hit.point);
        voice->playOneShot(clip, volume);
    }
}

}  // namespace hunt
