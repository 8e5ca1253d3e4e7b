#include "platform/window/audio_out.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/runtime/engine.h"

namespace hunt {

AudioOut::~AudioOut() { close(); }

bool AudioOut::open(std::string& error) {
    m_voices.reserve(Mixer::kVoiceRoom);
    if (const char* asked = std::getenv("SDL_AUDIODRIVER"); asked && *asked) {
        if (SDL_AudioInit(nullptr) != 0) {
            error = SDL_GetError();
            return false;
        }
        if (openDevice(error)) return true;
        SDL_AudioQuit();
        return false;
    }
    // SDL's own search tries ALSA even on a machine with no sound card, and ALSA then fills the
    // terminal with its complaints; a driver whose device cannot exist here is not tried.
    std::error_code ec;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string_view name = SDL_GetAudioDriver(i);
        // Sound servers fail quietly; ALSA and OSS need their devices; the rest (sndio, jack, a file,
        // silence) play only when SDL_AUDIODRIVER names them.
        const bool quiet = name == "pulseaudio" || name == "pipewire";
        const bool device = (name == "alsa" && std::filesystem::exists("/dev/snd", ec)) ||
                            (name == "dsp" && std::filesystem::exists("/dev/dsp", ec));
        if (!quiet && !device) continue;
        if (SDL_AudioInit(name.data()) != 0) continue;
        if (openDevice(error)) return true;
        SDL_AudioQuit();
    }
    if (error.empty()) error = "no sound device";
    return false;
}

bool AudioOut::openDevice(std::string& error) {
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOut::callback;
    want.userdata = this;
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!m_device) {
        error = SDL_GetError();
        return false;
    }
    m_mixer = Mixer(have.freq);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioOut::close() {
    if (!m_device) return;
    SDL_CloseAudioDevice(m_device);
    SDL_AudioQuit();
    m_device = 0;
}

void AudioOut::callback(void* self, Uint8* stream, int bytes) {
    auto* out = static_cast<AudioOut*>(self);
    out->m_mixer.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioOut::update(Engine& engine) {
    if (!m_device) return;
    AudioSystem& audio = engine.audio();
    m_voices.clear();
    // Paused (the window lost focus): no voices; the play positions hold in the engine meanwhile.
    if (!audio.paused) {
        const AudioListener* listener = audio.listener();
        for (const AudioSource* s : audio.sources()) {
            if (!s->isActiveAndEnabled()) continue;
            const StereoGain g = sourceGain(*s, listener, audio.masterVolume);
            const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(s)) << 6;
            if (s->isPlaying() && s->clip)
                m_voices.push_back({key, s->clip, s->playPosition(), s->pitch, g.left, g.right, s->loop});
            uint64_t slot = 1;
            for (const AudioSource::OneShot& o : s->oneShots())
                m_voices.push_back({key + (slot++ & 63), o.clip, o.position, s->pitch, g.left * o.volume, g.right * o.volume, false});
        }
    }
    SDL_LockAudioDevice(m_device);
    m_mixer.setVoices(m_voices);
    SDL_UnlockAudioDevice(m_device);
}

}  // namespace hunt
