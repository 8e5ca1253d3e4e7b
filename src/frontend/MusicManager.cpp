/*
 * Keeps the sound and music switches as text values in the settings store and makes the scene
 * follow them. start brings both to a known value, the two click handlers flip a value and its
 * icons, and update reads the store every frame and applies it. Sound acts on the audio listeners,
 * music on the audio source of this object. Since the store is the shared state, a change written
 * by other code takes effect here too.
 */
#include "frontend/MusicManager.h"

#include "core/StoreKeys.h"
#include "frontend/SceneWalk.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

namespace {

void show(const Ref<GameObject>& o, bool on) {
    // update comes through here every frame, so setActive is called only on a real change.
    if (GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}

/// Anything but a stored "False" becomes "True": a fresh install starts with sound and music on.
void normalise(SettingsStore& store, std::string_view key) {
    store.setString(key, store.getString(key) == keys::kFalse ? keys::kFalse : keys::kTrue);
    store.save();
}

// Flips one switch and its pair of icons together, then saves. Any value other than the two known
// ones returns early, leaving the icons and the store untouched.
void toggle(SettingsStore& store, std::string_view key, const Ref<GameObject>& onIcon, const Ref<GameObject>& offIcon) {
    const std::string value = store.getString(key);
    if (value == keys::kTrue) {
        show(onIcon, false);
        show(offIcon, true);
        store.setString(key, keys::kFalse);
    } else if (value == keys::kFalse) {
        show(onIcon, true);
        show(offIcon, false);
        store.setString(key, keys::kTrue);
    } else {
        return;  // an odd stored value waits for the next start to be normalised
    }
    store.save();
}

}  // namespace

void MusicManager::reflect(Reflect<MusicManager>& r) {
    r.field("SoundOn", &MusicManager::SoundOn).field("SoundOff", &MusicManager::SoundOff);
    r.field("MusicOn", &MusicManager::MusicOn).field("MusicOff", &MusicManager::MusicOff);
    r.op("SoundOnOff", &MusicManager::SoundOnOff);
    r.op("MusicOnOff", &MusicManager::MusicOnOff);
}

void MusicManager::start() {
    // Playback starts before the stored switch is looked at. If music is off, update pauses the
    // source, and switching it on later resumes that same playback.
    if (AudioSource* music = getComponent<AudioSource>()) music->play();
    SettingsStore& store = engine().store();
    normalise(store, keys::kMusicOn);
    normalise(store, keys::kSoundOn);
}

void MusicManager::update() {
    Engine& e = engine();
    const SettingsStore& store = e.store();
    const std::string sound = store.getString(keys::kSoundOn);
    // With an unknown value the icons and listeners stay as they are.
    if (sound == keys::kTrue || sound == keys::kFalse) {
        const bool on = sound == keys::kTrue;
        show(SoundOn, on);
        show(SoundOff, !on);
        // Only the listeners change here; the play state of the music belongs to the branch below,
        // so switching sound off does not pause the track.
        forEachComponent<AudioListener>(e, [on](AudioListener& l) {
            if (l.enabled() != on) l.setEnabled(on);
        });
    }
    const std::string music = store.getString(keys::kMusicOn);
    if (music == keys::kTrue || music == keys::kFalse) {
        const bool on = music == keys::kTrue;
        show(MusicOn, on);
        show(MusicOff, !on);
        // Acts only when the source disagrees with the switch. Turning music off finds it playing
        // and pauses it; turning it on finds it paused and resumes it; in the frames between, no
        // call is made. The paused test comes first so that a paused track is not sent to play().
        if (AudioSource* source = getComponent<AudioSource>()) {
            // A paused track resumes where it stopped; only a source that never started begins anew.
            if (on && source->isPaused()) source->unPause();
            else if (on && !source->isPlaying()) source->play();
            else if (!on && source->isPlaying()) source->pause();
        }
    }
}

// The icons change with the click, while the listeners follow at the next update.
void MusicManager::SoundOnOff() { toggle(engine().store(), keys::kSoundOn, SoundOn, SoundOff); }
void MusicManager::MusicOnOff() { toggle(engine().store(), keys::kMusicOn, MusicOn, MusicOff); }

}  // namespace hunt
