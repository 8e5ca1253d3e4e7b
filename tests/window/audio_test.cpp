// Sound: WAV decoding, distance roll-off and panning, and the mixer the window feeds.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_types.h"
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"
#include "platform/audio/wav.h"
#include "platform/window/mixer.h"
#include "temp_dir.h"

namespace hunt::test {
namespace {

// Checks sound in stages: WAV images built in memory go through decodeWav, distances through
// rolloffGain, hand-made voices through Mixer, and a source and listener living in an Engine
// through sourceGain. Only the last group starts an engine. The mixer tests use tone clips, so
// they need no sound files. A Mixer carries its playback position from one render to the next, so
// the order and length of the renders in a test decide which part of a clip is heard.
std::vector<uint8_t> wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> b;
    // WAV numbers are little-endian, so the low byte goes first: 22050 (0x5622) becomes 22 56 00
    // 00 in hex.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<uint8_t>(v)); b.push_back(static_cast<uint8_t>(v >> 8)); };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    u32(static_cast<uint32_t>(36 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T'});
    u32(3);  // an odd-sized chunk before fmt, padded: readers must skip it
    b.insert(b.end(), {1, 2, 3, 0});
    b.insert(b.end(), {'f', 'm', 't', ' '});
    // The size of the fields up to the data chunk: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second: mono 16-bit at 22050 Hz gives 44100.
    u32(rate * channels * bits / 8);
    u16(static_cast<uint16_t>(channels * bits / 8));
    u16(bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(static_cast<uint32_t>(data.size()));
    // No pad byte follows the samples, so data should have an even size, as it does in each call
    // here.
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

TEST(Wav, DecodesTheCommonSampleFormats) {
    struct Case {
        uint16_t format, bits;
        std::vector<uint8_t> data;
        std::vector<float> want;
    };
    float half = 0.5f;
    std::vector<uint8_t> f32(8);
    // Copies the float in the host's byte order, which matches the WAV's only on a little-endian
    // machine.
    std::memcpy(f32.data(), &half, 4);
    half = -1;
    std::memcpy(f32.data() + 4, &half, 4);
    // 8-bit samples are unsigned round 128, so 64 gives (64 - 128) / 128 = -0.5. The wider
    // integers are signed and divided by their negative limit: bytes 00 40 are 16384 / 32768 =
    // 0.5, and 00 00 C0 are -4194304 / 8388608 = -0.5. Floats pass through unchanged.
    const Case cases[] = {
        {1, 8, {0, 128, 255, 64}, {-1, 0, 127 / 128.0f, -0.5f}},
        {1, 16, {0x00, 0x80, 0x00, 0x40}, {-1, 0.5f}},
        {1, 24, {0x00, 0x00, 0xC0, 0xFF, 0xFF, 0x7F}, {-0.5f, 8388607 / 8388608.0f}},
        {3, 32, f32, {0.5f, -1}},
    };
    for (const Case& c : cases) {
        DecodedAudio out;
        std::string error;
        ASSERT_TRUE(decodeWav(wav(c.format, 1, 22050, c.bits, c.data), out, error)) << error;
        EXPECT_EQ(out.frequency, 22050);
        EXPECT_EQ(out.channels, 1);
        // Stops the test on a wrong count, so the loop below cannot index past the decoded
        // samples.
        ASSERT_EQ(out.samples.size(), c.want.size()) << c.bits << " bits";
        for (size_t i = 0; i < c.want.size(); ++i) EXPECT_NEAR(out.samples[i], c.want[i], 1e-6f) << c.bits << " bits, sample " << i;
    }
}

TEST(Wav, RefusesWhatItCannotPlay) {
    DecodedAudio out;
    std::string error;
    EXPECT_FALSE(decodeWav({'R', 'I', 'F', 'F'}, out, error));
    EXPECT_FALSE(decodeWav(wav(2, 1, 22050, 4, {0, 0}), out, error));  // ADPCM
    EXPECT_NE(error.find("unsupported"), std::string::npos);
    EXPECT_FALSE(loadWav("/nonexistent/clip.wav", out, error));
}

TEST(AudioRolloff, FallsWithDistance) {
    struct Case {
        AudioRolloffMode mode;
        float distance, want;
    };
    // With distances 1 and 100 as the limits, the logarithmic gain is 1 / distance, held at 1
    // nearer than 1. The linear gain is (100 - distance) / 99, so 50.5 gives 0.5.
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1},   {AudioRolloffMode::Logarithmic, 4, 0.25f},
        {AudioRolloffMode::Logarithmic, 900, 0.01f},  // held at maxDistance's value beyond it
        {AudioRolloffMode::Linear, 1, 1},           {AudioRolloffMode::Linear, 50.5f, 0.5f},
        {AudioRolloffMode::Linear, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(rolloffGain(c.mode, 1, 100, c.distance), c.want, 1e-5f)
            << static_cast<int>(c.mode) << " at " << c.distance;
}

AudioClip tone(float hz, float seconds) {
    AudioClip c;
    c.toneHz = hz;
    c.length = seconds;
    return c;
}

/// Peak of each channel over `frames`.
std::pair<float, float> peaks(Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    // Rendering moves the voices on as well as measuring them: 4800 frames at 48 kHz use up 0.1 s
    // of a clip at pitch 1.
    m.render(out.data(), frames);
    float l = 0, r = 0;
    for (int i = 0; i < frames; ++i) {
        l = std::max(l, std::abs(out[2 * i]));
        r = std::max(r, std::abs(out[2 * i + 1]));
    }
    return {l, r};
}

TEST(Mixer, PlaysEachVoiceAtItsGainsAndPitch) {
    AudioClip clip = tone(1000, 10);
    Mixer m(48000);
    // In order: the voice's id, clip, position in seconds, pitch, left gain, right gain and
    // whether it loops.
    std::vector<Voice> v{{1, &clip, 1.0, 1, 1, 0, false}};
    m.setVoices(v);
    peaks(m, 4800);  // let the gains glide in
    auto [l, r] = peaks(m, 4800);
    // At gain 1 a tone peaks at a quarter of full scale.
    EXPECT_NEAR(l, 0.25f, 0.01f);
    EXPECT_LT(r, 1e-3f);

    // Pitch 2 plays the 1 kHz tone as 2 kHz: twice the zero crossings.
    auto crossings = [&](float pitch) {
        std::vector<Voice> w{{1, &clip, 1.0, pitch, 1, 1, false}};
        m.setVoices(w);
        std::vector<float> out(4800 * 2);
        m.render(out.data(), 4800);
        int n = 0;
        // Counts sign changes in the left channel. 0.1 s of 1 kHz is 100 cycles, so about 200 at
        // pitch 1 and 400 at pitch 2; the tolerance below covers crossings at the ends of the
        // buffer.
        for (int i = 1; i < 4800; ++i) n += (out[2 * i - 2] < 0) != (out[2 * i] < 0);
        return n;
    };
    const int normal = crossings(1);
    EXPECT_NEAR(crossings(2), 2 * normal, 4);
}

TEST(Mixer, KeepsItsOwnPositionUnlessTheGameJumped) {
    // Half a second is 24000 frames at the mixer's rate; the frame counts below are chosen against
    // that.
    AudioClip clip = tone(440, 0.5f);
    Mixer m(48000);
    std::vector<Voice> v{{7, &clip, 0.0, 1, 1, 1, false}};
    m.setVoices(v);
    peaks(m, 12000);  // 0.25 s in
    // The game reports a slightly different position: the mixer stays where it is (no jump, no click)...
    v = {{7, &clip, 0.2, 1, 1, 1, false}};
    m.setVoices(v);
    EXPECT_GT(peaks(m, 11000).first, 0.1f) << "still playing 0.25..0.48 s";
    // ...but a restart from the beginning is followed.
    v = {{7, &clip, 0.0, 1, 1, 1, false}};
    m.setVoices(v);
    EXPECT_GT(peaks(m, 22000).first, 0.1f) << "a restart plays 0..0.46 s";
    // 22000 + 4800 frames since the restart exceed 24000. This stretch still holds the clip's
    // tail, so its peaks are dropped and only the next one must be silent.
    peaks(m, 4800);  // past the end
    EXPECT_LT(peaks(m, 4800).first, 1e-6f) << "a clip that is not looping ends";
}

class SourceGainTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameTypes();
        engine = std::make_unique<Engine>(EngineOptions{HUNT_CONTENT_DIR, m_data.path(), 1, false});
        GameObject* ear = engine->world().createObject("Ear");
        listener = ear->addComponent<AudioListener>();
        GameObject* o = engine->world().createObject("Source");
        source = o->addComponent<AudioSource>();
        source->volume = 0.5f;
    }
    void TearDown() override {
        // m_data is declared after engine and so destroyed before it. Resetting here ends the
        // engine while its data directory still exists.
        engine.reset();
    }
    std::unique_ptr<Engine> engine;
    // Set by SetUp through the engine's world; the fixture never deletes these two.
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;

private:
    TempDir m_data{"gain"};
};

TEST_F(SourceGainTest, VolumeMuteMasterDistanceAndSide) {
    source->transform().setPosition({4, 0, 0});  // 4 m to the listener's right
    // 0.5 volume × 0.8 master = 0.4 on both sides.
    StereoGain g = sourceGain(*source, engine->audio().listener(), 0.8f);
    EXPECT_NEAR(g.left, 0.4f, 1e-5f) << "a 2D source ignores where it is";
    EXPECT_NEAR(g.right, 0.4f, 1e-5f);

    source->spatialBlend = 1;
    g = sourceGain(*source, engine->audio().listener(), 1);
    // Equal power keeps the sum of the squares fixed while panning. Centred, each side would get
    // 0.125; here the right takes it all, about 0.125 × √2 = 0.177.
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 2 * 0.125f * 0.125f, 1e-5f) << "0.5 volume × 1/4 at 4 m, equal power";
    EXPECT_NEAR(g.left, 0, 1e-5f) << "fully to the right";

