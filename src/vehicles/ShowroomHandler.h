#pragma once
// The showroom's purchase side: whether the vehicle on show is owned, may be chosen in the
// mode of the chosen scene, what it costs, and buying it with the "PlayerCoins" balance.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Text;
class Camera;

class ShowroomHandler : public Behaviour {
public:
    static void reflect(Reflect<ShowroomHandler>& r);
    static ShowroomHandler* Instance();
    static Ref<ShowroomHandler> _Instance;

    std::vector<int> arenaForbiddenCarIDs;
    std::vector<int> highwayForbiddenCarIDs;
    Ref<GameObject> selectButton;
    Ref<GameObject> cantSelectThisVehicle;
    Ref<GameObject> buyThisVehicle;
    Ref<GameObject> notEnoughCoins;  ///< a text element among its children says how much is missing
    Ref<Text> priceLabel;
    int playerCoins = 0;
    int carIndex = 0;
    std::vector<int> vehiclePrices;  ///< by catalogue index
    bool forbidden = false;
    Ref<Camera> showroomCamera;      ///< carries the lens-flare layer

    void BuyVehicle();
    /// Prices and forbidden lists must match the catalogue.
    std::string validate() const;

private:
    void awake() override;
    void onEnable() override;
    void update() override;
    int price() const;
};

}  // namespace hunt
