/*
 * Carries the look settings between the store, the input and the options' widgets. awake() loads
 * the stored values into the input and seeds the slider; from then on update() polls the slider
 * and ToggleInvertY() flips the axis, each writing to the input and then to the store. The input
 * holds the live values, and the labels are filled from it. A missing slider or label is simply
 * skipped.
 */
#include "platform/packages/fps/fps_look_options.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {

constexpr std::string_view kSensitivityKey = "MouseSensitivity";  // int, percent of the look axes
constexpr std::string_view kInvertKey = "InvertY";                 // int, 0 or 1
constexpr float kMinSensitivity = 0.1f;
constexpr float kMaxSensitivity = 2.0f;

// Rounds to the nearest whole percent: 0.504 gives 50, 0.506 gives 51.
int percent(float sensitivity) { return static_cast<int>(std::lround(sensitivity * 100)); }

}  // namespace

void FPSLookOptions::reflect(Reflect<FPSLookOptions>& r) {
    r.field("sensitivitySlider", &FPSLookOptions::sensitivitySlider);
    r.field("sensitivityText", &FPSLookOptions::sensitivityText);
    r.field("invertText", &FPSLookOptions::invertText);
    r.op("ToggleInvertY", &FPSLookOptions::ToggleInvertY);
}

void FPSLookOptions::awake() {
    Input& in = core().input();
    const SettingsStore& store = core().store();
    // A stored value out of range (edited by hand) is pulled back into it.
    if (store.hasKey(kSensitivityKey))
        in.setLookSensitivity(std::clamp(static_cast<float>(store.getInt(kSensitivityKey)) / 100, kMinSensitivity, kMaxSensitivity));
    else
        in.setLookSensitivity(Input::kDefaultLookSensitivity);
    in.setInvertY(store.getInt(kInvertKey) != 0);
    // Starting the slider from the input keeps update() from taking its scene value for a choice
    // of the player's.
    if (Slider* s = sensitivitySlider.get()) {
        s->minValue = kMinSensitivity;
        s->maxValue = kMaxSensitivity;
        s->setValue(in.lookSensitivity());
    }
    showValues();
}

void FPSLookOptions::update() {
    Slider* s = sensitivitySlider.get();
    if (!s) return;
    Input& in = core().input();
    const float v = std::clamp(s->value, kMinSensitivity, kMaxSensitivity);
    // Compared in stored units, a slider move from 0.50 to 0.504 is still 50 and writes nothing,
    // so the store is not touched every frame.
    if (percent(v) == percent(in.lookSensitivity())) return;
    in.setLookSensitivity(v);
    core().store().setInt(kSensitivityKey, percent(v));
    showValues();
}

void FPSLookOptions::ToggleInvertY() {
    Input& in = core().input();
    in.setInvertY(!in.invertY());
    core().store().setInt(kInvertKey, in.invertY() ? 1 : 0);
    showValues();
}

void FPSLookOptions::showValues() {
    const Input& in = core().input();
    if (Text* t = sensitivityText.get()) t->text = fmt::format("Mouse {:.2f}", in.lookSensitivity());
    if (Text* t = invertText.get()) t->text = in.invertY() ? "Invert Y: On" : "Invert Y: Off";
}

}  // namespace hunt
