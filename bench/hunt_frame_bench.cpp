// A hunt frame with many animals: the shipped deer and dinosaur templates (three deer to each
// dinosaur) wandering between twenty waypoints on a 400 m navmesh, with the level controller,
// the wallet, the walking player and its weapon, and the creature health bar, all through
// Engine::frame. The player stands far from the herd so every animal wanders (no chase, no
// game over). BM_HuntFrame/200 is the figure of a busy level; the ratio of 800 to 200 animals
// is printed after (4 would be linear).
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/game_types.h"
#include "platform/math/random.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

using namespace hunt;

constexpr double kFrameSeconds = 0.02;
constexpr int kWarmUpFrames = 100;

/// A hunting scene with `animals` creatures, written as content the loader reads. The herd's
/// ground grows with it, so every size is as crowded as the other: the figure is the engine's
/// scaling, not that of animals packed closer.
std::string huntScene(int animals) {
    const float spread = 150 * std::sqrt(static_cast<float>(animals) / 200);  // m, radius of the herd
    const float ground = 2 * (spread + 80);
    std::string objs;
    auto add = [&](const std::string& o) { objs += (objs.empty() ? "" : ",\n") + o; };
    add(R"({"name": "AdsManager", "components": [{"type": "AdsManager"}]})");
    add(R"({"name": "Wallet", "components": [{"type": "currency"}]})");
    add(fmt::format(R"({{"name": "Ground", "scale": [{0:.1f}, 1, {0:.1f}], "components": [{{"type": "PlaneCollider"}}, {{"type": "NavMeshStatic"}}]}})",
                    ground / 10));
    for (int i = 0; i < 20; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 20;
        add(fmt::format(R"({{"name": "Waypoint{}", "position": [{:.1f}, 0, {:.1f}]}})", i + 1, 0.8f * spread * std::cos(a),
                        0.8f * spread * std::sin(a)));
    }
    const float away = -(spread + 70);  // the player, beyond the herd's reach
    add(R"({"name": "Player", "tag": "Player", "position": [0, 1, )" + fmt::format("{:.1f}", away) + R"(], "components": [
        {"type": "FPSPlayer"}, {"type": "CapsuleCollider", "radius": 0.4, "height": 2},
        {"type": "Rigidbody", "isKinematic": true}, {"type": "FPSWalker", "view": {"ref": "Main Camera"}}]})");
    add(R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.7, )" + fmt::format("{:.1f}", away) + R"(], "components": [{"type": "Camera"}],
        "children": [{"name": "Weapon", "components": [{"type": "FPSWeapon"}]}]})");
    add(R"({"name": "Bar", "components": [{"type": "Image", "imageType": "Filled"}]})");
    add(R"({"name": "Probe", "components": [{"type": "CharacterDamage"}, {"type": "lookAtdino", "health": {"ref": "Bar", "component": "Image"}}]})");
    std::string herd;
    Random rnd(11);
    for (int i = 0; i < animals; ++i) {
        const float a = rnd.range(0.0f, 6.2831853f), r = std::sqrt(rnd.value()) * spread;
        herd += fmt::format(R"({}{{"template": "animals/{}", "name": "Animal {}", "position": [{:.1f}, 0, {:.1f}]}})", i ? ",\n" : "",
                            i % 4 == 3 ? "Dinosaur" : "Deer", i, r * std::cos(a), r * std::sin(a));
    }
    add(R"({"name": "Level1", "children": [)" + herd + "]}");
    add(R"({"name": "GameManager", "components": [{"type": "GameMaster", "TimeLeft": 100000,
        "PlayerHealth": {"ref": "Player", "component": "FPSPlayer"}, "enemyLevels": [{"ref": "Level1"}]}]})");
    return "{\"objects\": [\n" + objs + "\n]}\n";
}

struct Hunt {
    explicit Hunt(int animals) : data("hunt-frame-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path() / "data", 5}) {
        const auto file = data.path() / "herd.json";
        std::ofstream(file) << huntScene(animals);
        engine.loadSceneFile(file);
        for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrameSeconds);
    }
    bench::ScratchDir data;
    Engine engine;
};

void BM_HuntFrame(benchmark::State& state) {
    Hunt hunt(static_cast<int>(state.range(0)));
    for (auto _ : state) hunt.engine.frame(kFrameSeconds);
    state.counters["creatures"] = hunt.engine.countWithTag("Flesh");
}

BENCHMARK(BM_HuntFrame)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    hunt::registerGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const double s = reporter.seconds("BM_HuntFrame/200"); s > 0)
        hunt::bench::SideBySideReporter::printFigure("hunt frame, 200 animals (us)", s * 1e6);
    reporter.printRatio("hunt frame, 800 / 200 animals (linear = 4)", "BM_HuntFrame/800", "BM_HuntFrame/200");
    benchmark::Shutdown();
    return 0;
}
