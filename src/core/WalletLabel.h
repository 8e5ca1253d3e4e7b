#pragma once
// Shows the wallet's balance in a text ("Coins 350"), on the hunt's HUD, the weapon screen and
// the main menu. It writes the text only when the balance changes.
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Text;

class WalletLabel : public Behaviour {
public:
    static void reflect(Reflect<WalletLabel>& r);

    Ref<Text> label;             // empty: the text on this object
    std::string prefix = "Coins ";

private:
    void start() override;
    void lateUpdate() override;

    int m_shown = 0;
    bool m_any = false;
};

}  // namespace hunt
