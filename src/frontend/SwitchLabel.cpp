/*
 * Polls the store on every update and writes the text only when the word changes, so code that
 * flips the key need not notify the label.
 */
#include "frontend/SwitchLabel.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

void SwitchLabel::reflect(Reflect<SwitchLabel>& r) {
    r.field("key", &SwitchLabel::key).field("onText", &SwitchLabel::onText).field("offText", &SwitchLabel::offText);
    r.field("absentIsOn", &SwitchLabel::absentIsOn);
}

void SwitchLabel::awake() { m_text = getComponent<Text>(); }

void SwitchLabel::onEnable() { update(); }

void SwitchLabel::update() {
    if (!m_text) return;
    const SettingsStore& store = engine().store();
    // An absent key differs from a stored 0: with absentIsOn true, no key gives onText, but a
    // stored 0 gives offText.
    const bool on = store.hasKey(key) ? store.getInt(key) != 0 : absentIsOn;
    const std::string& want = on ? onText : offText;
    if (m_text->text != want) m_text->text = want;
}

}  // namespace hunt
