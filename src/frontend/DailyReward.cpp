/*
 * Runs a timed reward from two stored values, the tick count of the last collection and the
 * current day. start parses the tick count, then update recomputes the remaining time every frame
 * through CanGetReward and refreshes the button, flare and countdown. GetReward restarts the wait
 * and moves the day on, and UpdateDay redraws the calendar and the menu button. canGetReward links
 * these steps, so it has to be current before UpdateDay reads it.
 */
#include "frontend/DailyReward.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {
// Slots count from 0, so 6 is the seventh and last.
constexpr int kLastSlot = 6;
constexpr uint64_t kTicksPerMillisecond = 10000;

/// Writes the countdown into `buf` without allocating: hours and minutes with at least two
/// digits, seconds rounded halves away from zero ("{0:00}"), so 59.6 s reads 60.
std::string_view formatCountdown(char (&buf)[64], float secondsLeft) {
    // For 3725 s: 1 hour, 125 s left over, hence 2 minutes, and 3725 modulo 60 gives 5, shown as
    // "01h 02m 05s".
    const int hours = static_cast<int>(secondsLeft) / 3600;
    const float rest = secondsLeft - static_cast<float>(hours) * 3600.0f;
    const int minutes = static_cast<int>(rest / 60.0f);
    const long long seconds = std::llround(std::fmod(secondsLeft, 60.0f));
    const auto res = fmt::format_to_n(buf, sizeof buf, "{:02d}h {:02d}m {:02d}s", hours, minutes, seconds);
    // format_to_n reports the full length even when it cut the output, so the view is limited to
    // the buffer.
    return {buf, std::min(res.size, sizeof buf)};
}
}  // namespace

void DailyReward::reflect(Reflect<DailyReward>& r) {
    using D = DailyReward;
    r.field("secondsToWait", &D::secondsToWait).field("rewardButton", &D::rewardButton).field("displayText", &D::displayText);
    r.field("DayButton", &D::DayButton).field("daytext", &D::daytext).field("RewardPanel", &D::RewardPanel);
    r.field("Flare", &D::Flare).field("AvailableSprite", &D::AvailableSprite).field("NtAvailaableSprite", &D::NtAvailaableSprite);
    r.field("MenurewardBtn", &D::MenurewardBtn).field("MnebtnFlare", &D::MnebtnFlare);
    r.field("canGetReward", &D::canGetReward);
    r.op("GetReward", &D::GetReward);
    r.op("Reward", &D::Reward);
    r.op("UpdateDay", &D::UpdateDay);
}

std::string DailyReward::countdownText(float secondsLeft) {
    char buf[64];
    return std::string(formatCountdown(buf, secondsLeft));
}

// Also refreshes the timing fields that update displays. With a 10 s wait and 4 s passed,
// difference is 40,000,000 ticks, milisec 4000 and secondsLeft 6, so nothing is due. At exactly 10
// s secondsLeft is 0 and the reward still waits, as the test is strict. A lastRewarded of 0 gives
// a huge difference, so a first run is due at once.
bool DailyReward::CanGetReward() {
    const uint64_t now = static_cast<uint64_t>(engine().localTicks());
    difference = now - lastRewarded;  // a stored time ahead of the clock wraps round: due
    milisec = difference / kTicksPerMillisecond;
    // Widened before multiplying, since an int would overflow for waits above 2,147,483 s.
    milisecToWait = static_cast<float>(static_cast<long long>(secondsToWait) * 1000);
    secondsLeft = (milisecToWait - static_cast<float>(milisec)) / 1000.0f;
    return secondsLeft < 0;
}

