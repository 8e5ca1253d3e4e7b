// What the navigation service's agents cost beyond DetourCrowd itself. On one navmesh (a 200 m
// ground with a field of obstacles), 200 NavMeshAgents walk from the same starts to the same goals
// as 200 agents of a plain dtCrowd with the same settings (RawCrowd). One update is
// Navigation::updateAgents (transform sync, crowd update, write-back and turning) against
// dtCrowd::update. BM_Interleaved alternates the two and prints the service / crowd ratio
// (budget 1.10). `--benchmark_repetitions=5` makes the figures medians.
#include <time.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/game_types.h"
#include "platform/math/random.h"
#include "platform/nav/crowd_reference.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

using namespace hunt;

constexpr int kAgents = 200;
constexpr float kDt = 0.02f;
constexpr int kWarmUp = 20;   // updates before timing: the plain crowd plans its paths in its first ones
constexpr int kUpdates = 100;  // timed, while every agent is still on its way
constexpr float kRadius = 0.5f, kHeight = 2, kSpeed = 3.5f, kAcceleration = 8;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// The navmesh, the service's agents and a plain crowd with the same starts and goals.
struct Crowds {
    Crowds() : data("hunt-nav-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path()}) {
        GameObject* ground = engine.world().createObject("Ground");
        ground->transform().localScale = {20, 1, 20};
        ground->addComponent<PlaneCollider>();
        ground->addComponent<NavMeshStatic>();
        Random rnd(7);
        for (int i = 0; i < 40; ++i) {
            GameObject* rock = engine.world().createObject("Rock");
            rock->transform().localPosition = {rnd.range(-80.0f, 80.0f), 0.5f, rnd.range(-80.0f, 80.0f)};
            rock->transform().localScale = {rnd.range(1.0f, 4.0f), 1, rnd.range(1.0f, 4.0f)};
            rock->addComponent<BoxCollider>();
            rock->addComponent<NavMeshStatic>()->walkable = false;
        }
        engine.navigation().build();
        std::vector<Vec3> starts, goals;
        for (int i = 0; i < kAgents; ++i) {
            // Starts on a ring, goals across it: long paths that cross in the middle.
            const float a = 6.2831853f * static_cast<float>(i) / kAgents;
            starts.push_back({90 * std::cos(a), 0, 90 * std::sin(a)});
            goals.push_back({-90 * std::cos(a + 0.3f), 0, -90 * std::sin(a + 0.3f)});
        }
        for (int i = 0; i < kAgents; ++i) {
            GameObject* o = engine.world().createObject("Agent " + std::to_string(i));
            o->transform().localPosition = starts[i];
            auto* a = o->addComponent<NavMeshAgent>();
            a->radius = kRadius;
            a->height = kHeight;
            a->speed = kSpeed;
            a->acceleration = kAcceleration;
            a->setDestination(goals[i]);
            agents.push_back(a);
        }
        raw = std::make_unique<RawCrowd>(engine.navigation(), starts, goals, kRadius, kHeight, kSpeed, kAcceleration);
        for (int i = 0; i < kWarmUp; ++i) {
            engine.navigation().updateAgents(kDt);
            raw->update(kDt);
        }
    }
    void service() { engine.navigation().updateAgents(kDt); }
    /// Mean distance between each service agent and its plain twin, m: small when both did the same work.
    double drift() const {
        double d = 0;
        for (int i = 0; i < kAgents; ++i) d += distance(agents[i]->transform().position(), raw->position(i));
        return d / kAgents;
    }

    bench::ScratchDir data;
    Engine engine;
    std::vector<NavMeshAgent*> agents;
    std::unique_ptr<RawCrowd> raw;
};

void BM_RawCrowd(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        Crowds c;
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < kUpdates; ++i) c.raw->update(kDt);
        seconds += threadCpuSeconds() - t0;
    }
    state.counters["update_us"] = seconds / static_cast<double>(state.iterations() * kUpdates) * 1e6;
}

void BM_ServiceAgents(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        Crowds c;
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < kUpdates; ++i) c.service();
        seconds += threadCpuSeconds() - t0;
    }
    state.counters["update_us"] = seconds / static_cast<double>(state.iterations() * kUpdates) * 1e6;
}

void BM_Interleaved(benchmark::State& state) {
    double serviceSeconds = 0, rawSeconds = 0, drift = 0;
    for (auto _ : state) {
        Crowds c;
        for (int i = 0; i < kUpdates; ++i) {
            const bool serviceFirst = i % 2 == 0;
            for (int turn = 0; turn < 2; ++turn) {
                const bool serviceTurn = (turn == 0) == serviceFirst;
                const double t0 = threadCpuSeconds();
                if (serviceTurn) c.service();
                else c.raw->update(kDt);
                (serviceTurn ? serviceSeconds : rawSeconds) += threadCpuSeconds() - t0;
            }
        }
        drift = std::max(drift, c.drift());
    }
    state.counters["service/crowd"] = rawSeconds > 0 ? serviceSeconds / rawSeconds : 0;
    state.counters["twin gap m"] = drift;
}

BENCHMARK(BM_RawCrowd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ServiceAgents)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    hunt::registerGameTypes();  // config.json names the game's sections
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("agents / plain DetourCrowd, timed apart", "BM_ServiceAgents", "BM_RawCrowd");
    if (const double r = reporter.counter("BM_Interleaved", "service/crowd"); r > 0)
        hunt::bench::SideBySideReporter::printFigure("agents / plain DetourCrowd, 200 agents", r, 1.10);
    benchmark::Shutdown();
    return 0;
}
