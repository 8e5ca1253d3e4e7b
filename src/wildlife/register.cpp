#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_hooks.h"
#include "wildlife/CollideAnimal.h"
#include "wildlife/DeerAi.h"
#include "wildlife/DinoAi.h"
#include "wildlife/lookAtdino.h"

namespace hunt {

namespace {

/// A bullet on an object of the default layer: the animals' hit stage goes up by one, uncapped
/// and without a log line, first the dinosaur's, then the deer's. A hit on a part of an animal
/// (a collider on one of its children) is a hit on the animal.
void animalHit(GameObject& hit) {
    if (DinoAi* dino = hit.getComponentInParent<DinoAi>()) dino->BulletHit += 1;
    if (DeerAi* deer = hit.getComponentInParent<DeerAi>()) deer->BulletHit += 1;
}

}  // namespace

void registerWildlifeTypes() {
    registerType<DeerAi>("DeerAi");
    registerType<DinoAi>("DinoAi");
    registerType<CollideAnimal>("CollideAnimal");
    registerType<lookAtdino>("lookAtdino");
    fps::setDefaultLayerHit(&animalHit);
}

}  // namespace hunt
