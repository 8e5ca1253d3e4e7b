/*
 * Makes the vehicle behaviours known to the type registry under their names and installs a check
 * that a vehicle carries a VehicleCameraConfig. registerVehiclesTypes does both in one call. The
 * check is handed to the vehicle package as a function pointer, so the package can run it without
 * knowing the camera types.
 */
#include <string>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/vehicle/vehicle_hooks.h"
#include "vehicles/ButtonSiren.h"
#include "vehicles/CamOrbit.h"
#include "vehicles/CameraControl.h"
#include "vehicles/ChopperSledge.h"
#include "vehicles/DrivingChoice.h"
#include "vehicles/LightsShowroom.h"
#include "vehicles/LightsSiren.h"
#include "vehicles/SceneVehicleSpawner.h"
#include "vehicles/SetCOM.h"
#include "vehicles/Showroom.h"
#include "vehicles/ShowroomHandler.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleCameraConfig.h"
#include "vehicles/VehicleList.h"
#include "vehicles/rotateCar.h"

namespace hunt {

namespace {

/// Every vehicle the player drives tells the chase camera how to film it.
std::string checkVehicle(const GameObject& vehicle) {
    // Returns the problem as text; an empty string means the vehicle passed.
    if (!vehicle.getComponent<VehicleCameraConfig>()) return "a vehicle needs a VehicleCameraConfig for the chase camera";
    return {};
}

}  // namespace

void registerVehiclesTypes() {
    // A new behaviour of this group needs its own line here; the string repeats the class name.
    registerType<VehicleList>("VehicleList");
    registerType<Showroom>("Showroom");
    registerType<ShowroomHandler>("ShowroomHandler");
    registerType<rotateCar>("rotateCar");
    registerType<LightsShowroom>("LightsShowroom");
    registerType<SceneVehicleSpawner>("SceneVehicleSpawner");
    registerType<SetCOM>("SetCOM");
    registerType<ButtonSiren>("ButtonSiren");
    registerType<LightsSiren>("LightsSiren");
    registerType<ChopperSledge>("ChopperSledge");
    registerType<VehicleCamera>("VehicleCamera");
    registerType<VehicleCameraConfig>("VehicleCameraConfig");
    registerType<CamOrbit>("CamOrbit");
    registerType<DrivingChoice>("DrivingChoice");
    registerType<CameraControl>("CameraControl");
    vehicle::setVehicleCheck(&checkVehicle);
}

}  // namespace hunt
