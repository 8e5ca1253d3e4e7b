#include "frontend/Bonus.h"
#include "frontend/ControllerType.h"
#include "frontend/GraphicsIndicator.h"
#include "frontend/MenuHandlerMainMenu.h"
#include "frontend/MenuManager.h"
#include "frontend/ModeEntry.h"
#include "frontend/MusicManager.h"
#include "frontend/Soundtracks.h"
#include "platform/object/reflect.h"

namespace hunt {

void registerFrontendTypes() {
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
}

}  // namespace hunt
