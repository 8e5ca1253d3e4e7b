/*
 * Exposes one operation by name, so that a menu event can ask for the scene.
 */
#include "wildlife/ViewerLink.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

void ViewerLink::reflect(Reflect<ViewerLink>& r) { r.op("OpenViewer", &ViewerLink::OpenViewer); }

void ViewerLink::OpenViewer() { engine().loadScene("CreatureViewer"); }

}  // namespace hunt
