#pragma once
// The driving HUD's balance: shows the "PlayerCoins" balance in a text, redrawn only when it changes.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Text;

class PlayerCoinsLabel : public Behaviour {
public:
    static void reflect(Reflect<PlayerCoinsLabel>& r);
    Ref<Text> label;

private:
    void update() override;
    int m_shown = -1;
    bool m_drawn = false;
};

}  // namespace hunt
