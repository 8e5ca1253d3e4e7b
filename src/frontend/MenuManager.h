#pragma once
// The main menu scene's controller: the native advert when the menu opens, the exit confirmation
// on the back key (quiet while it asks), the store pages, the way into the weapon screen and the
// coin-paying rewarded video.
#include "platform/ads/video_ad_service.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class MenuManager : public Behaviour {
public:
    static void reflect(Reflect<MenuManager>& r);

    Ref<GameObject> escape;   ///< exit-confirmation panel
    Ref<GameObject> setting;  ///< settings panel, hidden while the exit panel is up
    /// When set, the back key asks to exit only while this screen is up: on the other screens the
    /// same key goes back a screen, and asking to quit there would leave both at once.
    Ref<GameObject> home;

    void yes();
    void No();
    void Showroom();
    void MoreGames();
    void Rateus();
    void OpenPromoPage1();
    void OpenPromoPage2();
    void ShowStartApp() {}
    void ShowLeaderBoardUI() {}
    void ShowAchievementsUI() {}
    void ShowRewardedAd();
    void HandleShowResult(ShowResult result);

private:
    void start() override;
    void update() override;
    void lateUpdate() override;
    void setSourcesMuted(bool muted);

    bool m_homeWasUp = false;
};

}  // namespace hunt
