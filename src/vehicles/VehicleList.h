#pragma once
// The catalogue of the player's eleven vehicles: one template per member of Vehicle_List,
// loaded by name from "PlayerVehicles/". Every vehicle index of the game indexes it.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/value_type.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class VehicleList : public Behaviour {
public:
    enum class Vehicle_List { Travis, Rebel, PD, Sahin, Chief, Iceberg, Monster, Medic, Chopper, Bull, Tiger };
    static constexpr int kCount = 11;

    static void reflect(Reflect<VehicleList>& r);

    /// The catalogue of the scene: found on first use, then kept.
    static VehicleList* Instance();
    static Ref<VehicleList> _Instance;

    /// Slot i holds the template of vehicle i; a missing resource leaves its slot empty.
    std::vector<Ref<GameObject>> playerCars;
    Vehicle_List _vehicleList = Vehicle_List::Travis;  // no operation reads it

    /// The resource name of vehicle `index` ("PlayerVehicles/Travis"), "" outside the catalogue.
    static const char* resourceName(int index);

private:
    void awake() override;
};

const EnumInfo& enumInfoOf(VehicleList::Vehicle_List);

}  // namespace hunt
