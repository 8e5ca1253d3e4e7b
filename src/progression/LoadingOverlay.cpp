/*
 * Polls the engine's background load each frame and copies its progress to whichever of the panel,
 * bar and label are set. With no load running it returns at once and leaves the overlay as it
 * stands.
 */
#include "progression/LoadingOverlay.h"

#include <cmath>
#include <cstdio>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"
#include "progression/LevelLocks.h"

namespace hunt {

void LoadingOverlay::reflect(Reflect<LoadingOverlay>& r) {
    r.field("panel", &LoadingOverlay::panel);
    r.field("progressBar", &LoadingOverlay::progressBar);
    r.field("progressText", &LoadingOverlay::progressText);
}

void LoadingOverlay::update() {
    const std::optional<float> progress = engine().asyncLoadProgress();
    if (!progress) return;
    setActiveIfSet(panel, true);
    if (Image* bar = progressBar.get()) bar->fillAmount = *progress;
    if (Text* label = progressText.get()) {
        char buf[32];
        const int n = std::snprintf(buf, sizeof buf, "Loading %d%%", static_cast<int>(std::lround(*progress * 100)));
        // Assigns only when the rounded percentage changes: 0.401 and 0.404 both give "Loading
        // 40%".
        if (n > 0 && label->text != std::string_view(buf, static_cast<size_t>(n))) label->text.assign(buf, static_cast<size_t>(n));
    }
}

}  // namespace hunt
