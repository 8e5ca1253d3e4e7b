// How scene loading scales: generated scenes of N and 2N objects, each object with a mesh, a
// behaviour with a few settings and a ref to another object, loaded through the same path a scene
// change takes (loadSceneFile + applyPendingLoad). The budget is load(2N) / load(N) <= 2.2.
// Each timed load starts from an empty world; taking the previous scene down is timed apart, as
// BM_Unload, so a cost that grows in one shows up on its own. BM_LoadInterleaved loads N and 2N
// in turn, so a busy machine slows both alike; its ratio is the figure printed as the budget's.
#include <time.h>

#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "core/game_types.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

using namespace hunt;

constexpr int kN = 1000;

// What a loaded object typically carries: plain settings and a ref resolved at load.
class LoadBenchBehaviour : public Behaviour {
public:
    static void reflect(Reflect<LoadBenchBehaviour>& r) {
        r.field("speed", &LoadBenchBehaviour::speed);
        r.field("count", &LoadBenchBehaviour::count);
        r.field("label", &LoadBenchBehaviour::label);
        r.field("target", &LoadBenchBehaviour::target);
    }

    float speed = 1;
    int count = 0;
    std::string label;
    Ref<GameObject> target;

private:
    void awake() override { ++count; }
};

/// A flat scene of `n` root objects; object i refers to object i-1 (the first to the last).
void writeScene(const std::filesystem::path& file, int n) {
    std::ofstream out(file);
    out << "{\n  \"objects\": [\n";
    for (int i = 0; i < n; ++i) {
        const int target = i == 0 ? n - 1 : i - 1;
        out << fmt::format(
            "    {{\"name\": \"Object {}\", \"tag\": \"{}\", \"position\": [{}, 0.5, {}], \"components\": [\n"
            "      {{\"type\": \"MeshRenderer\", \"mesh\": \"Sphere\", \"material\": \"materials/rock\"}},\n"
            "      {{\"type\": \"LoadBenchBehaviour\", \"speed\": {}, \"count\": {}, \"label\": \"object {}\","
            " \"target\": {{\"ref\": \"Object {}\"}}}}\n"
            "    ]}}{}\n",
            i, i % 2 ? "Flesh" : "Untagged", i % 100, i / 100, 0.5 + i % 7, i, i, target, i + 1 < n ? "," : "");
    }
    out << "  ]\n}\n";
}

struct LoadWorld {
    LoadWorld() : data("hunt-scene-load-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path()}) {
        empty = data.path() / "Empty.json";
        std::ofstream(empty) << "{\"objects\": []}\n";
        for (int n : {kN, 2 * kN}) writeScene(sceneFile(n), n);
    }

    std::filesystem::path sceneFile(int n) const { return data.path() / fmt::format("Generated{}.json", n); }

    void load(const std::filesystem::path& file) {
        engine.loadSceneFile(file);
        engine.applyPendingLoad();
    }

    bench::ScratchDir data;
    Engine engine;
    std::filesystem::path empty;
};

std::unique_ptr<LoadWorld> g_world;

LoadWorld& loadWorld() {
    if (!g_world) {
        registerGameTypes();  // config.json names the game's sections
        registerType<LoadBenchBehaviour>("LoadBenchBehaviour");
        g_world = std::make_unique<LoadWorld>();
    }
    return *g_world;
}

void BM_Load(benchmark::State& state) {
    LoadWorld& w = loadWorld();
    const int n = static_cast<int>(state.range(0));
    const std::filesystem::path file = w.sceneFile(n);
    w.load(file);  // warms the asset cache and the file cache: every timed load finds them ready
    for (auto _ : state) {
        state.PauseTiming();
        w.load(w.empty);
        state.ResumeTiming();
        w.load(file);
    }
    if (static_cast<int>(w.engine.world().objectCount()) != n) state.SkipWithError("the scene did not load in full");
    w.load(w.empty);
    state.counters["objects"] = n;
}

void BM_Unload(benchmark::State& state) {
    LoadWorld& w = loadWorld();
    const int n = static_cast<int>(state.range(0));
    const std::filesystem::path file = w.sceneFile(n);
    for (auto _ : state) {
        state.PauseTiming();
        w.load(file);
        state.ResumeTiming();
        w.load(w.empty);
    }
    state.counters["objects"] = n;
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_LoadInterleaved(benchmark::State& state) {
    LoadWorld& w = loadWorld();
    const std::filesystem::path small = w.sceneFile(kN);
    const std::filesystem::path large = w.sceneFile(2 * kN);
    double smallSeconds = 0;
    double largeSeconds = 0;
    for (auto _ : state) {
        for (const bool isLarge : {false, true}) {
            w.load(w.empty);
            const double t0 = threadCpuSeconds();
            w.load(isLarge ? large : small);
            (isLarge ? largeSeconds : smallSeconds) += threadCpuSeconds() - t0;
        }
    }
    w.load(w.empty);
    state.counters["2N/N"] = smallSeconds > 0 ? largeSeconds / smallSeconds : 0;
}

BENCHMARK(BM_Load)->Arg(kN)->Arg(2 * kN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadInterleaved)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unload)->Arg(kN)->Arg(2 * kN)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::string n = std::to_string(kN), n2 = std::to_string(2 * kN);
    reporter.printRatio("load 2N / load N, timed apart", "BM_Load/" + n2, "BM_Load/" + n);
    reporter.printRatio("unload 2N / unload N", "BM_Unload/" + n2, "BM_Unload/" + n);
    if (const double r = reporter.counter("BM_LoadInterleaved", "2N/N"); r > 0)
        hunt::bench::SideBySideReporter::printFigure("load 2N / load N", r, 2.2);
    g_world.reset();  // before the engine's singletons go away at exit
    benchmark::Shutdown();
    return 0;
}
