// A hunt frame with many animals: the shipped deer and dinosaur templates (three deer to each
// dinosaur) wandering between twenty waypoints on a 400 m navmesh, with the level controller,
// the wallet, the walking player and its weapon, and the creature health bar, all through
// Engine::frame. The player stands far from the herd so every animal wanders (no chase, no
// game over). BM_HuntFrame/200 is the figure of a busy level; the ratio of 800 to 200 animals
// is printed after (4 would be linear). BM_BesideRawWork runs the 200-animal hunt in turns with
// the same crowd and Bullet work done by hand (budget 1.3); BM_Scaling runs the 200 and the 800
// herds in turns over the same frames (budget 4.4).
#include <time.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/game_types.h"
#include "platform/math/random.h"
#include "platform/nav/crowd_reference.h"
#include "platform/physics/herd_reference.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

using namespace hunt;

constexpr double kFrameSeconds = 0.02;
constexpr int kWarmUpFrames = 100;

/// Where a herd of `animals` stands and walks: its ground grows with it, so every size is as
/// crowded as the other and the figure is the engine's scaling, not that of animals packed closer.
struct HerdLayout {
    explicit HerdLayout(int animals) : spread(150 * std::sqrt(static_cast<float>(animals) / 200)), ground(2 * (spread + 80)) {
        for (int i = 0; i < 20; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 20;
            waypoints.push_back({0.8f * spread * std::cos(a), 0, 0.8f * spread * std::sin(a)});
        }
        Random rnd(11);
        for (int i = 0; i < animals; ++i) {
            const float a = rnd.range(0.0f, 6.2831853f), r = std::sqrt(rnd.value()) * spread;
            const Vec3 p(std::round(r * std::cos(a) * 10) / 10, 0, std::round(r * std::sin(a) * 10) / 10);
            (i % 4 == 3 ? dinosaurs : deer).push_back(p);
            order.push_back(i % 4 == 3);
        }
    }
    float spread;  // m, radius of the herd
    float ground;  // m, side of the ground
    std::vector<Vec3> waypoints, deer, dinosaurs;
    std::vector<bool> order;  // per animal in scene order: a dinosaur
};

/// A hunting scene with the herd of `layout`, written as content the loader reads.
std::string huntScene(const HerdLayout& layout) {
    const float spread = layout.spread, ground = layout.ground;
    std::string objs;
    auto add = [&](const std::string& o) { objs += (objs.empty() ? "" : ",\n") + o; };
    add(R"({"name": "AdsManager", "components": [{"type": "AdsManager"}]})");
    add(R"({"name": "Wallet", "components": [{"type": "currency"}]})");
    add(fmt::format(R"({{"name": "Ground", "scale": [{0:.1f}, 1, {0:.1f}], "components": [{{"type": "PlaneCollider"}}, {{"type": "NavMeshStatic"}}]}})",
                    ground / 10));
    for (int i = 0; i < 20; ++i)
        add(fmt::format(R"({{"name": "Waypoint{}", "position": [{:.1f}, 0, {:.1f}]}})", i + 1, layout.waypoints[i].x, layout.waypoints[i].z));
    const float away = -(spread + 70);  // the player, beyond the herd's reach
    add(R"({"name": "Player", "tag": "Player", "position": [0, 1, )" + fmt::format("{:.1f}", away) + R"(], "components": [
        {"type": "FPSPlayer"}, {"type": "CapsuleCollider", "radius": 0.4, "height": 2},
        {"type": "Rigidbody", "isKinematic": true}, {"type": "FPSWalker", "view": {"ref": "Main Camera"}}]})");
    add(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.7, )" + fmt::format("{:.1f}", away) + R"(], "components": [{"type": "Camera"}, {"type": "AudioListener"}],
        "children": [{"name": "Weapon", "components": [{"type": "FPSWeapon"}]}]})");
    add(R"({"name": "Bar", "components": [{"type": "Image", "imageType": "Filled"}]})");
    add(R"({"name": "Probe", "components": [{"type": "CharacterDamage"}, {"type": "lookAtdino", "health": {"ref": "Bar", "component": "Image"}}]})");
    std::string herd;
    size_t d = 0, k = 0;
    for (size_t i = 0; i < layout.order.size(); ++i) {
        const Vec3 p = layout.order[i] ? layout.dinosaurs[k++] : layout.deer[d++];
        herd += fmt::format(R"({}{{"template": "animals/{}", "name": "Animal {}", "position": [{:.1f}, 0, {:.1f}]}})", i ? ",\n" : "",
                            layout.order[i] ? "Dinosaur" : "Deer", i, p.x, p.z);
    }
    add(R"({"name": "Level1", "children": [)" + herd + "]}");
    add(R"({"name": "GameManager", "components": [{"type": "GameMaster", "TimeLeft": 100000,
        "PlayerHealth": {"ref": "Player", "component": "FPSPlayer"}, "enemyLevels": [{"ref": "Level1"}]}]})");
    return "{\"objects\": [\n" + objs + "\n]}\n";
}

