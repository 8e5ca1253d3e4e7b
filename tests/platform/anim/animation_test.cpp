// Clip playback through the public surface: clips loaded as content assets from a fixture folder,
// played on objects built in code, and checked by the parts they move and the hooks they call.
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/engine_harness.h"
#include "platform/runtime/resources.h"

namespace hunt {
namespace {

using coretest::TempDir;

constexpr double kDt = 0.02;

/// Receives clip events.
class EventProbe : public Behaviour {
public:
    static void reflect(Reflect<EventProbe>& r) { r.op("Note", &EventProbe::Note); }
    std::vector<float> notes;
    void Note(float v) { notes.push_back(v); }
};

/// Asks for a clip change from its own update on one chosen frame and records, in lateUpdate,
/// where the watched part stands. Added after the animated component, so a clip sampled in the
/// update phase would already have been sampled by the time the change is asked.
class Director : public Behaviour {
public:
    static void reflect(Reflect<Director>&) {}
    std::function<void()> ask;
    int askAt = -1;  // frameCount of the frame that asks
    Transform* watched = nullptr;
    Vec3 latePosition{-1, -1, -1};

private:
    void update() override {
        if (core().time().frameCount == askAt && ask) ask();
    }
    void lateUpdate() override {
        if (watched) latePosition = watched->localPosition;
    }
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerType<EventProbe>("TstEventProbe");
        registerType<Director>("TstDirector");
        engine = std::make_unique<Engine>(EngineOptions{std::filesystem::path(HUNT_TEST_DIR) / "platform/anim/fixtures/content", data.path()});
    }
    AnimationClip* clip(const std::string& name) { return engine->resources().load<AnimationClip>("animations/" + name); }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) engine->frame(kDt);
    }
    /// An object with a "Body" child and an Animation holding the named clips.
    Animation* animated(std::initializer_list<const char*> clips) {
        GameObject* o = engine->world().createObject("Deer");
        body = engine->world().createObject("Body", &o->transform());
        probe = o->addComponent<EventProbe>();
        auto* a = o->addComponent<Animation>();
        a->playAutomatically = false;
        for (const char* c : clips) a->addClip(clip(c));
        return a;
    }

    TempDir data{"anim"};
    std::unique_ptr<Engine> engine;
    GameObject* body = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(AnimTest, PlayingAClipAgainDoesNotRewindIt) {
    Animation* a = animated({"walk", "run"});
    ASSERT_TRUE(a->play("walk"));
    seconds(0.3);
    EXPECT_NEAR(a->state("walk")->time, 0.3f, 1e-3f);
    EXPECT_NEAR(body->transform().localPosition.y, 0.3f, 1e-3f);
    a->play("walk");
    a->crossFade("walk", 0.5f);
    seconds(0.1);
    EXPECT_NEAR(a->state("walk")->time, 0.4f, 1e-3f);
    EXPECT_FALSE(a->play("trot"));
    EXPECT_EQ(engine->log().count("Deer: Animation has no clip trot"), 1);
}

