#pragma once
// The menu's native-banner buttons. Native adverts are shown through the mediated ads manager;
// these handlers are kept so that the buttons bound to them stay valid, and do nothing.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class NativeAdsMenu : public Behaviour {
public:
    static void reflect(Reflect<NativeAdsMenu>& r);

    void SmallRightBannerOn();
    void ShowLArge();
    void OffLarge();
    void RemoveBanners();
};

}  // namespace hunt
