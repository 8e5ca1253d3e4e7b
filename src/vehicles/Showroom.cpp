/*
 * Steps an index round the list copied from VehicleList at start and swaps the object tagged
 * "Player" for a copy of the chosen template. Both step methods move carIndex and then call
 * SpawnCar, all three gated by coolDownTime, which update adds to each frame. From the chosen
 * scene's name in the settings store, update also sets the two mode flags that ShowroomHandler
 * reads.
 */
#include "vehicles/Showroom.h"

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "vehicles/ShowroomHandler.h"
#include "vehicles/VehicleList.h"

namespace hunt {

namespace {
constexpr float kBrowseGate = 0.5f;  // s of game time between two browse steps
}

Ref<Showroom> Showroom::_Instance;

void Showroom::reflect(Reflect<Showroom>& r) {
    r.field("playerCars", &Showroom::playerCars).field("carIndex", &Showroom::carIndex);
    r.field("spawnTransform", &Showroom::spawnTransform);
    r.field("arenaMode", &Showroom::arenaMode).field("highwayMode", &Showroom::highwayMode);
    r.field("currentCar", &Showroom::currentCar).field("coolDownTime", &Showroom::coolDownTime);
    r.op("SpawnCar", &Showroom::SpawnCar);
    r.op("positiveCarIndex", &Showroom::positiveCarIndex).op("negativeCarIndex", &Showroom::negativeCarIndex);
}

Showroom* Showroom::Instance() {
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<Showroom>();
    return _Instance.get();
}

void Showroom::start() {
    // The list is copied once, so VehicleList::awake must have filled it before this runs.
    if (VehicleList* list = VehicleList::Instance()) playerCars = list->playerCars;
    currentCar = engine().findWithTag("Player");
    carIndex = 0;
}

void Showroom::update() {
    const std::string scene = engine().store().getString(keys::kSceneIndex);
    arenaMode = scene == "Arena";
    highwayMode = scene == "Town_Highway" || scene == "Town_Highway_Night";
    coolDownTime += engine().time().deltaTime;
}

void Showroom::SpawnCar() {
    if (coolDownTime < kBrowseGate) return;
    Engine& e = engine();
    GameObject* templ = carIndex >= 0 && carIndex < static_cast<int>(playerCars.size())
                            ? playerCars[static_cast<size_t>(carIndex)].get() : nullptr;
    // An empty slot or bad index keeps the vehicle already on show, because this check comes
    // before the old one is destroyed.
    if (!templ) {
        e.log().engineWarning("showroom: vehicle {} has no template in the catalogue", carIndex);
        return;
    }
    if (GameObject* shown = e.findWithTag("Player")) e.destroy(shown);
    const Transform* at = spawnTransform.get();
    GameObject* car = at ? e.instantiate(*templ, at->position(), at->rotation()) : e.instantiate(*templ);
    currentCar = car;
    e.sendMessage(car, "DisableController");
    if (ShowroomHandler* h = ShowroomHandler::Instance())
        if (GameObject* notice = h->notEnoughCoins.get()) notice->setActive(false);
}

void Showroom::positiveCarIndex() {
    if (coolDownTime < kBrowseGate || playerCars.empty()) return;
    // Wraps past the end: with 11 slots, index 10 steps to 0.
    carIndex = carIndex + 1 > static_cast<int>(playerCars.size()) - 1 ? 0 : carIndex + 1;
    SpawnCar();
    // Reset only after SpawnCar, which tests the same gate and would refuse to spawn at zero.
    coolDownTime = 0;
}

void Showroom::negativeCarIndex() {
    if (coolDownTime < kBrowseGate || playerCars.empty()) return;
    // Wraps below zero: with 11 slots, index 0 steps to 10.
    carIndex = carIndex - 1 < 0 ? static_cast<int>(playerCars.size()) - 1 : carIndex - 1;
    SpawnCar();
    coolDownTime = 0;
}

}  // namespace hunt
