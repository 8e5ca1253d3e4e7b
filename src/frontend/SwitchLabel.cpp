#include "frontend/SwitchLabel.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

void SwitchLabel::reflect(Reflect<SwitchLabel>& r) {
    r.field("key", &SwitchLabel::key).field("onText", &SwitchLabel::onText).field("offText", &SwitchLabel::offText);
}

void SwitchLabel::awake() { m_text = getComponent<Text>(); }

void SwitchLabel::update() {
    if (!m_text) return;
    const std::string& want = engine().store().getInt(key) != 0 ? onText : offText;
    if (m_text->text != want) m_text->text = want;
}

}  // namespace hunt
