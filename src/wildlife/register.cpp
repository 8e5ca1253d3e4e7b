#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/packages/fps/npc_character.h"
#include "wildlife/AI.h"
#include "wildlife/AINameTag.h"
#include "wildlife/AnimalVoice.h"
#include "wildlife/CollideAnimal.h"
#include "wildlife/CrosssHairTransform.h"
#include "wildlife/CrosshairCue.h"
#include "wildlife/DeerAi.h"
#include "wildlife/DinoAi.h"
#include "wildlife/DrawGizmos.h"
#include "wildlife/GunRatate.h"
#include "wildlife/ProjectorRotation.h"
#include "wildlife/ViewerLink.h"
#include "wildlife/camera_cs.h"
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
    registerType<camera_cs>("camera_cs");
    registerType<CrosssHairTransform>("CrosssHairTransform");
    registerType<CrosshairCue>("CrosshairCue");
    registerType<GunRatate>("GunRatate");
    registerType<ProjectorRotation>("ProjectorRotation");
    registerType<AINameTag>("AINameTag");
    registerType<DrawGizmos>("DrawGizmos");
    registerType<ViewerLink>("ViewerLink");
    registerType<NpcCharacter>("NpcCharacter");  // the shooter package's; the tests register the game first
    registerType<AI, NpcCharacter>("AI");
    registerType<AnimalVoice>("AnimalVoice");
    fps::setDefaultLayerHit(&animalHit);
}

}  // namespace hunt
