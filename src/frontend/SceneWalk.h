#pragma once
// Visits components of one type on the scene's active objects without building a list, so the
// menu's per-frame switches allocate nothing.
#include <string_view>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/world.h"
#include "platform/store/settings_store.h"

namespace hunt {

template <class T, class F> void forEachComponent(Engine& engine, F&& f) {
    for (const auto& o : engine.world().objects())
        if (o->activeInHierarchy() && !o->isDestroyed())
            if (T* c = o->getComponent<T>()) f(*c);
}

/// "SoundOn" and "MusicOn" both read "True".
inline bool bothSwitchesOn(const SettingsStore& store) {
    return store.getString(keys::kSoundOn) == keys::kTrue && store.getString(keys::kMusicOn) == keys::kTrue;
}

}  // namespace hunt
