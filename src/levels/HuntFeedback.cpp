/*
 * Turns shots and deaths into feedback by polling: nothing reports to this object, it compares
 * counters with the values it saw last. Each update first credits new shots to the struck
 * creature, then checks the struck creatures for deaths, and last hides whatever has run out of
 * time. Only creatures recorded by a hit can count as kills. The totals also go into RunAccount,
 * which is shared beyond this object.
 */
#include "levels/HuntFeedback.h"

#include <fmt/format.h>

#include "core/RunAccount.h"
#include "core/currency.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"
#include "wildlife/DeerAi.h"
#include "wildlife/DinoAi.h"

namespace hunt {

namespace {

// Entries are not removed during a hunt, so this covers 64 different creatures before the list has
// to grow.
constexpr size_t kStruckRoom = 64;

/// The creature a hit belongs to: the object tagged "Flesh" at or above the collider's object.
GameObject* creatureOf(GameObject* o) {
    // Colliders may sit on child objects, so the walk climbs towards the root; a null object or an
    // untagged chain gives null.
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().tag() == "Flesh") return &t->gameObject();
    return nullptr;
}

/// A creature is down once its death is counted (the animals) or its hit points are gone.
bool isDown(const GameObject& c) {
    // The two animal scripts are asked before the hit points, so a creature with such a script is
    // judged by its togle flag alone.
    if (const DeerAi* d = c.getComponent<DeerAi>()) return !d->togle;
    if (const DinoAi* d = c.getComponent<DinoAi>()) return !d->togle;
    if (const CharacterDamage* d = c.getComponent<CharacterDamage>()) return d->hitPoints <= 0;
    return false;
}

const char* kindOf(const GameObject& c) {
    if (c.getComponent<DeerAi>()) return "Deer";
    if (c.getComponent<DinoAi>()) return "Dinosaur";
    // This pointer belongs to the creature's name and must be used before the name changes or the
    // object goes.
    return c.name.c_str();
}

int walletCoins() {
    const currency* w = currency::Instance.get();
    return w ? w->coins : 0;
}

}  // namespace

void HuntFeedback::reflect(Reflect<HuntFeedback>& r) {
    r.field("hitMarker", &HuntFeedback::hitMarker).field("killNotice", &HuntFeedback::killNotice);
    r.field("hitSound", &HuntFeedback::hitSound).field("killSound", &HuntFeedback::killSound);
    r.field("hitMarkerSeconds", &HuntFeedback::hitMarkerSeconds).field("killNoticeSeconds", &HuntFeedback::killNoticeSeconds);
    r.field("hits", &HuntFeedback::hits).field("kills", &HuntFeedback::kills);
}

void HuntFeedback::awake() { m_struck.reserve(kStruckRoom); }

void HuntFeedback::start() {
    m_holder = engine().findFirst<PlayerWeapons>();
    // Starting from the present balance keeps coins owned before the hunt from looking like a
    // gain.
    m_lastCoins = walletCoins();
    if (GameObject* m = hitMarker.get()) m->setActive(false);
    if (Text* t = killNotice.get()) t->gameObject().setActive(false);
}

void HuntFeedback::update() {
    const double now = engine().time().unscaledTime;
    PlayerWeapons* holder = m_holder.get();
    FPSWeapon* weapon = holder ? holder->weaponInHand() : nullptr;
    if (weapon != m_weapon.get()) {
        m_weapon = weapon;
        // A weapon picked up with 12 shots already fired starts at 12, so those are not credited
        // to this hunt.
        m_seenShots = weapon ? weapon->shotsFired : 0;
        if (weapon) engine().log().narrate(fmt::format("In hand: the {}", weapon->displayName));
    }
    if (weapon) watchShots(*weapon);

    const int coins = walletCoins();
    watchKills(coins - m_lastCoins);
    // Updated every frame, kill or not, so a gain is offered to watchKills in one frame only.
    m_lastCoins = coins;

    if (GameObject* m = hitMarker.get(); m && m->activeSelf() && now >= m_markerUntil) m->setActive(false);
    if (Text* t = killNotice.get(); t && t->gameObject().activeSelf() && now >= m_noticeUntil) t->gameObject().setActive(false);
}

void HuntFeedback::watchShots(FPSWeapon& weapon) {
    if (weapon.shotsFired == m_seenShots) return;
    // If the counter went from 5 to 8, three shots are added, but only the last hit object is
    // examined, so at most one hit is counted.
    RunAccount::shots += weapon.shotsFired - m_seenShots;
    m_seenShots = weapon.shotsFired;
    GameObject* creature = creatureOf(weapon.lastHitObject());
    if (!creature) return;
    ++hits;
    ++RunAccount::hits;
    // A hit at 10.0 s keeps the marker until the first frame at or after 10.25 s by default;
    // another hit moves that end on.
    m_markerUntil = engine().time().unscaledTime + hitMarkerSeconds;
    if (GameObject* m = hitMarker.get()) m->setActive(true);
    play(hitSound);
    for (Struck& s : m_struck)
        if (s.creature.get() == creature) {
            ++s.hits;
            return;
        }
    // A creature already down when first recorded is entered as down, so shooting a carcass counts
    // as a hit but never as a kill.
    m_struck.push_back({creature, 1, isDown(*creature)});
}

void HuntFeedback::watchKills(int coinsGained) {
    for (Struck& s : m_struck) {
        const GameObject* c = s.creature.get();
        // Passes over creatures that no longer exist, were counted before or still stand; setting
        // down afterwards makes each kill count once.
        if (!c || s.down || !isDown(*c)) continue;
        s.down = true;
        ++kills;
        ++RunAccount::kills;
        // Spending can make the difference negative, which is shown as 0. If the wallet goes from
        // 100 to 150 as two creatures fall, the first is credited 50 and the second 0.
        const int coins = coinsGained > 0 ? coinsGained : 0;
        coinsGained = 0;  // two kills in one frame: the coins go to the first notice
        if (Text* t = killNotice.get()) {
            t->setFormatted("{0} down  +{1} coins", {kindOf(*c), std::to_string(coins)});
            t->gameObject().setActive(true);
            m_noticeUntil = engine().time().unscaledTime + killNoticeSeconds;
        }
        play(killSound);
        const FPSWeapon* w = m_weapon.get();
        engine().log().narrate(fmt::format("{} down after {} {} with the {}: +{} coins, wallet {}", c->name, s.hits,
                                           s.hits == 1 ? "hit" : "hits", w ? w->displayName : "weapon", coins,
                                           walletCoins()));
    }
}

void HuntFeedback::play(AudioClip* clip) {
    // A missing clip or audio source means silence, and the hit or kill is still counted.
    if (!clip) return;
    if (AudioSource* s = getComponent<AudioSource>()) s->playOneShot(clip);
}

}  // namespace hunt
