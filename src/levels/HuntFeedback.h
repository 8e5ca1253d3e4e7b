#pragma once
// What the hunter sees and hears of a shot: a hit marker and a sound when a shot strikes a
// creature and a notice with the coins when one goes down (the weapon line is the on-foot
// panels' WeaponLine).
// It watches the weapon in hand and the creatures it has struck; the kill's coins are what the
// wallet gained in that frame.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class FPSWeapon;
class GameObject;
class PlayerWeapons;
class Text;

class HuntFeedback : public Behaviour {
public:
    static void reflect(Reflect<HuntFeedback>& r);

    Ref<GameObject> hitMarker;      // shown for hitMarkerSeconds after a hit
    Ref<Text> killNotice;           // "Deer down  +50 coins", shown for killNoticeSeconds
    AudioClip* hitSound = nullptr;  // played on this object's audio source
    AudioClip* killSound = nullptr;
    float hitMarkerSeconds = 0.25f;  // s of real time, so a slowed end panel does not hold it
    float killNoticeSeconds = 3;     // s of real time

    // ---- state ----
    int hits = 0;   // shots that struck a creature in this hunt
    int kills = 0;  // creatures struck by the hunter that went down

private:
    struct Struck {
        Ref<GameObject> creature;
        int hits = 0;
        bool down = false;
    };

    void awake() override;
    void start() override;
    void update() override;

    void watchShots(FPSWeapon& weapon);
    void watchKills(int coinsGained);
    void play(AudioClip* clip);

    Ref<PlayerWeapons> m_holder;
    Ref<FPSWeapon> m_weapon;
    int m_seenShots = 0;
    int m_lastCoins = 0;
    double m_markerUntil = -1;
    double m_noticeUntil = -1;
    std::vector<Struck> m_struck;  // room reserved at awake: a hunt's creatures fit without growing
};

}  // namespace hunt