TEST_F(AnimTest, CrossFadeBlendsOverItsFadeTimeThenStopsTheOldClip) {
    Animation* a = animated({"walk", "run"});
    a->play("walk");
    seconds(0.2);
    a->crossFade("run", 0.5f);
    seconds(0.26);  // half way
    EXPECT_NEAR(a->state("walk")->weight, 0.5f, 0.05f);
    EXPECT_NEAR(a->state("run")->weight, 0.5f, 0.05f);
    EXPECT_NEAR(body->transform().localPosition.x, 1.0f, 0.1f);  // half of run's x = 2
    EXPECT_TRUE(a->isPlaying("walk"));
    seconds(0.3);
    EXPECT_FALSE(a->isPlaying("walk"));
    EXPECT_TRUE(a->isPlaying("run"));
    EXPECT_NEAR(body->transform().localPosition.x, 2.0f, 1e-3f);
    EXPECT_NEAR(a->state("walk")->time, 0, 1e-6f);  // a stopped clip rewinds
    a->stop();
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimTest, ACrossFadeAskedEveryFrameStillAnswersWhatChangedBetweenAsks) {
    // A wandering animal asks for its clip every frame; each ask still sees what happened since.
    Animation* a = animated({"walk", "run", "wave"});
    auto askEachFrame = [&](const char* name, double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kDt)); i < n; ++i) {
            a->crossFade(name, 0.2f);
            engine->frame(kDt);
        }
    };
    askEachFrame("walk", 0.4);
    AnimationState* run = a->state("run");
    run->enabled = true;  // switched on by hand: the next ask fades it out
    run->weight = 1;
    askEachFrame("walk", 0.4);
    EXPECT_FALSE(a->isPlaying("run"));
    EXPECT_TRUE(a->isPlaying("walk"));
    askEachFrame("wave", 1.3);  // plays once, for a second: asked again after its end, it starts over
    EXPECT_TRUE(a->isPlaying("wave"));
    EXPECT_FALSE(a->isPlaying("walk"));
}

TEST_F(AnimTest, ACrossFadeAskedDuringUpdateStartsInThatFramesPose) {
    Animation* a = animated({"walk", "run"});
    a->play("walk");
    seconds(0.1);
    auto* d = a->gameObject().addComponent<Director>();
    d->watched = &body->transform();
    d->askAt = engine->time().frameCount + 2;
    d->ask = [a] { a->crossFade("run", 0.2f); };
    engine->frame(kDt);
    EXPECT_FLOAT_EQ(a->state("run")->weight, 0);
    engine->frame(kDt);  // the frame that asks
    EXPECT_NEAR(a->state("run")->weight, kDt / 0.2, 1e-3);
    EXPECT_NEAR(body->transform().localPosition.x, 2 * kDt / 0.2, 1e-3);  // run holds x = 2, walk x = 0
    EXPECT_EQ(d->latePosition, body->transform().localPosition) << "lateUpdate sees the sampled pose";
}

TEST_F(AnimTest, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        const char* clip;
        double after;       // s played
        bool stillPlaying;
        float time;         // state time afterwards
    };
    const Case cases[] = {
        {"wave", 1.2, false, 0},      // Once (the clip's default): stops and rewinds
        {"walk", 1.3, true, 0.3f},    // Loop
        {"hold", 2.0, true, 2.0f},    // ClampForever holds its last frame
        {"swing", 1.5, true, 1.5f},   // PingPong runs back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Animation* a = animated({c.clip});
        a->play(c.clip);
        seconds(c.after);
        EXPECT_EQ(a->isPlaying(c.clip), c.stillPlaying);
        EXPECT_NEAR(a->state(c.clip)->time, c.time, 1e-3f);
        engine->destroy(&a->gameObject());
        engine->frame(kDt);
    }
    Animation* held = animated({"hold"});
    held->play("hold");
    seconds(3);
    EXPECT_NEAR(body->transform().localScale.x, 3, 1e-4f);
    Animation* swing = animated({"swing"});
    swing->play("swing");
    seconds(1.5);
    EXPECT_NEAR(body->transform().localPosition.z, 2, 0.05f);  // half way back
    Animation* wave = animated({"wave"});
    wave->play("wave");
    seconds(1.2);
    EXPECT_NEAR(wave->transform().localEulerAngles().y, 90, 0.1f);  // the last frame stays shown
}

TEST_F(AnimTest, EventsFireOncePerPassWithTheirArgument) {
    Animation* a = animated({"walk", "wave"});
    a->play("walk");
    seconds(2.6);  // passes 0.5, 1.5 and 2.5
    EXPECT_EQ(probe->notes, (std::vector<float>{7, 7, 7}));
    probe->notes.clear();
    a->play("wave");
    seconds(1.5);
    EXPECT_EQ(probe->notes, (std::vector<float>{1.5f}));  // the event at the very end fires too
}

