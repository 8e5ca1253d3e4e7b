#pragma once
// The coin wallet. Every change of the balance goes through increaseCoins/reduceCoins, which
// store it at once, so "coins" in the store always equals the balance in memory.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;

class currency : public Behaviour {
public:
    static void reflect(Reflect<currency>& r);

    /// The wallet whose start ran last; empty before any has started.
    static Ref<currency> Instance;

    int coins = 0;  // loaded from the store before the first frame

    /// Adds `ammount` (unchecked, may be negative) and stores the new balance.
    void increaseCoins(int ammount);
    /// Takes `ammount` away (unchecked: the balance may go negative) and stores the new balance.
    void reduceCoins(int ammount);

private:
    void start() override;
    void store();
};

}  // namespace hunt
