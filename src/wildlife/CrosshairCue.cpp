/*
 * Plays one-shot sounds on the object's AudioSource when its named operations are called. One flag
 * pairs them: OffAnimal acts only if OnAnimal has run since the last OffAnimal.
 */
#include "wildlife/CrosshairCue.h"

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

void CrosshairCue::reflect(Reflect<CrosshairCue>& r) {
    r.field("onAnimal", &CrosshairCue::onAnimal).field("offAnimal", &CrosshairCue::offAnimal).field("volume", &CrosshairCue::volume);
    r.op("OnAnimal", &CrosshairCue::OnAnimal).op("OffAnimal", &CrosshairCue::OffAnimal);
}

void CrosshairCue::OnAnimal() {
    // Set even when the source or clip is missing, so the next OffAnimal still counts as a leave.
    m_onAnimal = true;
    if (AudioSource* s = getComponent<AudioSource>(); s && onAnimal) s->playOneShot(onAnimal, volume);
}

void CrosshairCue::OffAnimal() {
    if (!m_onAnimal) return;
    m_onAnimal = false;
    if (AudioSource* s = getComponent<AudioSource>(); s && offAnimal) s->playOneShot(offAnimal, volume);
}

}  // namespace hunt
