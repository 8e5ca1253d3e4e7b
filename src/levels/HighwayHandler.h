#pragma once
// The highway scene's holder of its near-miss settings (traffic layer, sound).
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/value_type.h"

namespace hunt {

template <class T> class Reflect;
class AudioSource;
class AudioClip;

class HighwayHandler : public Behaviour {
public:
    static void reflect(Reflect<HighwayHandler>& r);
    static HighwayHandler* Instance();
    static Ref<HighwayHandler> _Instance;

    LayerMask trafficCarsLayer{0};
    Ref<AudioSource> nearMissAudio;
    std::vector<AudioClip*> nearMissClips;
};

}  // namespace hunt