// Far from the view a pose is written every third frame, each object in its turn; the clip's time
// and events keep every frame's pace, near objects move every frame, and a clip that ends far away
// still shows its last frame.
TEST_F(AnimTest, FarFromTheViewPosesAreWrittenLessOftenButTimeAndEventsKeepPace) {
    GameObject* view = engine->world().createObject("Main Camera");
    view->setTag("MainCamera");
    Animation* near = animated({"walk"});
    Transform& nearBody = body->transform();
    EventProbe* nearProbe = probe;
    near->transform().localPosition = {10, 0, 0};
    Animation* far = animated({"walk", "wave"});
    Transform& farBody = body->transform();
    far->transform().localPosition = {0, 0, 200};
    near->play("walk");
    far->play("walk");
    int nearMoves = 0, farMoves = 0;
    const int frames = 60;
    for (int i = 0; i < frames; ++i) {
        const float nearWas = nearBody.localPosition.y, farWas = farBody.localPosition.y;
        engine->frame(kDt);
        nearMoves += nearBody.localPosition.y != nearWas;
        farMoves += farBody.localPosition.y != farWas;
    }
    EXPECT_EQ(nearMoves, frames);
    EXPECT_EQ(farMoves, frames / AnimationSystem::kFarPoseFrames);
    EXPECT_NEAR(far->state("walk")->time, near->state("walk")->time, 1e-5f);
    EXPECT_EQ(probe->notes, nearProbe->notes);
    EXPECT_EQ(probe->notes.size(), 1u);  // the event at 0.5 s of the 1.2 s walked

    far->play("wave");
    far->stop("walk");
    seconds(1.2);
    EXPECT_FALSE(far->isPlaying("wave"));
    EXPECT_NEAR(far->transform().localEulerAngles().y, 90, 0.1f) << "the last frame shows";
}

TEST_F(AnimTest, SpeedAndLayerChangeHowAClipPlays) {
    Animation* a = animated({"walk", "run"});
    a->state("walk")->speed = 2;
    a->play("walk");
    seconds(0.2);
    EXPECT_NEAR(a->state("walk")->time, 0.4f, 1e-3f);
    a->state("run")->layer = 1;
    a->play("run");  // a clip on another layer leaves this one playing
    seconds(0.1);
    EXPECT_TRUE(a->isPlaying("walk"));
    EXPECT_NEAR(body->transform().localPosition.x, 2, 1e-3f);  // the upper layer wins the property
    EXPECT_NEAR(body->transform().localPosition.y, 0, 1e-3f);
}

TEST_F(AnimTest, RotationsOnEveryAxisAndBeyondATurnComeOutAsTheirEulerAngles) {
    Animation* a = animated({"tumble"});
    a->play("tumble");
    for (int i = 1; i <= 9; ++i) {
        seconds(0.1);
        const float t = a->state("tumble")->time;
        const Vec3 angles = Vec3(-30, 400, 15) + (Vec3(60, -200, 725) - Vec3(-30, 400, 15)) * t;
        EXPECT_LT(quatAngle(body->transform().localRotation, eulerToQuat(angles)), 0.01f) << "at " << t << " s";
    }
}

TEST_F(AnimTest, ATimeBeyondFloatRangeShowsTheClipsStartAndIsReportedOnce) {
    // A looping clip at a speed that overflows the clock, and one stepped by a non-number.
    for (const float speed : {std::numeric_limits<float>::infinity(), std::nanf("")}) {  // 1e39 read as a float
        engine->log().clear();
        Animation* a = animated({"walk"});
        a->state("walk")->speed = speed;
        a->play("walk");
        seconds(0.1);
        const Vec3 p = body->transform().localPosition;
        EXPECT_EQ(p, Vec3(0, 0, 0)) << "speed " << speed;
        EXPECT_EQ(engine->log().count("reached a time that is not a number"), 1) << "speed " << speed;
        engine->destroy(&a->gameObject());
        seconds(0.02);
    }
}