struct Hunt {
    explicit Hunt(int animals)
        : layout(animals), data("hunt-frame-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path() / "data", 5}) {
        const auto file = data.path() / "herd.json";
        std::ofstream(file) << huntScene(layout);
        engine.loadSceneFile(file);
        for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrameSeconds);
    }
    HerdLayout layout;
    bench::ScratchDir data;
    Engine engine;
};

/// The same herd's work done directly on DetourCrowd and Bullet: a crowd per animal width on the
/// hunt's own navmeshes (the agents as the service sets up those far from the view, walking to
/// the waypoints at the animals' wandering pace), and a kinematic body per animal posed from its
/// agent and stepped once a frame. No behaviours, no clips, no engine around it.
struct RawHunt {
    explicit RawHunt(Hunt& hunt)
        : deer(hunt.engine.navigation(), hunt.layout.deer, goals(hunt.layout.deer.size(), hunt.layout), 0.6f, 1.8f, 4.5f, 8, false),
          dinosaurs(hunt.engine.navigation(), hunt.layout.dinosaurs, goals(hunt.layout.dinosaurs.size(), hunt.layout), 1.2f, 3.5f, 3,
                    8, false),
          herd(deer.agentCount() + dinosaurs.agentCount()) {
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    static std::vector<Vec3> goals(size_t n, const HerdLayout& layout) {
        std::vector<Vec3> g;
        for (size_t i = 0; i < n; ++i) g.push_back(layout.waypoints[(i * 7) % layout.waypoints.size()]);
        return g;
    }
    void frame() {
        const float dt = static_cast<float>(kFrameSeconds);
        deer.update(dt);
        dinosaurs.update(dt);
        int body = 0;
        for (RawCrowd* c : {&deer, &dinosaurs})
            for (int i = 0; i < c->agentCount(); ++i) {
                const Vec3 v = c->velocity(i);
                herd.pose(body++, c->position(i), std::atan2(v.x, v.z) * kRadToDeg);
            }
        herd.step(dt);
    }
    RawCrowd deer, dinosaurs;
    RawKinematicHerd herd;
};

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// Two runs advanced in turns, frame by frame, each timed on its own: neither always finds the
/// caches the other left. Returns the first's CPU seconds over the second's.
template <class A, class B>
double alternate(A&& a, B&& b, int frames) {
    double sa = 0, sb = 0;
    for (int i = 0; i < frames; ++i)
        for (int turn = 0; turn < 2; ++turn) {
            const bool first = (turn == 0) == (i % 2 == 0);
            const double t0 = threadCpuSeconds();
            if (first) a();
            else b();
            (first ? sa : sb) += threadCpuSeconds() - t0;
        }
    return sb > 0 ? sa / sb : 0;
}

constexpr int kSideBySideFrames = 300;

void BM_BesideRawWork(benchmark::State& state) {
    Hunt hunt(200);
    RawHunt raw(hunt);
    double ratio = 0;
    for (auto _ : state) ratio = alternate([&] { hunt.engine.frame(kFrameSeconds); }, [&] { raw.frame(); }, kSideBySideFrames);
    state.counters["engine/raw"] = ratio;
}

void BM_Scaling(benchmark::State& state) {
    Hunt small(200), big(800);
    double ratio = 0;
    for (auto _ : state)
        ratio = alternate([&] { big.engine.frame(kFrameSeconds); }, [&] { small.engine.frame(kFrameSeconds); }, kSideBySideFrames);
    state.counters["800/200"] = ratio;
}

void BM_HuntFrame(benchmark::State& state) {
    Hunt hunt(static_cast<int>(state.range(0)));
    for (auto _ : state) hunt.engine.frame(kFrameSeconds);
    state.counters["creatures"] = hunt.engine.countWithTag("Flesh");
}

BENCHMARK(BM_HuntFrame)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BesideRawWork)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Scaling)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    hunt::registerGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double s = reporter.seconds("BM_HuntFrame/200"); s > 0)
        hunt::bench::SideBySideReporter::printFigure("hunt frame, 200 animals (us)", s * 1e6);
    reporter.printRatio("hunt frame, 800 / 200 animals, timed apart (linear = 4)", "BM_HuntFrame/800", "BM_HuntFrame/200");
    if (const double r = reporter.counter("BM_BesideRawWork", "engine/raw"); r > 0)
        hunt::bench::SideBySideReporter::printFigure("hunt frame, 200 animals / the same crowd and Bullet work by hand", r, 1.3);
    if (const double r = reporter.counter("BM_Scaling", "800/200"); r > 0)
        hunt::bench::SideBySideReporter::printFigure("hunt frame, 800 / 200 animals, interleaved", r, 4.4);
    benchmark::Shutdown();
    return 0;
}
