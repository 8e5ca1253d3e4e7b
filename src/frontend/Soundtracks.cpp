#include "frontend/Soundtracks.h"

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

Ref<Soundtracks> Soundtracks::_Instance;

void Soundtracks::reflect(Reflect<Soundtracks>& r) { r.field("clips", &Soundtracks::clips).field("no", &Soundtracks::no); }

Soundtracks* Soundtracks::Instance() {
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<Soundtracks>();
    return _Instance.get();
}

void Soundtracks::awake() {
    source = getComponent<AudioSource>();
    // The reference of the last scene's playlist is empty once its object is gone.
    if (Soundtracks* other = _Instance.get(); other && other != this) {
        engine().destroy(&gameObject());
        return;
    }
    _Instance = Ref<Soundtracks>(this);
    // Every track is read now, so moving on to the next one later costs the frame nothing.
    for (AudioClip* c : clips)
        if (c) engine().audio().prepare(c);
}

void Soundtracks::update() {
    // A paused source is the music switch's doing: it waits, it has not finished its clip.
    if (!source || clips.empty() || source->isPlaying() || source->isPaused() || !source->isActiveAndEnabled()) return;
    if (no < 0 || no >= static_cast<int>(clips.size())) {
        engine().log().engineWarning("{}: playlist position {} is not 0..{}; starting over", gameObject().name, no, clips.size() - 1);
        no = 0;
    }
    source->clip = clips[no];
    source->play();  // a missing clip plays nothing and the list moves on
    if (++no >= static_cast<int>(clips.size())) no = 0;
}

}  // namespace hunt
