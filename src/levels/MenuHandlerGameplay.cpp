/*
 * Runs the in-game menu of a driving scene through the engine's clock, audio, settings store and
 * scene loading. start() sets the driving clock and applies a stored volume; after that the
 * operations published in reflect() do the work. The options toggle keeps its state in
 * optionsMenuOn and sets the panel, the clock and the sound sources from it. The volume switch
 * keeps its state in the store and goes through applyVolume(), as start() does. Other scripts
 * reach the menu through Instance().
 */
#include "levels/MenuHandlerGameplay.h"

#include "core/StoreKeys.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "vehicles/SceneVehicleSpawner.h"

namespace hunt {

namespace {
// Game time runs faster than real time while driving: 10 real seconds advance it by 12.
constexpr float kDrivingTimeScale = 1.2f;
/// The behaviour that marks a music track: its sources keep playing while the game is frozen.
constexpr const char* kMusicTrack = "Soundtracks";
}  // namespace

Ref<MenuHandlerGameplay> MenuHandlerGameplay::_Instance;

void MenuHandlerGameplay::reflect(Reflect<MenuHandlerGameplay>& r) {
    r.field("adTemplate", &MenuHandlerGameplay::adTemplate).field("gameplayCanvas", &MenuHandlerGameplay::gameplayCanvas);
    r.field("optionsMenu", &MenuHandlerGameplay::optionsMenu).field("soundSprite", &MenuHandlerGameplay::soundSprite);
    r.field("soundsONSprite", &MenuHandlerGameplay::soundsONSprite).field("soundsOFFSprite", &MenuHandlerGameplay::soundsOFFSprite);
    r.field("optionsMenuOn", &MenuHandlerGameplay::optionsMenuOn).field("soundsOn", &MenuHandlerGameplay::soundsOn);
    r.op("EnableMenu", &MenuHandlerGameplay::EnableMenu);
    r.op("OptionsMenu", &MenuHandlerGameplay::OptionsMenu);
    r.op("EnableSound", &MenuHandlerGameplay::EnableSound);
    r.op("ResetCar", &MenuHandlerGameplay::ResetCar);
    r.op("RestartScene", &MenuHandlerGameplay::RestartScene);
    r.op("MainMenu", &MenuHandlerGameplay::MainMenu);
}

MenuHandlerGameplay* MenuHandlerGameplay::Instance() {
    // The scene is searched only while the reference is empty. With no engine running, or no menu
    // in the scene, the result is null and callers must check for it.
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<MenuHandlerGameplay>();
    return _Instance.get();
}

// Sets the master volume, the icon and soundsOn together so that they agree. It does not write the
// store; EnableSound() does that before calling.
void MenuHandlerGameplay::applyVolume(bool on) {
    engine().audio().masterVolume = on ? 1.0f : 0.0f;
    if (Image* icon = soundSprite.get()) icon->sprite = on ? soundsONSprite : soundsOFFSprite;
    soundsOn = on;
}

void MenuHandlerGameplay::start() {
    // Written on every start, so a clock left at 0 by an open options menu does not carry into
    // this scene.
    engine().time().timeScale = kDrivingTimeScale;
    SettingsStore& store = engine().store();
    // A player who never opened the main menu has no volume stored: the volume stays as it is.
    if (store.hasKey(keys::kPlayerVolume)) applyVolume(store.getInt(keys::kPlayerVolume) != 0);
    else soundsOn = true;
}

void MenuHandlerGameplay::EnableMenu(GameObject* activeMenu) {
    // Hiding comes first because activeMenu may be the options menu itself, which must end up
    // shown. A null activeMenu just closes the options menu.
    if (GameObject* m = optionsMenu.get()) m->setActive(false);
    if (activeMenu) activeMenu->setActive(true);
}

void MenuHandlerGameplay::OptionsMenu() {
    Engine& e = engine();
    // Listed before the ad is copied, so sources that arrive with the copy are not switched below.
    const std::vector<AudioSource*> sources = e.findAll<AudioSource>();
    if (GameObject* ad = adTemplate.get()) e.instantiate(*ad);
    const bool open = !optionsMenuOn;
    if (open) EnableMenu(optionsMenu.get());
    else EnableMenu(nullptr);
    // Closing returns to the driving scale of 1.2, not to 1.
    e.time().timeScale = open ? 0.0f : kDrivingTimeScale;
    if (!open)
        if (GameObject* m = optionsMenu.get()) m->setActive(false);
    optionsMenuOn = open;
    for (AudioSource* s : sources)
        if (!s->gameObject().getComponent(kMusicTrack)) s->setEnabled(!open);
}

void MenuHandlerGameplay::EnableSound() {
    SettingsStore& store = engine().store();
    // The stored number decides, not soundsOn: 0 becomes 1, and 1 or any other value becomes 0.
    const bool on = store.getInt(keys::kPlayerVolume) == 0;
    store.setInt(keys::kPlayerVolume, on ? 1 : 0);
    applyVolume(on);
}

void MenuHandlerGameplay::ResetCar() {
    SceneVehicleSpawner* spawner = SceneVehicleSpawner::Instance();
    GameObject* car = engine().findWithTag("Player");
    if (!spawner || !car) return;
    // The spawner's own transform marks the spawn point, so the car takes both its place and its
    // heading.
    car->transform().setPosition(spawner->transform().position());
    car->transform().setRotation(spawner->transform().rotation());
}

void MenuHandlerGameplay::RestartScene() {
    Engine& e = engine();
    const int index = e.activeScene().buildIndex;
    // A negative index means the scene has no place in the build list, so it cannot be loaded
    // again by number.
    if (index >= 0) e.loadScene(index);
    else e.log().engineWarning("in-game menu: the scene {} is not in the build list; nothing to restart", e.activeScene().name);
}

void MenuHandlerGameplay::MainMenu() { engine().loadScene(0); }

}  // namespace hunt