TEST_F(AnimTest, BrokenClipsAreContentErrorsNamingThePlace) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    const Case cases[] = {
        {R"({"type": "AnimationClip", "length": 0})", "/length"},
        {R"({"type": "AnimationClip", "wrapMode": "Sometimes"})", "/wrapMode"},
        {R"({"type": "AnimationClip", "curves": [{"property": "localPosition", "keys": [[1, 0, 0, 0], [0, 1, 1, 1]]}]})", "/curves/0/keys/1/0"},
        {R"({"type": "AnimationClip", "events": [{"time": 0.5}]})", "/events/0/op"},
        {R"({"type": "AnimationClip", "speed": 2})", "/speed"},
    };
    TempDir content("anim-broken");
    std::filesystem::create_directories(content.path() / "assets/animations");
    { std::ofstream(content.path() / "build.json") << R"({"scenes": ["Empty"]})"; }
    Engine e(EngineOptions{content.path(), data.path()});
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string name = "bad" + std::to_string(i);
        { std::ofstream(content.path() / "assets/animations" / (name + ".json")) << cases[i].json; }
        try {
            e.resources().loadAsset(AssetType::AnimationClip, "animations/" + name);
            ADD_FAILURE() << cases[i].json << " loaded";
        } catch (const ContentError& err) {
            EXPECT_NE(std::string(err.what()).find(std::string(": ") + cases[i].pointer + ":"), std::string::npos) << err.what();
        }
    }
}

class AnimatorTest : public AnimTest {
protected:
    Animator* door() {
        GameObject* o = engine->world().createObject("Door");
        body = engine->world().createObject("Body", &o->transform());
        auto* a = o->addComponent<Animator>();
        a->states = {clip("hold"), clip("walk"), clip("wave")};
        a->bools = {"Open"};
        a->triggers = {"Slam"};
        a->transitions = {"hold -> walk if Open fade 0", "walk -> hold if !Open", "any -> wave if Slam fade 0",
                          "wave -> hold at end fade 0"};
        EXPECT_EQ(a->validateTransitions(), "");
        return a;
    }
};

TEST_F(AnimatorTest, ParametersDriveTheTransitions) {
    Animator* a = door();
    seconds(0.1);
    EXPECT_EQ(a->currentState(), "hold");  // the first state is the entry
    a->setBool("Open", true);
    seconds(0.1);
    EXPECT_EQ(a->currentState(), "walk");
    EXPECT_TRUE(a->getBool("Open"));
    a->setTrigger("Slam");
    seconds(0.1);
    EXPECT_EQ(a->currentState(), "wave");
    seconds(0.5);
    EXPECT_EQ(a->currentState(), "wave");  // the trigger was spent: no second entry
    seconds(0.6);
    EXPECT_EQ(a->currentState(), "walk");  // wave ran through to hold, and Open sent it on
    a->setBool("Open", false);
    seconds(0.1);
    EXPECT_EQ(a->currentState(), "hold");
}

TEST_F(AnimatorTest, AParameterSetDuringUpdateSwitchesTheStateInThatFrame) {
    Animator* a = door();
    seconds(0.1);
    auto* d = a->gameObject().addComponent<Director>();
    d->askAt = engine->time().frameCount + 1;
    d->ask = [a] { a->setBool("Open", true); };
    engine->frame(kDt);
    EXPECT_EQ(a->currentState(), "walk");
    EXPECT_NEAR(body->transform().localPosition.y, kDt, 1e-4);  // walk's first step already shows
}

TEST_F(AnimatorTest, TransitionsNamingUnknownThingsAreContentErrors) {
    try {
        engine->resources().loadTemplate("Door");
        ADD_FAILURE() << "a transition on a misspelt parameter loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Opne is neither a bool nor a trigger parameter"), std::string::npos) << e.what();
    }
    Animator* a = door();
    a->transitions = {"hold -> nowhere if Open"};
    EXPECT_NE(a->validateTransitions().find("no state nowhere"), std::string::npos);
    a->transitions = {"hold walk"};
    EXPECT_NE(a->validateTransitions().find("expected \"from -> to"), std::string::npos);
}

}  // namespace
}  // namespace hunt
