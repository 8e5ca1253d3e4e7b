/*
 * Shows a score on the result labels and triggers the platform animation. MagicBox::DisplayScore
 * switches from the losing label to the winning one and passes the number to a DisplayTotal
 * beneath it, which writes it as text. Missing references skip their step; a DisplayTotal without
 * text logs a warning.
 */
#include "frontend/DisplayTotal.h"

#include "platform/anim/animator.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"

namespace hunt {

void DisplayTotal::reflect(Reflect<DisplayTotal>& r) {
    r.field("label", &DisplayTotal::label);
    r.op("Display", &DisplayTotal::Display);
}

void DisplayTotal::Display(int totalCoins) {
    // An unset label falls back to the Text on this same object and is kept for later calls.
    if (!label) label = getComponent<Text>();
    Text* t = label.get();
    if (!t) {
        engine().log().engineWarning("{}: DisplayTotal has no text to show {} in", gameObject().name, totalCoins);
        return;
    }
    const std::string text = std::to_string(totalCoins);
    if (t->text != text) t->text = text;
}

void MagicBox::reflect(Reflect<MagicBox>& r) {
    r.field("platform", &MagicBox::platform).field("winLabel", &MagicBox::winLabel).field("looseLabel", &MagicBox::looseLabel);
    r.op("AnimateBox", &MagicBox::AnimateBox);
    r.op("DisplayScore", &MagicBox::DisplayScore);
}

void MagicBox::AnimateBox() {
    if (GameObject* p = platform.get())
        if (Animator* a = p->getComponent<Animator>()) a->setBool("PlatformEngaged", true);
}

// The losing label is hidden even when there is no winning label to show.
void MagicBox::DisplayScore(int score) {
    if (GameObject* l = looseLabel.get()) l->setActive(false);
    GameObject* win = winLabel.get();
    if (!win) return;
    win->setActive(true);
    if (DisplayTotal* total = win->getComponentInChildren<DisplayTotal>(true)) total->Display(score);
}

}  // namespace hunt
