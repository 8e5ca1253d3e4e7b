/*
 * Three button handlers that each open a link through Notice::openLink, with a limit on how often
 * they also start the AdScoring task. RateUs and DownloadIt count presses in member fields that
 * start() resets, while OpenPromoPage1 keeps its mark in the settings store. The link opens on
 * later presses too, because the checks guard just the task.
 */
#include "frontend/Bonus.h"

#include "core/Notice.h"
#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

void Bonus::reflect(Reflect<Bonus>& r) {
    r.field("WatchedTime", &Bonus::WatchedTime).field("togle", &Bonus::togle).field("togleRate", &Bonus::togleRate);
    r.op("RateUs", &Bonus::RateUs);
    r.op("DownloadIt", &Bonus::DownloadIt);
    r.op("OpenPromoPage1", &Bonus::OpenPromoPage1);
    r.task("AdScoring", &Bonus::AdScoring);
}

// The stored mark is written only when the key is absent, so a mark already spent (kFalse) stays
// spent on the next start.
void Bonus::start() {
    togle = 1;
    togleRate = 1;
    SettingsStore& store = engine().store();
    if (!store.hasKey(keys::kOnce)) store.setString(keys::kOnce, keys::kTrue);
}

Task Bonus::AdScoring() { co_await wait(5.0f); }

void Bonus::RateUs() {
    if (togleRate == 1) {
        startTask(AdScoring());
        ++togleRate;
    }
    Notice::openLink(engine(), gameObject().name, "/links/promo1");
}

void Bonus::DownloadIt() {
    if (togle == 1) {
        startTask(AdScoring());
        ++togle;
    }
    Notice::openLink(engine(), gameObject().name, "/links/promo2");
}

void Bonus::OpenPromoPage1() {
    SettingsStore& store = engine().store();
    if (store.getString(keys::kOnce) == keys::kTrue) {
        startTask(AdScoring());
        store.setString(keys::kOnce, keys::kFalse);
    }
    Notice::openLink(engine(), gameObject().name, "/links/promo3");
}

}  // namespace hunt
