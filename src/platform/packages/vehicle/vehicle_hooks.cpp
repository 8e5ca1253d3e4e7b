/*
 * Holds the one check the game can install, which both controllers' validate() functions consult,
 * and registers the package's component types by name.
 */
#include "platform/packages/vehicle/vehicle_hooks.h"

#include "platform/object/reflect.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/chopper_controller.h"
#include "platform/packages/vehicle/vehicle_controls.h"

namespace hunt {

namespace vehicle {
namespace {
// Null until a check is set, and callers test for that; setting another replaces it.
VehicleCheck s_check = nullptr;
}
void setVehicleCheck(VehicleCheck step) { s_check = step; }
VehicleCheck vehicleCheck() { return s_check; }
}  // namespace vehicle

void registerVehicleTypes() {
    registerType<CarController>("CarController");
    registerType<ChopperController>("ChopperController");
    registerType<VehicleControls>("VehicleControls");
}

}  // namespace hunt
