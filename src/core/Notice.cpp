/*
 * Puts a short text on screen for a set time, and opens links named in the config with that text
 * as the fallback. Show sets a deadline in unscaled time, and update hides the box once it has
 * passed.
 */
#include "core/Notice.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/log.h"
#include "platform/ui/ui.h"

namespace hunt {

void Notice::reflect(Reflect<Notice>& r) {
    r.field("box", &Notice::box).field("label", &Notice::label).field("seconds", &Notice::seconds);
    r.op("Show", &Notice::Show);
}

bool Notice::show(Engine& engine, std::string_view text) {
    Notice* n = engine.findFirst<Notice>();
    if (!n) return false;
    n->Show(std::string(text));
    return true;
}

void Notice::openLink(Engine& engine, const std::string& owner, const char* configPointer) {
    const std::string url = engine.config().getString(configPointer);
    if (url.empty()) {
        engine.log().warning(owner + ": no store link at " + configPointer + " in config.json");
        show(engine, kNoLinkNotice);
        return;
    }
    engine.openURL(url);
}

void Notice::Show(std::string text) {
    if (Text* t = label.get()) t->text = std::move(text);
    if (GameObject* b = box.get()) b->setActive(true);
    // A message shown while another is up replaces it and restarts the time: with seconds at 3,
    // shown at 10 and again at 12, the box goes at 15.
    m_until = engine().time().unscaledTime + seconds;
}

void Notice::start() {
    // A negative m_until means nothing has been shown yet; a message put up before start ran keeps
    // its box.
    if (GameObject* b = box.get(); b && m_until < 0) b->setActive(false);
}

void Notice::update() {
    GameObject* b = box.get();
    if (b && b->activeSelf() && engine().time().unscaledTime >= m_until) b->setActive(false);
}

}  // namespace hunt
