#include "progression/LoadSplash.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void LoadSplash::reflect(Reflect<LoadSplash>& r) { r.task("Load", &LoadSplash::Load); }

void LoadSplash::start() {
    // A scale left at 0.1 by the previous scene must not stretch the boot wait.
    engine().time().timeScale = 1;
    startTask(Load());
}

Task LoadSplash::Load() {
    co_await wait(1.0f);
    engine().log().info("run");
    engine().loadScene("MainMenu", true);
}

}  // namespace hunt
