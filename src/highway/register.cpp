/*
 * Enters the highway components in the type registry, each under a string equal to its class name.
 * A type needs no reflected fields to be listed: wayps has an empty reflect.
 */
#include "highway/CoinsPooling.h"
#include "highway/Collectable.h"
#include "highway/CollectableObjets.h"
#include "highway/ColliderWakeup.h"
#include "highway/PlayerCoinsLabel.h"
#include "highway/RoadPooling.h"
#include "highway/SFXAmbient.h"
#include "highway/SelfDestroy.h"
#include "highway/TrafficCarController.h"
#include "highway/TrafficPooling.h"
#include "highway/wayps.h"
#include "platform/object/reflect.h"

namespace hunt {

// The compiler does not check these strings against the types, so renaming a class leaves its
// registered name as it was.
void registerHighwayTypes() {
    registerType<RoadPooling>("RoadPooling");
    registerType<CoinsPooling>("CoinsPooling");
    registerType<wayps>("wayps");
    registerType<TrafficPooling>("TrafficPooling");
    registerType<TrafficCarController>("TrafficCarController");
    registerType<CollectableObjets>("CollectableObjets");
    registerType<SelfDestroy>("SelfDestroy");
    registerType<ColliderWakeup>("ColliderWakeup");
    registerType<SFXAmbient>("SFXAmbient");
    registerType<Collectable>("Collectable");
    registerType<PlayerCoinsLabel>("PlayerCoinsLabel");
}

}  // namespace hunt
