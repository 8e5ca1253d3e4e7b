#pragma once
// The weapon screen ("Inventory"): one weapon on show at a time with its name, price and four stat
// bars; browse, buy with wallet coins, and play. Play starts the hunting scene stored under "scene",
// but only with a weapon that suits the stored mode: modern weapons (0-8) for the day and night
// modes, ancient ones (9 and up) for the ancient mode.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Slider;
class Text;

class WeaponSwitch : public Behaviour {
public:
    static void reflect(Reflect<WeaponSwitch>& r);

    // ---- settings: one entry per weapon number in every array ----
    std::vector<Ref<GameObject>> weapon;  // the models on show; each has an animator with a trigger "Exit"
    Ref<Slider> damageSlider;
    Ref<Slider> rangeSlider;
    Ref<Slider> powerSlider;
    Ref<Slider> ammoSlider;
    std::vector<float> damagesValues;
    std::vector<float> rangeValues;
    std::vector<float> powerValues;
    std::vector<float> ammoValues;
    Ref<GameObject> playButton;  // shown for owned weapons
    Ref<GameObject> lockButton;  // shown for weapons not owned
    std::vector<int> prices;     // wallet coins
    Ref<Text> priceText;
    Ref<Text> ancientModeText;  // shown while an ancient weapon is on show
    std::vector<std::string> weaponNames;
    Ref<Text> nameText;  // its object has an animation clip "objName"
    Ref<GameObject> NotEnough;
    Ref<GameObject> buy;
    Ref<GameObject> Unloced;
    Ref<GameObject> onlyAncientMode;
    Ref<GameObject> loadingSplash;

    // ---- state ----
    int current = 0;         // weapon on show; the scene's value is the first shown unless the mode sets it
    int ancientCurrent = 0;  // first ancient weapon number, 9 from creation on
    int total = 0;           // number of weapons

    // ---- operations ----
    void nextVehicle();
    void preVehicle();
    void BuyObject();
    void Play();
    void back();
    void ShowRewardedAd();
    void MoreGames();
    void Rateus();
    /// Waits 0.45 s (the outgoing model's exit animation), then shows only weapon `index`.
    Task Switch(int index);

    /// The arrays match the weapon list and `current` is one of its numbers: "" when fine.
    std::string validate() const;

private:
    void awake() override;
    void start() override;
    void update() override;

    bool onShow(int index) const;  // a weapon number every per-weapon array has
    void playExitAnimations();
    std::string nameOf(int index) const;  // the weapon's display name, for the run's account

    int m_warnedIndex = -1;  // the bad weapon number last reported, so the log gets one line, not one a frame
};

}  // namespace hunt
