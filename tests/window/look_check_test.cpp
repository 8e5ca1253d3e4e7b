// The look check: every scene of the build, rendered from where it opens at the lowest and the
// highest quality (the hunts by day and by night), is lit, not flat, and every text on show reads
// against what is right round it. The measures themselves are shown to fail on broken pictures.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"
#include "window/look_check.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

// Tuned on the shipped scenes' pictures: the darkest (the hunts by night) sit well above these,
// a black or a one-colour frame far below.
constexpr float kMinMeanLuminance = 0.01f;
constexpr float kMinSpread = 0.04f;
constexpr int kMinHueSectors = 2;
constexpr float kMinTextContrast = 3.0f;
constexpr int kMinGlyphPixels = 12;     // fewer: the text is too small to judge
constexpr float kMinGlyphShare = 0.01f;  // of its rectangle (and a margin); text inks several % of its own

struct Look {
    std::string scene;
    bool night;
};

void PrintTo(const Look& look, std::ostream* os) { *os << look.scene << (look.night ? " by night" : ""); }

std::vector<Look> looks() {
    std::vector<Look> out;
    std::ifstream in(std::filesystem::path(HUNT_CONTENT_DIR) / "build.json");
    const nlohmann::json build = nlohmann::json::parse(in);
    for (const auto& s : build.at("scenes")) {
        const std::string name = s.get<std::string>();
        out.push_back({name, false});
        if (name == "Desert" || name == "Jungle" || name == "Mountain") out.push_back({name, true});
    }
    return out;
}

/// Failures of the measures of one picture; empty when it looks right. A splash (the logo on a
/// plain ground while the game starts) is flat by design and is judged on brightness alone.
std::vector<std::string> judge(const Picture& p, bool splash = false) {
    std::vector<std::string> out;
    const LookStats s = lookStats(p);
    if (s.meanLuminance < kMinMeanLuminance) out.push_back("black: mean luminance " + std::to_string(s.meanLuminance));
    if (splash) return out;
    if (s.spread < kMinSpread) out.push_back("flat: luminance spread " + std::to_string(s.spread));
    if (s.hueSectors < kMinHueSectors) out.push_back("flat: " + std::to_string(s.hueSectors) + " hue sectors");
    return out;
}

class LookCheck : public WindowTest, public ::testing::WithParamInterface<Look> {
protected:
    /// Every text on show whose glyphs can be found and that reads too faintly; counts in `judged`
    /// those it could judge.
    std::vector<std::string> unreadableTexts(const Picture& p, int& judged) {
        judged = 0;
        std::vector<std::string> out;
        const Vec2 screen{static_cast<float>(p.width), static_cast<float>(p.height)};
        for (const auto& o : engine().world().objects()) {
            if (!o->activeInHierarchy() || o->isDestroyed()) continue;
            const Text* t = o->getComponent<Text>();
            if (!t || !t->enabled() || t->text.empty() || t->color.a < 0.5f) continue;
            const auto r = screenRectOf(*o, screen);
            if (!r) continue;
            // The rectangle and a little round it: glyphs and outlines may reach past its edge.
            const int x0 = static_cast<int>(r->min.x) - 3, x1 = static_cast<int>(r->max.x) + 3;
            const int y0 = static_cast<int>(screen.y - r->max.y) - 3, y1 = static_cast<int>(screen.y - r->min.y) + 3;
            const TextContrast c = textContrast(p, t->color, x0, y0, x1, y1);
            // Too few of its pixels in its own colour: covered or dimmed by something above it.
            const float area = static_cast<float>((x1 - x0) * (y1 - y0));
            if (c.glyphPixels < kMinGlyphPixels || static_cast<float>(c.glyphPixels) < kMinGlyphShare * area) continue;
            ++judged;
            if (c.ratio < kMinTextContrast)
                out.push_back(o->path() + " \"" + t->text.substr(0, 24) + "\" " + std::to_string(c.ratio) + ":1");
        }
        return out;
    }
};

