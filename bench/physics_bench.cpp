// What the physics service costs beyond Bullet itself. The same pile of 3008 boxes (47 × 8 × 8,
// 1 kg each, on a static floor, 5 solver iterations) is stepped once through the service
// (PhysicsWorld::fixedStep: pose push, step, write-back, contact pass) and once in a plain Bullet
// world (RawBoxPile). Each benchmark iteration builds both piles afresh and steps them while they
// fall and settle, before any box sleeps. BM_Interleaved alternates the two step by step and
// prints the service / Bullet ratio (budget 1.10); the "height gap" counter shows both piles moved
// alike. BM_InterleavedSettled does the same once the pile sleeps. `--benchmark_repetitions=5` makes the figures medians.
#include <time.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/game_types.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/bullet_reference.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

using namespace hunt;

constexpr int kX = 47, kY = 8, kZ = 8;
constexpr int kSolverIterations = 5;
constexpr int kSteps = 60;  // 1.2 s of falling and settling
constexpr int kSettleSteps = 400;  // 8 s: every box has come to rest and sleeps
constexpr float kDt = 0.02f;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// The pile as scene objects in the service, laid out exactly as RawBoxPile lays out its own.
struct ServicePile {
    ServicePile() : data("hunt-physics-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path()}) {
        GameObject* floor = engine.world().createObject("Floor");
        floor->transform().localPosition = {0, -0.5f, 0};
        floor->addComponent<BoxCollider>()->size = {200, 1, 200};
        for (int y = 0; y < kY; ++y)
            for (int z = 0; z < kZ; ++z)
                for (int x = 0; x < kX; ++x) {
                    GameObject* o = engine.world().createObject("Box");
                    o->transform().localPosition = {(x - kX / 2) * 1.05f, 0.5f + y * 1.05f, (z - kZ / 2) * 1.05f};
                    o->addComponent<BoxCollider>();
                    auto* rb = o->addComponent<Rigidbody>();
                    rb->angularDrag = 0;  // the plain world has no damping either
                    boxes.push_back(o);
                }
        engine.physics().setSolverIterations(kSolverIterations);
        engine.physics().syncTransforms();  // the bodies enter the simulation outside the timing
    }
    void step() { engine.physics().fixedStep(kDt); }
    double heightSum() const {
        double s = 0;
        for (GameObject* o : boxes) s += o->transform().position().y;
        return s;
    }

    bench::ScratchDir data;
    Engine engine;
    std::vector<GameObject*> boxes;
};

void BM_RawBullet(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        RawBoxPile raw(kX, kY, kZ, kSolverIterations);
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < kSteps; ++i) raw.step(kDt);
        seconds += threadCpuSeconds() - t0;
    }
    state.counters["step_us"] = seconds / static_cast<double>(state.iterations() * kSteps) * 1e6;
}

void BM_Service(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        ServicePile pile;
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < kSteps; ++i) pile.step();
        seconds += threadCpuSeconds() - t0;
    }
    state.counters["step_us"] = seconds / static_cast<double>(state.iterations() * kSteps) * 1e6;
}

/// kSteps steps of both piles, each step's order alternated so neither always finds the caches
/// the other left; adds each side's thread CPU time.
void stepInterleaved(ServicePile& pile, RawBoxPile& raw, double& serviceSeconds, double& rawSeconds) {
    for (int i = 0; i < kSteps; ++i) {
        const bool serviceFirst = i % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool serviceTurn = (turn == 0) == serviceFirst;
            const double t0 = threadCpuSeconds();
            if (serviceTurn) pile.step();
            else raw.step(kDt);
            (serviceTurn ? serviceSeconds : rawSeconds) += threadCpuSeconds() - t0;
        }
    }
}

void BM_Interleaved(benchmark::State& state) {
    double serviceSeconds = 0, rawSeconds = 0, gap = 0;
    for (auto _ : state) {
        ServicePile pile;
        RawBoxPile raw(kX, kY, kZ, kSolverIterations);
        stepInterleaved(pile, raw, serviceSeconds, rawSeconds);
        gap = std::max(gap, std::fabs(pile.heightSum() - raw.heightSum()));
    }
    state.counters["service/bullet"] = rawSeconds > 0 ? serviceSeconds / rawSeconds : 0;
    state.counters["height gap m"] = gap;
}

/// The same comparison once the pile has come to rest and its boxes sleep: what a level's props
/// cost most of the time. The service's per-step walk over its bodies is all that is left to pay.
void BM_InterleavedSettled(benchmark::State& state) {
    double serviceSeconds = 0, rawSeconds = 0, gap = 0;
    for (auto _ : state) {
        ServicePile pile;
        RawBoxPile raw(kX, kY, kZ, kSolverIterations);
        for (int i = 0; i < kSettleSteps; ++i) {
            pile.step();
            raw.step(kDt);
        }
        stepInterleaved(pile, raw, serviceSeconds, rawSeconds);
        gap = std::max(gap, std::fabs(pile.heightSum() - raw.heightSum()));
    }
    state.counters["service/bullet"] = rawSeconds > 0 ? serviceSeconds / rawSeconds : 0;
    state.counters["step_us"] = serviceSeconds / static_cast<double>(state.iterations() * kSteps) * 1e6;
    state.counters["height gap m"] = gap;
}

BENCHMARK(BM_RawBullet)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Service)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Interleaved)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InterleavedSettled)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    hunt::registerGameTypes();  // config.json names the game's sections
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("physics service / plain Bullet, timed apart", "BM_Service", "BM_RawBullet");
    if (const double r = reporter.counter("BM_Interleaved", "service/bullet"); r > 0)
        hunt::bench::SideBySideReporter::printFigure("physics service / plain Bullet, 3008 boxes", r, 1.10);
    if (const double r = reporter.counter("BM_InterleavedSettled", "service/bullet"); r > 0)
        hunt::bench::SideBySideReporter::printFigure("physics service / plain Bullet, 3008 boxes at rest", r, 1.10);
    benchmark::Shutdown();
    return 0;
}
