/*
 * Shows one service panel at a time by name and closes panels with an animation. Panel turns the
 * name into a position in a table, then sets the active state of all its panels in one pass, so
 * showing one hides the rest. PanelSwitching works apart from that: Swape starts a task that plays
 * the clip, waits and hides the panel.
 */
#include "frontend/Manager.h"

#include <array>
#include <string_view>

#include "platform/anim/animation.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void Manager::reflect(Reflect<Manager>& r) {
    r.field("SocialSharingPanel", &Manager::SocialSharingPanel).field("InAppPanel", &Manager::InAppPanel);
    r.field("GeneralPlayServicesPanel", &Manager::GeneralPlayServicesPanel).field("LeaderBoardPanel", &Manager::LeaderBoardPanel);
    r.field("FriendsLoadingPanel", &Manager::FriendsLoadingPanel).field("DailyBonusPanel", &Manager::DailyBonusPanel);
    r.field("AdsPanel", &Manager::AdsPanel);
    r.op("Panel", &Manager::Panel);
}

void Manager::Panel(std::string panel) {
    // The names the buttons pass, in the panels' order; "DailybonusPanel" is spelled as the buttons spell it.
    static constexpr std::array<std::string_view, 7> kNames{"SocialSharingPanel", "InAppPanel", "GeneralPlayServicesPanel",
                                                           "LeaderBoardPanel",   "FriendsLoadingPanel", "DailybonusPanel",
                                                           "AdsPanel"};
    // Must stay in the order of kNames, since the position found there picks the panel here.
    const std::array<Ref<GameObject>*, 7> panels{&SocialSharingPanel, &InAppPanel, &GeneralPlayServicesPanel, &LeaderBoardPanel,
                                                 &FriendsLoadingPanel, &DailyBonusPanel, &AdsPanel};
    // Stays -1 when no name matches. "Back" carries the -1 into the last loop, where no i equals
    // it and the panels are all hidden; "InAppPanel" gives 1, so only the second panel is
    // activated.
    int shown = -1;
    for (int i = 0; i < 7; ++i)
        if (panel == kNames[i]) shown = i;
    if (shown < 0 && panel != "Back") return;  // any other name changes nothing
    for (int i = 0; i < 7; ++i)
        if (GameObject* p = panels[i]->get()) p->setActive(i == shown);
}

void PanelSwitching::reflect(Reflect<PanelSwitching>& r) { r.op("Swape", &PanelSwitching::Swape); }

void PanelSwitching::Swape(GameObject* panel) { startTask(SwitchPanel(Ref<GameObject>(panel))); }

// Takes the Ref by value because the task outlives the call that started it, and asks it for the
// panel again after each wait, as the panel may be gone by then.
Task PanelSwitching::SwitchPanel(Ref<GameObject> panel) {
    co_await wait(0);
    // A panel without an Animation is still hidden after the wait.
    if (GameObject* p = panel.get())
        if (Animation* a = p->getComponentInChildren<Animation>()) a->play("exit");
    co_await wait(0.3f);
    if (GameObject* p = panel.get()) p->setActive(false);
}

}  // namespace hunt