    source->mute = true;
    // Checks the right side because the left is already near zero with the source placed there.
    EXPECT_EQ(sourceGain(*source, engine->audio().listener(), 1).right, 0);
    // Unmuted again so that the silence below can come only from the missing listener.
    source->mute = false;
    listener->setEnabled(false);
    EXPECT_EQ(engine->audio().listener(), nullptr);
    EXPECT_EQ(sourceGain(*source, engine->audio().listener(), 1).right, 0) << "no listener, no sound";
}

TEST_F(SourceGainTest, AClipWithNoSoundWarnsOnceNamingItsFile) {
    // A clip entry with neither a tone nor a WAV beside it (every shipped clip has its file).
    AudioClip clip;
    clip.path = "audio/unrendered";
    clip.name = "unrendered";
    clip.length = 0.5f;
    source->clip = &clip;
    source->play();
    // The second play is what shows that the warning is not repeated.
    source->play();
    EXPECT_EQ(engine->log().count("audio/unrendered.wav: no such clip file"), 1);
    EXPECT_TRUE(source->isPlaying()) << "it still plays out its length, silently";
    // TearDown runs after this body, when the local clip is already gone, so the source has to let
    // go of it here.
    source->stop();
    source->clip = nullptr;  // the clip lives only as long as this test
}

}  // namespace
}  // namespace hunt::test