void DailyReward::start() {
    Engine& e = engine();
    const std::string stored = e.store().getString(keys::kLastRewarded);
    lastRewarded = 0;
    if (!stored.empty()) {
        const auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), lastRewarded);
        // The whole string must be a number: "123abc" parses as 123 but stops early, so
        // lastRewarded is set back to 0.
        if (ec != std::errc() || end != stored.data() + stored.size()) {
            lastRewarded = 0;
            e.log().engineWarning("{}: stored LastRewarded \"{}\" is not a tick count; the reward is due", gameObject().name, stored);
        } else if (lastRewarded > static_cast<uint64_t>(e.localTicks())) {
            e.log().engineWarning("{}: stored LastRewarded lies ahead of the clock (set back?); the reward is due", gameObject().name);
        }
    }
    canGetReward = CanGetReward();
    if (canGetReward)
        if (GameObject* p = RewardPanel.get()) p->setActive(true);
    UpdateDay();
}

// Widgets are written only when their value changes, and any of the three may be missing.
void DailyReward::update() {
    canGetReward = CanGetReward();
    Button* button = rewardButton.get();
    Image* flare = Flare.get();
    Text* label = displayText.get();
    if (button && button->interactable != canGetReward) button->interactable = canGetReward;
    if (flare && flare->enabled() != canGetReward) flare->setEnabled(canGetReward);
    if (!label) return;
    if (canGetReward) {
        if (label->text != "COLLECT") label->text = "COLLECT";
        return;
    }
    char buf[64];
    // secondsLeft was refreshed by the CanGetReward call above and is not negative here, because a
    // due reward has already returned.
    const std::string_view text = formatCountdown(buf, secondsLeft);
    if (label->text != text) label->text.assign(text);
}

// Accepts 0 to 6, limited further to the slots present when DayButton has entries: with four
// slots, a stored 5 yields 0. The stored value itself is left alone, and the flag keeps repeated
// calls from flooding the log.
int DailyReward::storedDay() {
    const int d = engine().store().getInt(keys::kDay);
    const int slots = static_cast<int>(DayButton.size());
    if (d >= 0 && d <= kLastSlot && (slots == 0 || d < slots)) return d;
    if (!m_warnedDay) {
        engine().log().engineWarning("{}: stored day {} is not a slot of the calendar; showing the first", gameObject().name, d);
        m_warnedDay = true;
    }
    return 0;
}

// Does nothing unless the latest check found the reward due, so a second press straight after a
// collection is ignored.
void DailyReward::GetReward() {
    if (!canGetReward) return;
    Engine& e = engine();
    lastRewarded = static_cast<uint64_t>(e.localTicks());
    e.store().setString(keys::kLastRewarded, std::to_string(lastRewarded));
    int day = storedDay() + 1;
    // After slot 6 the calendar starts again at slot 0.
    if (day > kLastSlot) day = 0;
    e.store().setInt(keys::kDay, day);
    Reward(day);
    // Cleared before the UpdateDay below, which then switches the menu button to its unavailable
    // look; the call inside Reward still saw true.
    canGetReward = false;
    UpdateDay();
    e.log().info("We got our 'Daily' Reward!");
}

void DailyReward::Reward(int day) {
    engine().log().info("given rewarded :" + std::to_string(day));
    UpdateDay();
}

// Moves the collect button onto the current slot. For day 2, slots 0 and 1 read "COLLECTED", slot
// 2 is blank and later ones read "WAIT".
void DailyReward::UpdateDay() {
    const int d = storedDay();
    // Needed because storedDay accepts a day when the slot list is empty.
    if (d < static_cast<int>(DayButton.size()))
        if (Image* slot = DayButton[d].get(); slot && rewardButton)
            if (auto* from = slot->getComponent<RectTransform>())
                if (auto* to = rewardButton->getComponent<RectTransform>()) to->anchoredPosition = from->anchoredPosition;
    for (size_t i = 0; i < DayButton.size() && i < daytext.size(); ++i) {
        Text* t = daytext[i].get();
        if (!t) continue;
        const int slot = static_cast<int>(i);
        t->text = slot < d ? "COLLECTED" : slot > d ? "WAIT" : "";
    }
    if (Image* b = MenurewardBtn.get()) b->sprite = canGetReward ? AvailableSprite : NtAvailaableSprite;
    if (GameObject* f = MnebtnFlare.get()) f->setActive(canGetReward);
}

}  // namespace hunt
