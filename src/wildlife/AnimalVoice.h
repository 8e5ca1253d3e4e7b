#pragma once
// What an animal says: while calm a call now and then (a deer's bleat, a predator's growl);
// when it takes fright or turns on the player (the player within `alertDistance`, or after a
// hit) its alarm at once (the deer's snort, the predator's roar), again every `alarmRepeat`
// seconds while that lasts; nothing once dead. It listens to the state of the animal it belongs
// to (on its object or above) and plays through its own AudioSource, at the animal's head.
// Out of earshot of the listener (AudioSystem::silentAt) it says nothing and keeps no watch.
#include "platform/math/random.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;
class Animal;
class AudioClip;
class AudioSource;
class AudioSystem;

class AnimalVoice : public Behaviour {
public:
    static void reflect(Reflect<AnimalVoice>& r);

    AudioClip* call = nullptr;
    AudioClip* alarm = nullptr;
    float callMin = 8;         ///< s, shortest wait between calm calls
    float callMax = 20;        ///< s, longest
    float alertDistance = 30;  ///< m; the animal's own reaction distance
    float alarmRepeat = 0;     ///< s between alarms while alert; 0: once each time it takes fright
    float volume = 1;

    // ---- state ----
    bool alert = false;
    int calls = 0;   ///< calm calls played
    int alarms = 0;  ///< alarms played

private:
    void start() override;
    void update() override;
    void say(bool alarmed);

    Animal* m_animal = nullptr;
    AudioSource* m_source = nullptr;
    AudioSystem* m_audio = nullptr;
    float m_nextCall = 0;   // s left to the next calm call
    float m_nextAlarm = 0;  // s left to a repeated alarm
    Random m_random{1};
};

}  // namespace hunt
