#include "platform/app/placeholder.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_types.h"
#include "platform/ui/ui.h"

namespace hunt {

void registerEngineTypes() {
    registerType<Transform>("Transform");
    registerRenderTypes();
    registerAudioTypes();
    registerUiTypes();
    registerFpsTypes();
    registerType<ScenePlaceholder>("ScenePlaceholder");
}

}  // namespace hunt
