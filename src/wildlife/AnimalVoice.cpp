#include "wildlife/AnimalVoice.h"

#include <functional>

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "wildlife/DeerAi.h"
#include "wildlife/DinoAi.h"

namespace hunt {

void AnimalVoice::reflect(Reflect<AnimalVoice>& r) {
    r.field("call", &AnimalVoice::call).field("alarm", &AnimalVoice::alarm);
    r.field("callMin", &AnimalVoice::callMin).field("callMax", &AnimalVoice::callMax);
    r.field("alertDistance", &AnimalVoice::alertDistance).field("alarmRepeat", &AnimalVoice::alarmRepeat);
    r.field("volume", &AnimalVoice::volume);
    r.field("alert", &AnimalVoice::alert).field("calls", &AnimalVoice::calls).field("alarms", &AnimalVoice::alarms);
}

void AnimalVoice::start() {
    m_animal = gameObject().getComponentInParent<DeerAi>();
    if (!m_animal) m_animal = gameObject().getComponentInParent<DinoAi>();
    m_source = getComponent<AudioSource>();
    if (!m_animal || !m_source)
        engine().log().warning(fmt::format("{}: AnimalVoice needs a DeerAi or DinoAi on its object or above and an AudioSource beside it; it stays silent",
                                           gameObject().path()));
    // Its own stream, seeded by where it sits in the scene: a herd does not call in chorus, and the
    // game's shared stream (which picks the waypoints) is left as it was.
    m_random.seed(std::hash<std::string>{}(gameObject().path()));
    m_nextCall = m_random.range(callMin * 0.25f, callMax);
    m_audio = &engine().audio();
    m_audio->prepare(call);
    m_audio->prepare(alarm);
}

void AnimalVoice::update() {
    // An animal whose behaviour is off (a prop, a paused hunt's copy) says nothing.
    if (!m_animal || !m_source || !m_animal->isActiveAndEnabled() || m_animal->dead()) return;
    const float dt = engine().time().deltaTime;
    const Vec3 head = transform().position();
    // Out of earshot nothing it says reaches the mix: it keeps no watch until the listener comes
    // near, and then takes fright (if it has cause) as it would on the spot.
    if (m_audio->silentAt(*m_source, head)) {
        alert = false;
        return;
    }
    const GameObject* player = m_animal->Player.get();
    const bool nowAlert =
        m_animal->BulletHit > 1 || (player && hunt::distance(head, player->transform().position()) < alertDistance);
    if (nowAlert && !alert) {
        say(true);
        m_nextAlarm = alarmRepeat;
    } else if (nowAlert && alarmRepeat > 0) {
        m_nextAlarm -= dt;
        if (m_nextAlarm <= 0) {
            say(true);
            m_nextAlarm = alarmRepeat;
        }
    }
    alert = nowAlert;
    if (alert) return;
    m_nextCall -= dt;
    if (m_nextCall <= 0) {
        say(false);
        m_nextCall = m_random.range(callMin, callMax);
    }
}

void AnimalVoice::say(bool alarmed) {
    ++(alarmed ? alarms : calls);
    if (AudioClip* clip = alarmed ? alarm : call) m_source->playOneShot(clip, volume);
}

}  // namespace hunt
