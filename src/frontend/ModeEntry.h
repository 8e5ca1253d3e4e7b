#pragma once
// A hunt mode or environment entry of the main menu that must be bought: while it is not owned its
// button takes no clicks and its buy button is up; buying checks the wallet, takes the price and
// marks the entry owned through the mode handler, or shows a notice when the balance is short. A click
// on the locked entry itself is refused (its knock is the button's) and says what unlocking costs.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Button;
class GameObject;
class Image;
class LevelHandler;

class ModeEntry : public Behaviour {
public:
    static void reflect(Reflect<ModeEntry>& r);

    Ref<LevelHandler> handler;  ///< the mode handler whose entry `index` this is
    int index = 0;              ///< "OwnedModeIndex"+index
    int price = 500;            ///< coins of the wallet
    Ref<Button> entryButton;    ///< opens the entry's screen; only while owned
    Ref<GameObject> buyButton;  ///< shown while not owned
    Ref<GameObject> lockIcon;   ///< shown while not owned (optional)

    bool owned() const;
    void Buy();
    /// The locked entry was clicked: a notice names the price and the way to it (Buy, or the
    /// coins still missing) and the buy button takes the focus. Nothing once owned.
    void Locked();

private:
    void start() override;
    void update() override;
    void refresh();
};

}  // namespace hunt
