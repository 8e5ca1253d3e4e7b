// What the frame loop costs beyond the hooks it calls. Engine::frame runs 10,000 behaviours; a
// hand-written loop calls the same virtual hooks on the same objects, in the same order and with
// as many fixed steps. BM_FrameLoop and BM_HandLoop time each on its own; BM_Interleaved runs
// them frame by frame in turn, so a busy machine slows both alike, and its ratio is the figure
// printed last (budget 1.25). `--benchmark_repetitions=5` makes every figure a median.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/game_types.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

using namespace hunt;

constexpr int kBehaviours = 10000;
constexpr double kFrameSeconds = 0.02;  // one fixed step per frame at the default fixedDeltaTime

// Every per-frame hook does the same tiny work, so what the two loops differ in is the loop.
class BenchBehaviour : public Behaviour {
public:
    static void reflect(Reflect<BenchBehaviour>&) {}

    int64_t calls = 0;

private:
    void fixedUpdate() override { ++calls; }
    void update() override { ++calls; }
    void lateUpdate() override { ++calls; }
};

// The hooks are protected members of Component. A class derived from it may form pointers to
// them; calling through those on a Component* is the same virtual call the world's hook lists make.
struct HookAccess : Behaviour {
    using Hook = void (Component::*)();
    static Hook fixedUpdateHook() { return &HookAccess::fixedUpdate; }
    static Hook updateHook() { return &HookAccess::update; }
    static Hook lateUpdateHook() { return &HookAccess::lateUpdate; }
};

struct FrameWorld {
    FrameWorld() : data("hunt-frame-loop-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path()}) {
        for (int i = 0; i < kBehaviours; ++i) {
            GameObject* o = engine.world().createObject("Behaviour " + std::to_string(i));
            behaviours.push_back(o->addComponent<BenchBehaviour>());
        }
        engine.frame(kFrameSeconds);  // runs their starts: every later frame is a steady one
    }

    int64_t totalCalls() const {
        int64_t n = 0;
        for (Component* c : behaviours) n += static_cast<BenchBehaviour*>(c)->calls;
        return n;
    }

    bench::ScratchDir data;
    Engine engine;
    std::vector<Component*> behaviours;  // creation order, as the world's lists hold them
};

std::unique_ptr<FrameWorld> g_world;

FrameWorld& frameWorld() {
    if (!g_world) {
        registerGameTypes();  // config.json names the game's sections
        registerType<BenchBehaviour>("BenchBehaviour");
        g_world = std::make_unique<FrameWorld>();
    }
    return *g_world;
}

/// One frame of hooks without the engine: the fixed steps the engine's clock would take, then
/// update and lateUpdate, each over every behaviour in creation order.
void handFrame(FrameWorld& w, double& accumulator) {
    const HookAccess::Hook fixedUpdate = HookAccess::fixedUpdateHook();
    const HookAccess::Hook update = HookAccess::updateHook();
    const HookAccess::Hook lateUpdate = HookAccess::lateUpdateHook();
    const Time& t = w.engine.time();
    accumulator += static_cast<float>(std::min(kFrameSeconds, static_cast<double>(t.maximumDeltaTime)) * t.timeScale);
    while (accumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        accumulator -= t.fixedDeltaTime;
        for (Component* c : w.behaviours) (c->*fixedUpdate)();
    }
    for (Component* c : w.behaviours) (c->*update)();
    for (Component* c : w.behaviours) (c->*lateUpdate)();
}

void BM_FrameLoop(benchmark::State& state) {
    FrameWorld& w = frameWorld();
    const int64_t before = w.totalCalls();
    for (auto _ : state) w.engine.frame(kFrameSeconds);
    // Both benchmarks must show the same figure here, or they did not do the same work.
    state.counters["hooks/frame"] = static_cast<double>(w.totalCalls() - before) / static_cast<double>(state.iterations());
}

void BM_HandLoop(benchmark::State& state) {
    FrameWorld& w = frameWorld();
    const int64_t before = w.totalCalls();
    double accumulator = 0;
    for (auto _ : state) handFrame(w, accumulator);
    state.counters["hooks/frame"] = static_cast<double>(w.totalCalls() - before) / static_cast<double>(state.iterations());
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_Interleaved(benchmark::State& state) {
    FrameWorld& w = frameWorld();
    double accumulator = 0;
    double engineSeconds = 0;
    double handSeconds = 0;
    bool engineFirst = true;  // alternated, so neither loop always finds the caches the other left
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool engineTurn = (turn == 0) == engineFirst;
            const double t0 = threadCpuSeconds();
            if (engineTurn) w.engine.frame(kFrameSeconds);
            else handFrame(w, accumulator);
            (engineTurn ? engineSeconds : handSeconds) += threadCpuSeconds() - t0;
        }
        engineFirst = !engineFirst;
    }
    state.counters["frame/hand"] = handSeconds > 0 ? engineSeconds / handSeconds : 0;
}

BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HandLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("frame loop / hand loop, timed apart", "BM_FrameLoop", "BM_HandLoop");
    if (const double r = reporter.counter("BM_Interleaved", "frame/hand"); r > 0)
        hunt::bench::SideBySideReporter::printFigure("frame loop / hand loop", r, 1.25);
    g_world.reset();  // before the engine's singletons go away at exit
    benchmark::Shutdown();
    return 0;
}
