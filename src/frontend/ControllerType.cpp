/*
 * Keeps one steering choice in step between the settings store, the player object and the button
 * images. Check writes the choice and messages the player; update reads the store each frame and
 * picks the sprite, so buttons need no link to one another.
 */
#include "frontend/ControllerType.h"

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

const EnumInfo& enumInfoOf(controllerType) {
    static const EnumInfo e{"controllerType", {"keypad", "accelerometer"}};
    return e;
}

void ControllerType::reflect(Reflect<ControllerType>& r) {
    r.field("_controllerType", &ControllerType::_controllerType);
    r.field("enabledTexture", &ControllerType::enabledTexture).field("defaultTexture", &ControllerType::defaultTexture);
    r.op("Check", &ControllerType::Check);
}

// Replaces any default sprite set beforehand, and must run before update first swaps the image, or
// the highlight could be taken for the default.
void ControllerType::awake() {
    m_sprite = getComponent<Image>();
    if (m_sprite) defaultTexture = m_sprite->sprite;
}

void ControllerType::Check() {
    Engine& e = engine();
    const bool tilt = _controllerType == controllerType::accelerometer;
    e.store().setInt(keys::kControllerType, tilt ? 1 : 0);
    if (GameObject* player = e.findWithTag("Player"))
        e.sendMessage(player, tilt ? "EnableAccelerometer" : "DisableAccelerometer");
}

// A stored value other than 0 or 1 leaves the sprite as it is. With 1 stored, the accelerometer
// button shows enabledTexture and the keypad button defaultTexture.
void ControllerType::update() {
    if (!m_sprite) return;
    const int stored = engine().store().getInt(keys::kControllerType);
    if (stored != 0 && stored != 1) return;
    const bool mine = stored == static_cast<int>(_controllerType);
    Sprite* want = mine ? enabledTexture : defaultTexture;
    if (m_sprite->sprite != want) m_sprite->sprite = want;
}

}  // namespace hunt
