// Renders every shipped sound into a content folder: sound_synth <content/assets>.
// A file whose bytes would not change is left alone, so a rebuild touches nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "sounds.h"
#include "synth.h"

// Returns 2 on a wrong argument count and 1 at the first file that cannot be written. Files
// written before that failure stay in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_synth <content/assets folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    int written = 0;
    for (const synth::Recipe& r : synth::shippedSounds()) {
        const std::vector<uint8_t> bytes = synth::encodeWav(r.render());
        const std::filesystem::path file = root / (r.path + ".wav");
        std::filesystem::create_directories(file.parent_path());
        {
            // The inner scope closes the reader before the same path is opened for writing. A file
            // that does not exist yet reads as no bytes, so it differs from the rendered sound and
            // gets written.
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", file.string().c_str());
            return 1;
        }
        // Counts the files that changed on disk, so a rebuild with unchanged sounds reports 0
        // written.
        ++written;
    }
    std::printf("sound_synth: %zu sounds, %d written\n", synth::shippedSounds().size(), written);
    return 0;
}
