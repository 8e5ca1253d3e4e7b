/*
 * Plays both sources from the clock alone, keeping no state: a call is due while the whole second
 * divides evenly, so second 280 sounds only the owl.
 */
#include "highway/SFXAmbient.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void SFXAmbient::reflect(Reflect<SFXAmbient>& r) { r.field("wolf", &SFXAmbient::wolf).field("owl", &SFXAmbient::owl); }

void SFXAmbient::update() {
    const long long s = static_cast<long long>(std::floor(engine().time().time));
    if (s % 100 == 0)
        if (AudioSource* a = wolf.get()) a->play();
    if (s % 140 == 0)
        if (AudioSource* a = owl.get()) a->play();
}

}  // namespace hunt
