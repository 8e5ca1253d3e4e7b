/*
 * Polls the stored balance on every update and rewrites the text only when the number differs from
 * the last one drawn.
 */
#include "highway/PlayerCoinsLabel.h"

#include <charconv>

#include "core/StoreKeys.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

void PlayerCoinsLabel::reflect(Reflect<PlayerCoinsLabel>& r) { r.field("label", &PlayerCoinsLabel::label); }

void PlayerCoinsLabel::update() {
    Text* t = label.get();
    if (!t) return;
    const int coins = engine().store().getInt(keys::kPlayerCoins);
    // m_drawn forces the first draw even if the balance equals m_shown's starting value of -1.
    if (m_drawn && coins == m_shown) return;
    char buf[16];
    // The longest int, -2147483648, takes 11 characters, so 16 suffice; to_chars adds no
    // terminator, hence the end pointer.
    const auto res = std::to_chars(buf, buf + sizeof buf, coins);
    t->text.assign(buf, res.ptr);
    m_shown = coins;
    m_drawn = true;
}

}  // namespace hunt
