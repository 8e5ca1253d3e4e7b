/*
 * Builds the engine's component type list in one call: Transform and ScenePlaceholder are
 * registered here by name, and the other types through one register function per subsystem or
 * package. Code that looks a component type up by name needs this call to come first.
 */
#include "platform/anim/animator.h"
#include "platform/app/placeholder.h"
#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/packages/creature/creature_controller.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/vehicle/vehicle_hooks.h"
#include "platform/physics/collider.h"
#include "platform/render/model_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/engine_types.h"
#include "platform/ui/ui.h"

namespace hunt {

void registerEngineTypes() {
    registerType<Transform>("Transform");
    registerRenderTypes();
    registerAudioTypes();
    registerUiTypes();
    registerPhysicsTypes();
    registerNavTypes();
    registerAnimTypes();
    registerFpsTypes();
    registerCreatureTypes();
    registerVehicleTypes();
    registerEffectTypes();
    // Registered directly, like Transform, because no subsystem function above covers it.
    registerType<ScenePlaceholder>("ScenePlaceholder");
    registerModelTypes();
}

}  // namespace hunt
