#pragma once
// Seven service panels (sharing, in-app, play services, leaderboard, friends, daily bonus, ads):
// a button names the one to show, "Back" hides them all. Names match exactly; the daily-bonus
// panel answers to "DailybonusPanel".
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class Manager : public Behaviour {
public:
    static void reflect(Reflect<Manager>& r);

    Ref<GameObject> SocialSharingPanel;
    Ref<GameObject> InAppPanel;
    Ref<GameObject> GeneralPlayServicesPanel;
    Ref<GameObject> LeaderBoardPanel;
    Ref<GameObject> FriendsLoadingPanel;
    Ref<GameObject> DailyBonusPanel;
    Ref<GameObject> AdsPanel;

    void Panel(std::string panel);
};

/// Closes a panel with its "exit" clip: the clip plays on the next frame, the panel goes 0.3 s later.
class PanelSwitching : public Behaviour {
public:
    static void reflect(Reflect<PanelSwitching>& r);
    void Swape(GameObject* panel);
    Task SwitchPanel(Ref<GameObject> panel);
};

}  // namespace hunt
