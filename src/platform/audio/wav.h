#pragma once
// WAV files (RIFF PCM 8/16/24/32-bit or 32-bit float) decoded to float samples.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hunt {

struct DecodedAudio {
    int frequency = 0;           ///< samples per second per channel
    int channels = 0;
    std::vector<float> samples;  ///< interleaved, -1..1
    float seconds() const {
        return frequency > 0 && channels > 0 ? static_cast<float>(samples.size() / channels) / static_cast<float>(frequency) : 0;
    }
};

/// Decodes a WAV file held in memory. False with `error` saying what is wrong.
bool decodeWav(const std::vector<uint8_t>& bytes, DecodedAudio& out, std::string& error);
/// Reads and decodes a WAV file.
bool loadWav(const std::filesystem::path& file, DecodedAudio& out, std::string& error);

}  // namespace hunt
