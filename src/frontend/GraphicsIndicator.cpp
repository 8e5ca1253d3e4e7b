/*
 * Keeps button images on the graphics panel in step with their settings: every frame an indicator
 * asks its derived type whether the setting is on and swaps the sprite when it differs. The
 * presets compare the engine's current quality level and the lens-flare switch reads the settings
 * store, so a change made elsewhere shows without any notification. Check writes only the store;
 * the image follows at the next update.
 */
#include "frontend/GraphicsIndicator.h"

#include "core/StoreKeys.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

template <class T> void GraphicsIndicator::reflectIndicator(Reflect<T>& r) {
    // The fields live in the base; the table is the derived type's.
    r.field("onSprite", static_cast<Sprite* T::*>(&T::onSprite)).field("offSprite", static_cast<Sprite* T::*>(&T::offSprite));
}

void GraphicsIndicator::awake() {
    m_image = getComponent<Image>();
    // Replaces whatever offSprite held before, so the off look is the sprite the image carries at
    // this moment.
    if (m_image) offSprite = m_image->sprite;
}

void GraphicsIndicator::update() {
    if (!m_image) return;
    Sprite* want = isOn() ? onSprite : offSprite;
    if (m_image->sprite != want) m_image->sprite = want;
}

template <int Level> bool GraphicsPreset<Level>::isOn() const { return engine().renderSettings().qualityLevel == Level; }

// isOn is defined only in this source file, so the levels the presets derive from are instantiated
// here for other units to link against.
template class GraphicsPreset<0>;
template class GraphicsPreset<3>;
template class GraphicsPreset<5>;

void GraphicsLow::reflect(Reflect<GraphicsLow>& r) { reflectIndicator(r); }
void GraphicsMedium::reflect(Reflect<GraphicsMedium>& r) { reflectIndicator(r); }
void GraphicsHigh::reflect(Reflect<GraphicsHigh>& r) { reflectIndicator(r); }

void GraphicsLensFlares::reflect(Reflect<GraphicsLensFlares>& r) {
    reflectIndicator(r);
    r.op("Check", &GraphicsLensFlares::Check);
}

void GraphicsLensFlares::awake() {
    SettingsStore& store = engine().store();
    if (!store.hasKey(keys::kLensFlares)) store.setInt(keys::kLensFlares, 0);
    GraphicsIndicator::awake();
}

void GraphicsLensFlares::Check() {
    SettingsStore& store = engine().store();
    // Anything but 1 counts as off: a stored 0 or 7 becomes 1, and a stored 1 becomes 0.
    store.setInt(keys::kLensFlares, store.getInt(keys::kLensFlares) == 1 ? 0 : 1);
}

bool GraphicsLensFlares::isOn() const { return engine().store().getInt(keys::kLensFlares) == 1; }

}  // namespace hunt
