#include "frontend/MenuHandlerMainMenu.h"

#include <charconv>

#include "core/StoreKeys.h"
#include "frontend/FrontendKeys.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/quality.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "vehicles/Showroom.h"

namespace hunt {

namespace {
constexpr int kMenuFrameRate = 50;
constexpr int kVirtualItemCoins = 1500;
constexpr int kLowQuality = 0;
constexpr int kMediumQuality = 3;
constexpr int kHighQuality = 5;

void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

Ref<MenuHandlerMainMenu> MenuHandlerMainMenu::_Instance;

void MenuHandlerMainMenu::reflect(Reflect<MenuHandlerMainMenu>& r) {
    using M = MenuHandlerMainMenu;
    r.field("coinsLabel", &M::coinsLabel).field("backgroundMenu", &M::backgroundMenu);
    r.field("entranceMenu", &M::entranceMenu).field("optionsMenu", &M::optionsMenu).field("graphicsMenu", &M::graphicsMenu);
    r.field("gameTypeMenu", &M::gameTypeMenu).field("selectVehicleMenu", &M::selectVehicleMenu).field("showroom", &M::showroom);
    r.field("freeRideStagesMenu", &M::freeRideStagesMenu).field("parkingStagesMenu", &M::parkingStagesMenu);
    r.field("getCoinsMenu", &M::getCoinsMenu).field("loadingMenu", &M::loadingMenu);
    r.field("optionsMenuOn", &M::optionsMenuOn).field("graphicsMenuOn", &M::graphicsMenuOn);
    r.field("showroomMenuOn", &M::showroomMenuOn).field("soundsOn", &M::soundsOn);
    r.field("soundSprite", &M::soundSprite).field("soundsONSprite", &M::soundsONSprite).field("soundsOFFSprite", &M::soundsOFFSprite);
    r.op("DisplayingGUI", &M::DisplayingGUI);
    r.op("EnableMenu", &M::EnableMenu);
    r.op("OptionsMenu", &M::OptionsMenu);
    r.op("GraphicsMenu", &M::GraphicsMenu);
    r.op("EnableSound", &M::EnableSound);
    r.op("EnableBackground", &M::EnableBackground);
    r.op("DisableBackground", &M::DisableBackground);
    r.op("ShowroomMenu", &M::ShowroomMenu);
    r.op("SelectCar", &M::SelectCar);
    r.op("SelectScene", &M::SelectScene);
    r.op("StartScene", &M::StartScene);
    r.op("LowGraphics", &M::LowGraphics);
    r.op("MedGraphics", &M::MedGraphics);
    r.op("HighGraphics", &M::HighGraphics);
    r.op("EarnVirtualItem", &M::EarnVirtualItem);
    r.op("Exit", &M::Exit);
}

MenuHandlerMainMenu* MenuHandlerMainMenu::Instance() {
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<MenuHandlerMainMenu>();
    return _Instance.get();
}

int MenuHandlerMainMenu::playerCoins() const { return engine().store().getInt(keys::kPlayerCoins); }

void MenuHandlerMainMenu::start() {
    Engine& e = engine();
    // A hunt ends at a tenth of game time: the menu's delayed tasks (the level buttons' advert,
    // the mediation's first load) must run at full speed again.
    e.time().timeScale = 1;
    e.time().targetFrameRate = kMenuFrameRate;
    SettingsStore& store = e.store();
    if (!store.hasKey(keys::kPlayerCoins)) store.setInt(keys::kPlayerCoins, 0);
    // The lens-flare switch creates its key when the graphics panel first opens; the menu creates
    // it too, so a fresh install holds every option the driving scenes read.
    if (!store.hasKey(keys::kLensFlares)) store.setInt(keys::kLensFlares, 0);
    if (!store.hasKey(keys::kPlayerVolume)) {
        store.setInt(keys::kPlayerVolume, 1);
        soundsOn = true;
    } else {
        applyVolume(store.getInt(keys::kPlayerVolume) != 0);
    }
    // The quality the player chose last time; an out-of-range stored level keeps the current one.
    if (store.hasKey(frontend_keys::kQualityLevel)) {
        const int level = store.getInt(frontend_keys::kQualityLevel);
        if (level >= 0 && level < kQualityLevels) e.renderSettings().qualityLevel = level;
        else e.log().engineWarning("{}: stored quality level {} is not 0..{}; keeping {}", gameObject().name, level,
                                   kQualityLevels - 1, e.renderSettings().qualityLevel);
    }
    DisplayingGUI();
}

void MenuHandlerMainMenu::update() {
    DisplayingGUI();
    // The garage can be left without its Back button (the back key goes home): the showroom leaves
    // with it, so the next visit opens it again instead of toggling it off.
    if (showroomMenuOn && selectVehicleMenu && !selectVehicleMenu->activeInHierarchy()) ShowroomMenu();
}

void MenuHandlerMainMenu::DisplayingGUI() {
    Text* label = coinsLabel.get();
    if (!label) return;
    const int balance = playerCoins();
    if (balance != m_shownBalance) {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, balance);
        m_shownCoins.assign(buf, res.ptr);
        m_shownBalance = balance;
    }
    if (label->text != m_shownCoins) label->text = m_shownCoins;
}

void MenuHandlerMainMenu::EnableMenu(GameObject* activeMenu) {
    for (const Ref<GameObject>* m : {&entranceMenu, &optionsMenu, &graphicsMenu, &gameTypeMenu, &selectVehicleMenu,
                                     &freeRideStagesMenu, &parkingStagesMenu, &getCoinsMenu, &loadingMenu})
        setActive(*m, false);
    if (activeMenu) activeMenu->setActive(true);
}

void MenuHandlerMainMenu::OptionsMenu() {
    if (optionsMenuOn) {
        setActive(optionsMenu, false);
        optionsMenuOn = false;
        return;
    }
    setActive(optionsMenu, true);
    optionsMenuOn = true;
    setActive(graphicsMenu, false);
    graphicsMenuOn = false;
}

void MenuHandlerMainMenu::GraphicsMenu() {
    if (graphicsMenuOn) {
        setActive(graphicsMenu, false);
        graphicsMenuOn = false;
        return;
    }
    setActive(graphicsMenu, true);
    graphicsMenuOn = true;
    setActive(optionsMenu, false);
    optionsMenuOn = false;
}

void MenuHandlerMainMenu::applyVolume(bool on) {
    engine().audio().masterVolume = on ? 1.0f : 0.0f;
    if (Image* icon = soundSprite.get()) icon->sprite = on ? soundsONSprite : soundsOFFSprite;
    soundsOn = on;
}

void MenuHandlerMainMenu::EnableSound() {
    // The stored value decides, not soundsOn: a first run without the key turns sound on.
    SettingsStore& store = engine().store();
    const bool on = store.getInt(keys::kPlayerVolume) == 0;
    store.setInt(keys::kPlayerVolume, on ? 1 : 0);
    applyVolume(on);
}

void MenuHandlerMainMenu::EnableBackground() { setActive(backgroundMenu, true); }
void MenuHandlerMainMenu::DisableBackground() { setActive(backgroundMenu, false); }

void MenuHandlerMainMenu::ShowroomMenu() {
    if (showroomMenuOn) {
        setActive(showroom, false);
        showroomMenuOn = false;
        // The vehicle on show stands on the stage but is not part of it: it goes with the stage, or
        // it would fall through the space where the stage's floor was.
        if (hunt::Showroom* s = hunt::Showroom::Instance())
            if (GameObject* shown = s->currentCar.get()) engine().destroy(shown);
        return;
    }
    setActive(showroom, true);
    showroomMenuOn = true;
    if (hunt::Showroom* s = hunt::Showroom::Instance()) s->SpawnCar();
}

void MenuHandlerMainMenu::SelectCar(int carIndex) { engine().store().setInt(keys::kCarIndex, carIndex); }

void MenuHandlerMainMenu::SelectScene(std::string selectedLevelIndex) {
    engine().store().setString(keys::kSceneIndex, selectedLevelIndex);
}

void MenuHandlerMainMenu::StartScene() {
    Engine& e = engine();
    const std::string scene = e.store().getString(keys::kSceneIndex);
    if (scene.empty()) {
        // The garage is open from the entrance too, before any stage was chosen: choosing one comes
        // next, rather than a loading screen that never ends.
        e.log().engineWarning("{}: no driving scene chosen yet; nothing to start", gameObject().name);
        if (showroomMenuOn) ShowroomMenu();
        if (gameTypeMenu) EnableMenu(gameTypeMenu.get());
        return;
    }
    if (loadingMenu) EnableMenu(loadingMenu.get());
    e.loadScene(scene);
}

void MenuHandlerMainMenu::setQuality(int level) {
    engine().renderSettings().qualityLevel = level;
    engine().store().setInt(frontend_keys::kQualityLevel, level);
}

void MenuHandlerMainMenu::LowGraphics() { setQuality(kLowQuality); }
void MenuHandlerMainMenu::MedGraphics() { setQuality(kMediumQuality); }
void MenuHandlerMainMenu::HighGraphics() { setQuality(kHighQuality); }

void MenuHandlerMainMenu::EarnVirtualItem(bool successful) {
    if (!successful) return;
    SettingsStore& store = engine().store();
    store.setInt(keys::kPlayerCoins, store.getInt(keys::kPlayerCoins) + kVirtualItemCoins);
}

void MenuHandlerMainMenu::Exit() { engine().quit(); }

}  // namespace hunt
