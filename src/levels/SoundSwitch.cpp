#include "levels/SoundSwitch.h"

#include "core/StoreKeys.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/world.h"
#include "platform/store/settings_store.h"

namespace hunt {

void SoundSwitch::reflect(Reflect<SoundSwitch>& r) { r.field("soundOn", &SoundSwitch::soundOn); }

void SoundSwitch::start() { soundOn = engine().store().getString(keys::kSoundOn) != keys::kFalse; }

void SoundSwitch::lateUpdate() {
    if (soundOn) return;
    // Every frame, after the updates: a continue after a lost hunt switches the listeners back on.
    for (const auto& o : engine().world().objects())
        if (o->activeInHierarchy() && !o->isDestroyed())
            if (AudioListener* l = o->getComponent<AudioListener>(); l && l->enabled()) l->setEnabled(false);
}

}  // namespace hunt
