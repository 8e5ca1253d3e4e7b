/*
 * Decides which entry of weaponOrder is in the player's hands and shows that object alone. Number
 * keys, the next-weapon key and the wheel all end in showOnly, which switches the objects and
 * records currentWeapon, with -1 standing for empty hands. Entries are selectable only while
 * carries() holds, and that is read afresh each time, so a weapon gained or lost during play needs
 * no notice here. Input counts only while the fight is on and the shooter's input is enabled.
 */
#include "platform/packages/fps/player_weapons.h"

#include <array>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {
// "1" picks the first carried weapon, ..., "0" the tenth.
constexpr std::array<const char*, 10> kNumberKeys{"Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5",
                                                  "Alpha6", "Alpha7", "Alpha8", "Alpha9", "Alpha0"};
}  // namespace

void PlayerWeapons::reflect(Reflect<PlayerWeapons>& r) {
    r.field("firstWeapon", &PlayerWeapons::firstWeapon).field("currentWeapon", &PlayerWeapons::currentWeapon);
    r.field("weaponOrder", &PlayerWeapons::weaponOrder).field("nextWeaponKey", &PlayerWeapons::nextWeaponKey);
    r.field("wheelSelects", &PlayerWeapons::wheelSelects).field("wielder", &PlayerWeapons::wielder);
    r.field("aimView", &PlayerWeapons::aimView).field("shotOrigin", &PlayerWeapons::shotOrigin);
    r.op("SelectWeapon", &PlayerWeapons::SelectWeapon).op("CycleWeapon", &PlayerWeapons::CycleWeapon);
}

// Accepts any index: one out of range, an empty entry or an object without an FPSWeapon simply
// counts as not carried.
bool PlayerWeapons::carries(int index) const {
    if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return false;
    const GameObject* o = weaponOrder[index].get();
    if (!o) return false;
    const FPSWeapon* w = o->getComponent<FPSWeapon>();
    return w && w->haveWeapon;
}

// Does not ask haveWeapon, so a weapon no longer carried is still returned while it remains the
// current entry.
FPSWeapon* PlayerWeapons::weaponInHand() const {
    if (currentWeapon < 0 || currentWeapon >= static_cast<int>(weaponOrder.size())) return nullptr;
    GameObject* o = weaponOrder[currentWeapon].get();
    return o ? o->getComponent<FPSWeapon>() : nullptr;
}

void PlayerWeapons::showOnly(int index) {
    // One object may stand in several entries (a scene with a single gun): it stays shown when any
    // of them is in hand.
    GameObject* inHand = index >= 0 && index < static_cast<int>(weaponOrder.size()) ? weaponOrder[index].get() : nullptr;
    for (const Ref<GameObject>& w : weaponOrder)
        if (GameObject* o = w.get(); o && o != inHand && o->activeSelf()) o->setActive(false);
    // Shown only after the others are hidden, so two listed weapons are not active together during
    // a switch.
    if (inHand && !inHand->activeSelf()) inHand->setActive(true);
    // An index that is out of range or points to an empty entry ends as -1, so currentWeapon never
    // names a missing object here.
    currentWeapon = inHand ? index : -1;
}

void PlayerWeapons::start() {
    if (carries(firstWeapon)) {
        showOnly(firstWeapon);
        return;
    }
    // The starting entry is not carried (or not there): the first carried one, else empty hands.
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (carries(i)) {
            showOnly(i);
            return;
        }
    if (!weaponOrder.empty())
        core().log().engineWarning("{}: PlayerWeapons carries none of its {} weapons", gameObject().path(), weaponOrder.size());
    // Also hides weapons that the scene left active.
    showOnly(-1);
}

void PlayerWeapons::SelectWeapon(int index) {
    if (carries(index) && index != currentWeapon) showOnly(index);
}

// Only the sign of `step` counts: 3 moves on by one carried weapon, just as 1 does, and 0 goes
// forward.
void PlayerWeapons::CycleWeapon(int step) {
    const int n = static_cast<int>(weaponOrder.size());
    if (n == 0) return;
    const int dir = step < 0 ? -1 : 1;
    // From empty hands the start is chosen so that the first entry tried is 0 going forward and n
    // - 1 going back.
    int i = currentWeapon < 0 ? (dir > 0 ? -1 : 0) : currentWeapon;
    for (int tries = 0; tries < n; ++tries) {
        // The remainder of a negative number is negative in C++, hence the added n: with n = 4,
        // going back from 0 gives -1, then 3.
        i = ((i + dir) % n + n) % n;
        // Objects are compared rather than indices, so a second entry holding the gun already in
        // hand is passed over.
        if (carries(i) && weaponOrder[i].get() != (currentWeapon >= 0 ? weaponOrder[currentWeapon].get() : nullptr)) {
            showOnly(i);
            return;
        }
    }
}

// An explicit wielder takes precedence; otherwise the FPSPlayer's object is found once and
// searched for again only when the reference is empty.
GameObject* PlayerWeapons::shooter() {
    if (GameObject* w = wielder.get()) return w;
    if (!m_player)
        if (FPSPlayer* p = core().findFirst<FPSPlayer>()) m_player = &p->gameObject();
    return m_player.get();
}

// With no shooter to be found, input is allowed.
bool PlayerWeapons::inHands() {
    const GameObject* s = shooter();
    return !s || fps::inputOn(*s);
}

void PlayerWeapons::update() {
    if (!fps::fightOn()) return;  // no switching behind a pause panel
    if (!inHands()) return;       // nor from the driver's seat
    const Input& in = core().input();
    for (size_t k = 0; k < kNumberKeys.size(); ++k) {
        if (!in.getKeyDown(kNumberKeys[k])) continue;
        // The n-th carried weapon, counting in list order.
        int seen = 0;
        // If entries 0, 2 and 3 are carried, key "2" has k = 1 and picks entry 2. `seen` goes up
        // only for carried entries, because && skips the increment for the others.
        for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
            if (carries(i) && seen++ == static_cast<int>(k)) {
                SelectWeapon(i);
                break;
            }
        // A number key uses up the frame even when too few weapons are carried, so the next-weapon
        // key and the wheel are not read as well.
        return;
    }
    if (!nextWeaponKey.empty() && in.getKeyDown(nextWeaponKey)) {
        CycleWeapon(1);
        return;
    }
    if (!wheelSelects || wielder) return;  // the wheel zooms the third-person view
    // Only the direction is used, so a fast spin moves one weapon per frame.
    const float wheel = in.getAxis("Mouse ScrollWheel");
    if (wheel > 0) CycleWeapon(-1);  // wheel up: back through the list, as most shooters do
    else if (wheel < 0) CycleWeapon(1);
}

}  // namespace hunt
