#pragma once
// The seven-day reward calendar: a reward is due once `secondsToWait` have passed since the last
// collection ("LastRewarded", local-clock ticks); collecting completes the current slot ("day")
// and restarts the wait. Drives the reward panel (slot labels, countdown, collect button) and the
// main menu's reward button.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;

class DailyReward : public Behaviour {
public:
    static void reflect(Reflect<DailyReward>& r);

    int secondsToWait = 10;  ///< s between two collections
    Ref<Button> rewardButton;
    Ref<Text> displayText;   ///< "COLLECT" or the countdown
    std::vector<Ref<Image>> DayButton;  ///< the slots, in day order (seven in use)
    std::vector<Ref<Text>> daytext;     ///< one label per slot
    Ref<GameObject> RewardPanel;
    Ref<Image> Flare;
    Sprite* AvailableSprite = nullptr;
    Sprite* NtAvailaableSprite = nullptr;
    Ref<Image> MenurewardBtn;
    Ref<GameObject> MnebtnFlare;

    bool canGetReward = true;
    uint64_t lastRewarded = 0;  ///< 100-ns ticks since 0001-01-01, local time
    uint64_t difference = 0;
    uint64_t milisec = 0;
    float milisecToWait = 0;
    float secondsLeft = 0;  ///< negative when due

    bool CanGetReward();
    void GetReward();
    void Reward(int day);
    void UpdateDay();

    /// The countdown as shown: hours and minutes with two digits, seconds rounded ("01h 02m 05s").
    static std::string countdownText(float secondsLeft);

private:
    void start() override;
    void update() override;
    /// The stored "day", or the first slot (with one warning) when it is outside the calendar.
    int storedDay();

    std::string m_text;  // reused each frame: the countdown is short enough to build in place
    bool m_warnedDay = false;
};

}  // namespace hunt
