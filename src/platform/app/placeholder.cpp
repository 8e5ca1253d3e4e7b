#include "platform/app/placeholder.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void ScenePlaceholder::reflect(Reflect<ScenePlaceholder>& r) { r.field("note", &ScenePlaceholder::note); }

void ScenePlaceholder::start() {
    engine().log().engineInfo("scene {} is a placeholder: {}", engine().activeScene().name, note);
}

}  // namespace hunt
