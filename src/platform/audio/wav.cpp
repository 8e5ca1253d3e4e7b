/*
 * Turns WAV data into interleaved float samples. loadWav reads the whole file into memory and
 * passes it to decodeWav, which walks the chunks, notes the format and where the samples lie, and
 * converts them only after the walk, so the two chunks may come in either order. On failure both
 * return false with error set and leave out untouched.
 */
#include "platform/audio/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace hunt {

namespace {

// Builds the value from little-endian bytes whatever the host's order; the cast keeps a top byte
// of 128 or more out of an int's sign bit.
uint32_t u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

bool decodeWav(const std::vector<uint8_t>& b, DecodedAudio& out, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    // The condition guarantees a full 8-byte chunk header, so the subtraction for avail cannot
    // wrap below zero.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint8_t* chunk = b.data() + at;
        const size_t size = u32(chunk + 4);
        const size_t body = at + 8;
        const size_t avail = std::min(size, b.size() - body);  // a cut-off last chunk keeps what is there
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (avail < 16) {
                error = "fmt chunk too short";
                return false;
            }
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = u32(chunk + 12);
            bits = u16(chunk + 22);
            // The extensible form keeps the actual format code 24 bytes into the chunk body, so at
            // least 26 bytes must be there.
            if (format == kExtensible && avail >= 26) format = u16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = avail;
        }
        // A 5-byte body starting at 20 puts the next chunk at 26. The declared size is used, so a
        // cut-off chunk ends the loop.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format || !data) {
        error = !format ? "no fmt chunk" : "no data chunk";
        return false;
    }
    if (channels == 0 || rate == 0) {
        error = "no channels or no sample rate";
        return false;
    }
    const bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == kFloat && bits == 32;
    if (!pcm && !flt) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    const size_t bytesPer = bits / 8;
    // Rounds down to whole frames: 11 bytes of 16-bit stereo give 5 samples, then 2 frames, so 4
    // samples are kept.
    const size_t count = dataSize / bytesPer / channels * channels;
    out.frequency = static_cast<int>(rate);
    out.channels = channels;
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data + i * bytesPer;
        float v = 0;
        // Float samples are copied bit for bit, with no scaling or clamping.
        if (flt) {
            uint32_t raw = u32(p);
            std::memcpy(&v, &raw, 4);
        } else if (bits == 8) {
            v = (static_cast<float>(p[0]) - 128) / 128;  // 8-bit WAV is unsigned
        } else if (bits == 16) {
            v = static_cast<float>(static_cast<int16_t>(u16(p))) / 32768;
        } else if (bits == 24) {
            // The three bytes fill the top of a 32-bit value, so shifting back by 8 extends the
            // sign: FF FF FF becomes -1.
            const int32_t s = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                                   static_cast<uint32_t>(p[2]) << 24) >> 8;
            v = static_cast<float>(s) / 8388608;
        } else {
            v = static_cast<float>(static_cast<int32_t>(u32(p))) / 2147483648.0f;
        }
        out.samples[i] = v;
    }
    return true;
}

bool loadWav(const std::filesystem::path& file, DecodedAudio& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    // An empty file gives an empty vector, which decodeWav rejects by its size check.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeWav(bytes, out, error);
}

}  // namespace hunt
