#pragma once
// A panel that fills its parent less the strips that banner adverts take at
// the top and bottom of the screen, so the controls and readouts laid out in it
// are never under a banner. With no banner up it fills the parent.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class BannerSafeArea : public Behaviour {
public:
    static void reflect(Reflect<BannerSafeArea>& r);

    float margin = 6;  ///< canvas px kept between a banner and the area

    // ---- state ----
    float top = 0;     ///< canvas px left out at the top now
    float bottom = 0;  ///< and at the bottom

private:
    void start() override;
    void lateUpdate() override;
    void fit();
};

}  // namespace hunt
