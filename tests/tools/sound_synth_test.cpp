// The shipped sounds: rendered the same on every run, each one audible and unclipped, each loop
// closing on itself, and every clip entry of the content backed by a rendered file.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/wav.h"
#include "sound_synth/sounds.h"
#include "sound_synth/synth.h"

namespace synth {
namespace {

// One recipe with its finished sound. The recipe is held by address, so the list it comes from has
// to outlive the tests.
struct Rendered {
    const Recipe* recipe;
    Sound sound;
};

// Rendered once, on first use, and shared by the tests, which therefore must not depend on which
// of them runs first.
const std::vector<Rendered>& rendered() {
    static const std::vector<Rendered> all = [] {
        std::vector<Rendered> out;
        for (const Recipe& r : shippedSounds()) out.push_back({&r, r.render()});
        return out;
    }();
    return all;
}

// Largest jump between neighbouring samples in the half-open range from `from` to `to`; samples 0,
// 0.3, 0.1 give 0.3. Fewer than two samples give 0.
float largestStep(const std::vector<float>& s, size_t from, size_t to) {
    float m = 0;
    for (size_t i = from + 1; i < to; ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

TEST(SoundSynth, RendersTheSameBytesOnEveryRun) {
    for (const Rendered& r : rendered()) {
        SCOPED_TRACE(r.recipe->path);
        // Renders again and compares with the shared copy, so state carried over from one render
        // to the next would show up as different bytes.
        EXPECT_EQ(encodeWav(r.recipe->render()), encodeWav(r.sound));
    }
}

TEST(SoundSynth, EverySoundIsAudibleUnclippedAndDistinct) {
    std::set<std::vector<uint8_t>> seen;
    std::set<std::string> paths;
    for (const Rendered& r : rendered()) {
        SCOPED_TRACE(r.recipe->path);
        EXPECT_TRUE(paths.insert(r.recipe->path).second) << "rendered twice";
        const std::vector<float>& s = r.sound.samples;
        // Also guards what follows: an empty sound stops here, before the division by its size and
        // the reads of its first and last sample.
        ASSERT_GT(r.sound.seconds(), 0.02f);
        double energy = 0;
        float peak = 0;
        for (float x : s) {
            // Has to come before the peak: a NaN compares false, so std::max would pass over it
            // and the limits below would not notice.
            ASSERT_TRUE(std::isfinite(x));
            energy += static_cast<double>(x) * x;
            peak = std::max(peak, std::fabs(x));
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.2f);
        // Root mean square, the average level: a sound with one loud spike and near silence
        // elsewhere passes the peak check but fails this one.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.02) << "too quiet to hear in a hunt";
        if (!r.recipe->loop) {
            EXPECT_LT(std::fabs(s.front()), 0.01f) << "a one-shot starts from silence";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << "a one-shot ends in silence";
        }
        // The hunting rifle and the plain rifle shot share a recipe on purpose.
        if (r.recipe->path != "audio/rifle_shot") {
            EXPECT_TRUE(seen.insert(encodeWav(r.sound)).second) << "same as another sound";
        }
    }
}

TEST(SoundSynth, LoopsRunFromTheirEndIntoTheirStartWithoutAClick) {
    int loops = 0;
    for (const Rendered& r : rendered()) {
        if (!r.recipe->loop) continue;
        ++loops;
        SCOPED_TRACE(r.recipe->path);
        const std::vector<float>& s = r.sound.samples;
        // When a loop repeats, its last sample is followed by its first, so this is one more step
        // between neighbours and may not exceed the largest step within the sound.
        const float seam = std::fabs(s.front() - s.back());
        EXPECT_LE(seam, largestStep(s, 0, s.size()) + 1e-6f) << "the seam jumps more than anything inside the loop";
    }
    EXPECT_GE(loops, 10) << "ambient beds, rain, music tracks and vehicle loops";
}

// Checks one direction: each clip entry needs a recipe and a readable file, but a recipe without
// an entry is not reported.
TEST(SoundSynth, EveryClipOfTheContentHasItsRenderedFile) {
    const std::filesystem::path assets = std::filesystem::path(HUNT_CONTENT_DIR) / "assets";
    std::set<std::string> recipes;
    for (const Recipe& r : shippedSounds()) recipes.insert(r.path);
    int clips = 0;
    std::vector<std::filesystem::path> entries;
    for (const char* folder : {"audio", "music"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(assets / folder))
            if (e.path().extension() == ".json") entries.push_back(e.path());
    for (const std::filesystem::path& entry : entries) {
        ++clips;
        // Turns an entry such as assets/audio/rifle_shot.json into "audio/rifle_shot", the form
        // recipe paths use, with forward slashes on every platform.
        std::string path = std::filesystem::relative(entry, assets).replace_extension().generic_string();
        SCOPED_TRACE(path);
        EXPECT_TRUE(recipes.count(path)) << "no recipe renders this clip";
        hunt::DecodedAudio wav;
        std::string error;
        EXPECT_TRUE(hunt::loadWav(assets / (path + ".wav"), wav, error)) << error;
        EXPECT_GT(wav.seconds(), 0.02f);
    }
    // A lower bound, so that a walk which finds few or no entries cannot pass by checking nothing.
    EXPECT_GE(clips, 50);
}

}  // namespace
}  // namespace synth
