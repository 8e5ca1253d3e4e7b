// Thai shaped by the face's own rules: a tone mark sits low with no vowel above, moves left of a
// tall letter, a letter loses its tail over a vowel below; shaped runs are kept, and the Thai menu's
// steady frame allocates nothing.
#include <gtest/gtest.h>

#include "platform/packages/localization/localization.h"
#include "platform/window/text_shaper.h"
#include "support/counting_allocator.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

constexpr const char* kThaiFace = "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf";

TEST(TextShaper, MarksTakeThePlaceTheFaceGivesThemBesideEachLetter) {
    auto shaper = TextShaper::open(kThaiFace);
    ASSERT_TRUE(shaper) << "fonts-thai-tlwg is one of the game's packages";
    const TextShaper::Run& kaTone = shaper->run("ก่");      // ko kai + mai ek
    const TextShaper::Run& kaVowelTone = shaper->run("กี่");  // ... with sara ii between
    const TextShaper::Run& paTone = shaper->run("ป่");      // the tall po pla + mai ek
    const TextShaper::Run& yoVowel = shaper->run("ญุ");     // yo ying + sara u below
    for (const TextShaper::Run* r : {&kaTone, &kaVowelTone, &paTone, &yoVowel}) ASSERT_TRUE(r->ok);
    ASSERT_EQ(kaTone.glyphs.size(), 2u);
    ASSERT_EQ(kaVowelTone.glyphs.size(), 3u);
    ASSERT_EQ(paTone.glyphs.size(), 2u);
    ASSERT_EQ(yoVowel.glyphs.size(), 2u);
    // Alone over its letter the tone mark takes its low form; over a vowel the plain, raised one.
    EXPECT_EQ(kaVowelTone.glyphs[2].c, 0x0E48);
    EXPECT_NE(kaTone.glyphs[1].c, 0x0E48);
    // Beside the tall po pla's stem it moves left, clear of it.
    const float kaMark = kaTone.glyphs[1].x - kaTone.glyphs[0].x, paMark = paTone.glyphs[1].x - paTone.glyphs[0].x;
    EXPECT_LT(paMark, kaMark - 0.1f * kaTone.advance);
    // Yo ying drops its tail to make room for the vowel under it.
    EXPECT_NE(yoVowel.glyphs[0].c, 0x0E0D);
    EXPECT_EQ(yoVowel.glyphs[1].c, 0x0E38);
    // A run met again is the one kept: no shaping, no allocation.
    const size_t kept = shaper->keptRuns();
    ASSERT_TRUE(countingAllocatorInUse());
    CountingAllocations counting;
    const TextShaper::Run& again = shaper->run("ป่");
    EXPECT_EQ(counting.count(), 0);
    EXPECT_EQ(&again, &paTone);
    EXPECT_EQ(shaper->keptRuns(), kept);
}

TEST(TextShaper, AFaceThatCannotBeReadGivesNoShaper) {
    EXPECT_FALSE(TextShaper::open(""));
    EXPECT_FALSE(TextShaper::open("/nonexistent/Loma.ttf"));
    EXPECT_FALSE(TextShaper::open(HUNT_CONTENT_DIR "/build.json")) << "not a font";
}

using ThaiWindowTest = WindowTest;

TEST_F(ThaiWindowTest, TheShapedThaiMenuDrawsASteadyFrameWithoutAllocating) {
    open("MainMenu");
    ASSERT_TRUE(localization::setCurrentLanguage(engine(), "Thai"));
    frames(250);  // past the first advert's load, every text shaped once
    ASSERT_TRUE(countingAllocatorInUse());
    CountingAllocations counting;
    frames(30);
    EXPECT_EQ(counting.count(), 0) << keptAllocationStacks();
}

}  // namespace
}  // namespace hunt::test
