#pragma once
// Sound out through SDL: after every frame the playing audio sources become the
// mixer's voices (volume, pitch, mute, 3D roll-off to the listener, master
// volume); SDL's audio thread mixes them. Paused, it plays silence.
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/window/mixer.h"

namespace hunt {

class Engine;

class AudioOut {
public:
    AudioOut() = default;
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    /// Opens the default device (48 kHz stereo) of SDL_AUDIODRIVER, else of the first driver that
    /// has one. False with `error` when there is none.
    bool open(std::string& error);
    void close();
    bool isOpen() const { return m_device != 0; }
    const char* driver() const { return SDL_GetCurrentAudioDriver(); }
    /// The voices of every playing source, handed to the audio thread.
    void update(Engine& engine);

private:
    static void callback(void* self, Uint8* stream, int bytes);
    bool openDevice(std::string& error);

    SDL_AudioDeviceID m_device = 0;
    Mixer m_mixer{48000};
    std::vector<Voice> m_voices;
};

}  // namespace hunt
