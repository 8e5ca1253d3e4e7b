#pragma once
// A chime of coins whenever the balance a wallet label shows changes (a purchase, a reward, a
// daily gift), not at the screen's first showing.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class CoinChime : public Behaviour {
public:
    static void reflect(Reflect<CoinChime>& r);

    float volume = 0.8f;
    int chimes = 0;  // played since start

private:
    void lateUpdate() override;

    int m_seen = 0;
    bool m_any = false;
};

}  // namespace hunt
