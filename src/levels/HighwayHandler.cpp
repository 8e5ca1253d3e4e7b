/*
 * Looks up the scene's near-miss settings holder on first demand and keeps the reference for later
 * callers.
 */
#include "levels/HighwayHandler.h"

#include "platform/audio/audio.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"

namespace hunt {

Ref<HighwayHandler> HighwayHandler::_Instance;

void HighwayHandler::reflect(Reflect<HighwayHandler>& r) {
    r.field("trafficCarsLayer", &HighwayHandler::trafficCarsLayer).field("nearMissAudio", &HighwayHandler::nearMissAudio);
    r.field("nearMissClips", &HighwayHandler::nearMissClips);
}

HighwayHandler* HighwayHandler::Instance() {
    // A failed search leaves the reference empty, so the next call tries again and this one
    // returns null.
    if (!_Instance)
        if (Engine* e = Engine::current()) _Instance = e->findFirst<HighwayHandler>();
    return _Instance.get();
}

}  // namespace hunt
