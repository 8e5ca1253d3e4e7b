/*
 * Registers the menu and frontend component types with the reflection layer, each under a text
 * name, and then installs the function that gives buttons their sound.
 */
#include "frontend/ButtonSounds.h"
#include "frontend/CoinChime.h"
#include "frontend/TitleBackdrop.h"
#include "frontend/ArcherScrollSnapRect.h"
#include "frontend/BackToMenu.h"
#include "frontend/Bonus.h"
#include "frontend/ControllerType.h"
#include "frontend/CrossPromoManager.h"
#include "frontend/DailyReward.h"
#include "frontend/DisplayTotal.h"
#include "frontend/GraphicsIndicator.h"
#include "frontend/Manager.h"
#include "frontend/MenuHandlerMainMenu.h"
#include "frontend/MenuManager.h"
#include "frontend/ModeEntry.h"
#include "frontend/MusicManager.h"
#include "frontend/SelectCar.h"
#include "frontend/SelectLanguage.h"
#include "frontend/Soundtracks.h"
#include "frontend/SwitchLabel.h"
#include "platform/object/reflect.h"

namespace hunt {

void registerFrontendTypes() {
    // The name is a string of its own, so renaming a class in C++ does not change the name it is
    // registered under. Whatever refers to the type by name depends on the string staying as it
    // is.
    registerType<MenuManager>("MenuManager");
    registerType<MenuHandlerMainMenu>("MenuHandlerMainMenu");
    registerType<MusicManager>("MusicManager");
    registerType<Soundtracks>("Soundtracks");
    registerType<GraphicsLow>("GraphicsLow");
    registerType<GraphicsMedium>("GraphicsMedium");
    registerType<GraphicsHigh>("GraphicsHigh");
    registerType<GraphicsLensFlares>("GraphicsLensFlares");
    registerType<ControllerType>("ControllerType");
    registerType<Bonus>("Bonus");
    registerType<ModeEntry>("ModeEntry");
    registerType<Manager>("Manager");
    registerType<PanelSwitching>("PanelSwitching");
    // One header can supply several types: SelectCar.h declares both SelectCar and SelectScene,
    // and each needs its own line, as registering one does not bring in the other.
    registerType<SelectCar>("SelectCar");
    registerType<SelectScene>("SelectScene");
    registerType<CrossPromoManager>("CrossPromoManager");
    registerType<ButtonSkip>("ButtonSkip");
    registerType<CanvasElements>("CanvasElements");
    registerType<DisplayTotal>("DisplayTotal");
    registerType<DailyReward>("DailyReward");
    registerType<ArcherScrollSnapRect>("ArcherScrollSnapRect");
    registerType<SelectLanguage>("SelectLanguage");
    registerType<MagicBox>("MagicBox");
    registerType<CoinChime>("CoinChime");
    registerType<TitleBackdrop>("TitleBackdrop");
    registerType<SwitchLabel>("SwitchLabel");
    registerType<BackToMenu>("BackToMenu");
    // Only the function's address is handed over here; no sound plays during registration.
    setButtonFeedback(&playButtonSound);
}

}  // namespace hunt
