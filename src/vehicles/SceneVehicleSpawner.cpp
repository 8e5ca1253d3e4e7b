/*
 * Sets the pace of the driving scene and puts the stored vehicle choice into it. On awake it
 * collects the catalogue, the camera and the light shaft template, then calls Spawn, which relies
 * on all three. Spawn creates the vehicle first, since the game mode's setup and the day or night
 * dressing both work on the new object. The mode decides the camera and which play counter goes
 * up.
 */
#include "vehicles/SceneVehicleSpawner.h"

#include <string_view>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"
#include "platform/store/settings_store.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleCameraConfig.h"
#include "vehicles/VehicleList.h"

namespace hunt {

namespace {

constexpr int kChopper = static_cast<int>(VehicleList::Vehicle_List::Chopper);
constexpr float kDrivingTimeScale = 1.2f;
constexpr int kDrivingFrameRate = 50;
// An acceleration ignores mass, so heavy and light vehicles gain the same speed; with a step of
// 0.02 s, 250 would add 5 m/s.
constexpr float kHighwayPush = 250;  // m/s² for one physics step, straight down the highway
constexpr std::string_view kHeadLight = "Head light";

void addOne(SettingsStore& store, std::string_view key) { store.setInt(key, store.getInt(key) + 1); }

/// The first live component of the scene whose type is named `typeName`.
Component* findByTypeName(Engine& engine, std::string_view typeName) {
    // Inactive objects, destroyed ones and prototypes are passed over, so a caller does not set up
    // a template in place of the object in play. With several matches the first in the world's
    // order wins.
    for (const auto& o : engine.world().objects())
        if (o->activeInHierarchy() && !o->isDestroyed() && !o->isPrototype())
            if (Component* c = o->getComponent(typeName)) return c;
    return nullptr;
}

}  // namespace

Ref<SceneVehicleSpawner> SceneVehicleSpawner::_Instance;

const EnumInfo& enumInfoOf(SceneVehicleSpawner::GameType) {
    static const EnumInfo e{"GameType", {"freeRoamMode", "highwayMode", "arenaMode"}};
    return e;
}
const EnumInfo& enumInfoOf(SceneVehicleSpawner::DayType) {
    static const EnumInfo e{"DayType", {"day", "night"}};
    return e;
}

void SceneVehicleSpawner::reflect(Reflect<SceneVehicleSpawner>& r) {
    r.field("_gameType", &SceneVehicleSpawner::_gameType).field("_dayType", &SceneVehicleSpawner::_dayType);
    r.field("playerCars", &SceneVehicleSpawner::playerCars).field("carCamera", &SceneVehicleSpawner::carCamera);
    r.field("lightShaft", &SceneVehicleSpawner::lightShaft);
    r.op("Spawn", &SceneVehicleSpawner::Spawn);
}

SceneVehicleSpawner* SceneVehicleSpawner::Instance() {
    // The search runs only while the cached reference is empty. Without a running engine the
    // result is null, so callers must check it.
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<SceneVehicleSpawner>();
    return _Instance.get();
}

void SceneVehicleSpawner::awake() {
    Engine& e = engine();
    e.time().timeScale = kDrivingTimeScale;
    e.time().targetFrameRate = kDrivingFrameRate;
    // The scene's list replaces whatever the field held; without one, playerCars keeps its own
    // entries and Spawn works from those.
    if (VehicleList* list = VehicleList::Instance()) playerCars = list->playerCars;
    else e.log().engineWarning("vehicle spawner: the scene has no VehicleList before it");
    carCamera = e.findFirst<VehicleCamera>();
    try {
        lightShaft = e.resources().loadTemplate("LightShaft");
    } catch (const ContentError&) {
        lightShaft = nullptr;  // the night dressing then has nothing to attach
    }
    // This comes last because Spawn reads playerCars, carCamera and lightShaft.
    Spawn(e.store().getInt(keys::kCarIndex));
}

void SceneVehicleSpawner::Spawn(int carIndex) {
    Engine& e = engine();
    SettingsStore& store = e.store();
    // An index out of range and an empty entry both give null, so one test covers them: in a
    // catalogue of 5, both -1 and 7 fall back to vehicle 0.
    auto slot = [this](int i) -> GameObject* {
        return i >= 0 && i < static_cast<int>(playerCars.size()) ? playerCars[static_cast<size_t>(i)].get() : nullptr;
    };
    // A hand-edited store or a missing template must not leave the player without a vehicle.
    if (!slot(carIndex)) {
        e.log().engineWarning("vehicle spawner: CarIndex {} has no vehicle in the catalogue; spawning vehicle 0", carIndex);
        // Only the local index changes, not the stored one. The chopper test further down then
        // judges the vehicle really spawned.
        carIndex = 0;
    }
    GameObject* templ = slot(carIndex);
    if (!templ) {
        // Leaving here keeps the play counters unchanged, as no game was started.
        e.log().engineError("vehicle spawner: the catalogue has no vehicle 0; nothing to drive");
        return;
    }
    GameObject* car = e.instantiate(*templ, transform().position(), transform().rotation());
    m_vehicle = car;

    // Both lists are taken before any light shaft is attached, so adding shafts in the night loop
    // does not alter the list being walked.
    const std::vector<TrailRenderer*> trails = car->getComponentsInChildren<TrailRenderer>(true);
    const std::vector<Light*> carLights = car->getComponentsInChildren<Light>(true);
    if (store.getInt(keys::kLensFlares) == 0) {
        // The search covers the whole scene and comes after the vehicle is created, so that its
        // lights can lose their flares too.
        for (Light* l : e.findAll<Light>()) l->flare = false;
        for (FlareLayer* f : e.findAll<FlareLayer>()) f->setEnabled(false);
    }

    switch (_gameType) {
        // The arena leaves carCamera as it is and only counts the play.
        case GameType::arenaMode:
            addOne(store, keys::kTotalArenaPlays);
            break;
        case GameType::highwayMode:
            prepareHighway(*car);
            if (Rigidbody* body = car->getComponent<Rigidbody>())
                body->addRelativeForce(car->transform().forward() * kHighwayPush, ForceMode::Acceleration);
            if (VehicleCamera* cam = carCamera.get()) {
                cam->playerCar = &car->transform();
                // The highway uses one fixed view for every vehicle, where free roam takes the
                // view from the vehicle's own config.
                cam->distance = 6.5f;
                cam->height = 7.5f;
                cam->reverseCam = false;
            }
            addOne(store, keys::kTotalHighwayPlays);
            break;
        case GameType::freeRoamMode:
            if (VehicleCamera* cam = carCamera.get()) {
                cam->playerCar = &car->transform();
                if (const VehicleCameraConfig* config = car->getComponent<VehicleCameraConfig>()) {
                    cam->distance = config->distance;
                    cam->height = config->height;
                    cam->reverseCam = config->reverseCam;
                } else {
                    // The camera already follows the vehicle at this point; it just keeps the
                    // distance, height and reverse setting it had.
                    e.log().engineWarning("vehicle spawner: {} has no VehicleCameraConfig", car->name);
                }
            }
            if (carIndex == kChopper)
                if (GameObject* platforms = e.find("Platforms")) platforms->setActive(false);
            addOne(store, keys::kFreeRoamPlays);
            break;
    }

    if (_dayType == DayType::day) {
        for (TrailRenderer* t : trails) t->setEnabled(false);
        // Only lights on objects with exactly this name are put out; the vehicle's other lights
        // keep their intensity.
        for (Light* l : carLights)
            if (l->gameObject().name == kHeadLight) l->intensity = 0;
    } else {
        e.sendMessage(car, "EnableNightMode");
        for (TrailRenderer* t : trails) t->setEnabled(true);
        for (Light* l : carLights) {
            if (l->gameObject().name != kHeadLight) continue;
            l->intensity = 1;
            // The shaft becomes a child of the head light, so it moves with the vehicle. A null
            // template skips just the shaft, and the light still comes on.
            if (GameObject* shaft = lightShaft.get())
                e.instantiate(*shaft, l->transform().position(), l->transform().rotation(), &l->transform());
        }
    }
}

// The highway's pools come with their own behaviours; each one the scene carries gets the vehicle,
// and a scene without one says so once and goes on.
void SceneVehicleSpawner::prepareHighway(GameObject& car) {
    Engine& e = engine();
    for (std::string_view pool : {"RoadPooling", "TrafficPooling", "CoinsPooling"}) {
        Component* c = findByTypeName(e, pool);
        if (!c) {
            e.log().engineWarning("vehicle spawner: the scene has no {}; the highway runs without it", pool);
            continue;
        }
        // The field's address is untyped, so its kind and target must be checked before the cast;
        // writing a Transform reference over another type would corrupt the component. A pool
        // without a matching field is left as it is.
        if (const FieldInfo* f = c->type().field("player"); f && f->type->kind == ValueKind::Ref &&
                                                            f->type->refTarget == RefTarget::Transform)
            static_cast<Ref<Transform>*>(f->address(c))->reset(&car.transform());
    }
    // A second pass, so that both pools already hold the vehicle before either one's Initializing
    // runs. RoadPooling gets the vehicle above but no such call here.
    for (std::string_view pool : {"TrafficPooling", "CoinsPooling"})
        if (Component* c = findByTypeName(e, pool))
            if (const OpInfo* op = c->type().op("Initializing")) op->call(c, {});
}

}  // namespace hunt