TEST_P(LookCheck, LitVariedAndReadable) {
    const Look& look = GetParam();
    open(look.scene);
    if (look.night) {
        engine().store().setString("mode", "modernNight");
        engine().loadScene(look.scene);
        engine().applyPendingLoad();
    }
    for (int i = 0; i < 10; ++i) window->step(0.1);
    // A hunt opens under its instructions; the check is of the hunt itself.
    if (GameObject* i = engine().world().findPath("Canvas/Instructions"); i && i->activeInHierarchy()) {
        click({640, 600});
        frames(2);
    }
    for (int quality : {0, 5}) {
        engine().renderSettings().qualityLevel = quality;
        frames(1);
        const Picture p = shot();
        const std::string name = look.scene + (look.night ? "-night" : "") + "-q" + std::to_string(quality);
        keep(p, "look-" + name);
        for (const std::string& f : judge(p, look.scene == "Boot")) ADD_FAILURE() << name << ": " << f;
        int judged = 0;
        for (const std::string& f : unreadableTexts(p, judged)) ADD_FAILURE() << name << ": text unreadable: " << f;
        if (std::getenv("HUNT_WINDOW_SHOTS")) {  // the figures the thresholds were tuned on
            const LookStats s = lookStats(p);
            std::printf("look %s: mean %.3f spread %.3f hues %d, %d texts judged\n", name.c_str(), s.meanLuminance, s.spread,
                        s.hueSectors, judged);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LookCheck, ::testing::ValuesIn(looks()), [](const auto& info) {
    return info.param.scene + (info.param.night ? "Night" : "Day");
});

// The measures catch what they are for: a black frame, a flat one, and text lost on its background.
TEST(LookCheckMeasures, FailOnBlackFlatAndUnreadablePictures) {
    auto filled = [](Color c) {
        Picture p;
        p.width = 320, p.height = 180;
        p.rgba.resize(static_cast<size_t>(p.width * p.height * 4));
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            p.rgba[i] = static_cast<uint8_t>(c.r * 255), p.rgba[i + 1] = static_cast<uint8_t>(c.g * 255);
            p.rgba[i + 2] = static_cast<uint8_t>(c.b * 255), p.rgba[i + 3] = 255;
        }
        return p;
    };
    auto paint = [](Picture& p, int x0, int y0, int x1, int y1, Color c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint8_t* px = &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
                px[0] = static_cast<uint8_t>(c.r * 255), px[1] = static_cast<uint8_t>(c.g * 255), px[2] = static_cast<uint8_t>(c.b * 255);
            }
    };
    EXPECT_FALSE(judge(filled({0, 0, 0, 1})).empty()) << "black";
    EXPECT_FALSE(judge(filled({0.02f, 0.02f, 0.03f, 1})).empty()) << "nearly black";
    EXPECT_FALSE(judge(filled({0.4f, 0.5f, 0.7f, 1})).empty()) << "one colour";
    // Sky over sand with a dark band: passes.
    Picture scene = filled({0.45f, 0.62f, 0.9f, 1});
    paint(scene, 0, 90, 320, 180, {0.8f, 0.68f, 0.45f, 1});
    paint(scene, 0, 120, 320, 130, {0.2f, 0.15f, 0.1f, 1});
    EXPECT_TRUE(judge(scene).empty());

    // A white "text" bar on the bright sky is lost; the same with a dark outline reads.
    Picture text = filled({0.75f, 0.85f, 1, 1});
    paint(text, 100, 50, 200, 56, {1, 1, 1, 1});
    EXPECT_LT(textContrast(text, {1, 1, 1, 1}, 90, 40, 210, 66).ratio, kMinTextContrast);
    paint(text, 98, 48, 202, 58, {0.05f, 0.05f, 0.05f, 1});
    paint(text, 100, 50, 200, 56, {1, 1, 1, 1});
    EXPECT_GT(textContrast(text, {1, 1, 1, 1}, 90, 40, 210, 66).ratio, 10);
    EXPECT_GT(textContrast(text, {1, 1, 1, 1}, 90, 40, 210, 66).glyphPixels, 500);
}

}  // namespace
}  // namespace hunt::test
