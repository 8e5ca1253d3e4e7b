/*
 * Loads one template per catalogue slot by resource name when the object awakes and keeps them in
 * playerCars. The index is the link between resource names, enum names and slots, so the three
 * must keep the same order. Instance looks the object up through the engine and then keeps the
 * reference.
 */
#include "vehicles/VehicleList.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"

namespace hunt {

namespace {
constexpr const char* kResources[VehicleList::kCount] = {
    "PlayerVehicles/Travis",  "PlayerVehicles/Rebel",   "PlayerVehicles/PD",    "PlayerVehicles/Sahin",
    "PlayerVehicles/Chief",   "PlayerVehicles/Iceberg", "PlayerVehicles/Monster", "PlayerVehicles/Medic",
    "PlayerVehicles/Chopper", "PlayerVehicles/Bull",    "PlayerVehicles/Tiger"};
}  // namespace

Ref<VehicleList> VehicleList::_Instance;

const EnumInfo& enumInfoOf(VehicleList::Vehicle_List) {
    static const EnumInfo e{"Vehicle_List", {"Travis", "Rebel", "PD", "Sahin", "Chief", "Iceberg", "Monster", "Medic",
                                             "Chopper", "Bull", "Tiger"}};
    return e;
}

void VehicleList::reflect(Reflect<VehicleList>& r) {
    r.field("playerCars", &VehicleList::playerCars).field("_vehicleList", &VehicleList::_vehicleList);
}

VehicleList* VehicleList::Instance() {
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<VehicleList>();
    return _Instance.get();
}

const char* VehicleList::resourceName(int index) { return index >= 0 && index < kCount ? kResources[index] : ""; }

// A missing or broken template leaves its slot empty without a word here (`hunt check` reports
// broken ones); whoever spawns from the slot reports it.
void VehicleList::awake() {
    // The slots exist before loading begins, so a failed load leaves an empty one and later
    // indexes do not shift.
    playerCars.assign(kCount, nullptr);
    Resources& res = engine().resources();
    for (int i = 0; i < kCount; ++i) {
        // Caught per vehicle, so that one ContentError does not keep the rest from loading; other
        // exceptions pass through.
        try {
            playerCars[static_cast<size_t>(i)] = res.loadTemplate(kResources[i]);
        } catch (const ContentError&) {
        }
    }
}

}  // namespace hunt
