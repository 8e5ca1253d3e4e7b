#pragma once
// The scene's music: a playlist of clips played one after another on this object's audio source,
// round and round. One per scene: a second copy removes itself.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class AudioSource;

class Soundtracks : public Behaviour {
public:
    static void reflect(Reflect<Soundtracks>& r);
    /// The first playlist created in the scene; found by a search when none registered itself.
    static Soundtracks* Instance();
    static Ref<Soundtracks> _Instance;

    std::vector<AudioClip*> clips;  ///< play order
    int no = 0;                     ///< the next clip to play

private:
    void awake() override;
    void update() override;

    AudioSource* source = nullptr;  // on this object, taken at creation
};

}  // namespace hunt
