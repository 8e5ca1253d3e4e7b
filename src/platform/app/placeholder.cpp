/*
 * Logs the active scene's name and this component's note when it starts; the note is filled in
 * through reflection.
 */
#include "platform/app/placeholder.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void ScenePlaceholder::reflect(Reflect<ScenePlaceholder>& r) { r.field("note", &ScenePlaceholder::note); }

void ScenePlaceholder::start() {
    core().log().engineInfo("scene {} is a placeholder: {}", core().activeScene().name, note);
}

}  // namespace hunt
