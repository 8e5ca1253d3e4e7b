/*
 * Starts the timed move to the main menu before asking for the advert, so a missing ads manager
 * does not hold it up.
 */
#include "progression/Loading.h"

#include "ads/AdsManager.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void Loading::reflect(Reflect<Loading>& r) { r.task("Load", &Loading::Load); }

void Loading::start() {
    startTask(Load());
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowNativeAdvance();
}

Task Loading::Load() {
    co_await wait(3.0f);
    engine().loadScene("MainMenu", /*async*/ true);
}

}  // namespace hunt
