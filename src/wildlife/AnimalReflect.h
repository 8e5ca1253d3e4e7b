/*
 * Registers the fields declared in Animal as if each derived animal T had declared them, so a T's
 * table can be built from the first group, its own fields, then the last group. Both functions are
 * templates, so their bodies sit in a header where each animal's reflect function can instantiate
 * them.
 */
#pragma once
// The reflection of Animal's shared fields, for the animals' own reflect functions.
#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "wildlife/Animal.h"

namespace hunt {

template <class T>
void Animal::reflectFirstFields(Reflect<T>& r) {
    // The cast turns a pointer to a member of Animal into a pointer to a member of T; it compiles
    // only while T derives from Animal.
    r.field("agent", static_cast<Ref<NavMeshAgent> T::*>(&Animal::agent));
    r.field("Attacksound", static_cast<AudioClip* T::*>(&Animal::Attacksound));
    r.field("Targets", static_cast<std::vector<Ref<GameObject>> T::*>(&Animal::Targets));
    r.field("targetPosition", static_cast<Ref<GameObject> T::*>(&Animal::targetPosition));
    r.field("Player", static_cast<Ref<GameObject> T::*>(&Animal::Player));
    r.field("PlayerDistance", static_cast<float T::*>(&Animal::PlayerDistance));
    r.field("timethink", static_cast<int T::*>(&Animal::timethink));
}

template <class T>
void Animal::reflectLastFields(Reflect<T>& r) {
    r.field("index", static_cast<int T::*>(&Animal::index));
    r.field("distance", static_cast<float T::*>(&Animal::distance));
    r.field("BulletHit", static_cast<int T::*>(&Animal::BulletHit));
    r.field("fireCounter", static_cast<float T::*>(&Animal::fireCounter));
    r.field("fireDelay", static_cast<float T::*>(&Animal::fireDelay));
    r.field("togle", static_cast<bool T::*>(&Animal::togle));
    r.op("ApplyDamage", static_cast<void (T::*)()>(&Animal::ApplyDamage));
}

}  // namespace hunt
