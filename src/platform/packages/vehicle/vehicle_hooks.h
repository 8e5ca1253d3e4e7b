#pragma once
// Where the vehicle package hands over to the game that uses it. The game installs
// its steps from its register.cpp; the package never includes a game header.
#include <string>

namespace hunt {

class GameObject;

namespace vehicle {

/// The game's check of a vehicle object as content loads (and `hunt check` runs): "" when it is
/// fine, else the fault. Runs for every object that carries a vehicle controller.
using VehicleCheck = std::string (*)(const GameObject& vehicle);
void setVehicleCheck(VehicleCheck step);
VehicleCheck vehicleCheck();

/// The stored steering control: 0 keypad, 1 accelerometer (tilt).
inline constexpr const char* kControllerTypeKey = "ControllerType";

}  // namespace vehicle

void registerVehicleTypes();

}  // namespace hunt
