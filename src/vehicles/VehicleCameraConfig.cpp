/*
 * Registers the three filming values of a vehicle under their member names; no behaviour runs
 * here.
 */
#include "vehicles/VehicleCameraConfig.h"

#include "platform/object/reflect.h"

namespace hunt {

void VehicleCameraConfig::reflect(Reflect<VehicleCameraConfig>& r) {
    r.field("distance", &VehicleCameraConfig::distance).field("height", &VehicleCameraConfig::height);
    r.field("reverseCam", &VehicleCameraConfig::reverseCam);
}

}  // namespace hunt
