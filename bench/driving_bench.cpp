// What a driving frame costs with the whole fleet on the road: all eleven vehicles of the
// catalogue on flat ground, every one at full throttle through the player's controls, each
// frame run by the engine (controllers, wheels, sounds, lights, trails, the chase camera, the
// physics step). Beside it, RawWheelFleet does the same Bullet work by hand: eleven two-box
// bodies on four suspension rays each, stepped once per frame. The figure is the ratio of the
// two; `--benchmark_repetitions=5` makes it a median.
#include <time.h>

#include <vector>

#include <benchmark/benchmark.h>

#include "core/game_types.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/raw_wheel_fleet.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"
#include "scratch_dir.h"
#include "side_by_side.h"
#include "vehicles/VehicleList.h"

namespace {

using namespace hunt;

constexpr float kDt = 0.02f;
constexpr int kFrames = 150;  // 3 s of driving from a standing start

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// The catalogue side by side on a ground slab, throttle held down.
struct DrivingFleet {
    DrivingFleet() : data("hunt-driving-bench"), engine(EngineOptions{HUNT_CONTENT_DIR, data.path()}) {
        GameObject* ground = engine.world().createObject("Ground");
        ground->transform().localPosition = {0, -0.5f, 0};
        ground->addComponent<BoxCollider>()->size = {2000, 1, 2000};
        for (int i = 0; i < VehicleList::kCount; ++i) {
            GameObject* templ = engine.resources().loadTemplate(VehicleList::resourceName(i));
            engine.instantiate(*templ, Vec3(static_cast<float>(i - VehicleList::kCount / 2) * 12.0f, 0.1f, 0), Quat(1, 0, 0, 0));
        }
        engine.frame(kDt);  // every start runs outside the timing
        engine.input().setAxis("Vertical", 1);
    }
    void frame() { engine.frame(kDt); }

    bench::ScratchDir data;
    Engine engine;
};

void BM_DrivingFrame(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        DrivingFleet fleet;
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < kFrames; ++i) fleet.frame();
        seconds += threadCpuSeconds() - t0;
    }
    state.counters["frame_us"] = seconds / static_cast<double>(state.iterations() * kFrames) * 1e6;
}

void BM_RawFleet(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        RawWheelFleet raw(VehicleList::kCount, 1500);
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < kFrames; ++i) raw.step(kDt, 2500);
        seconds += threadCpuSeconds() - t0;
        benchmark::DoNotOptimize(raw.meanTravel());
    }
    state.counters["step_us"] = seconds / static_cast<double>(state.iterations() * kFrames) * 1e6;
}

BENCHMARK(BM_RawFleet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DrivingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    hunt::registerGameTypes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Per frame and per step, so the set-up of each iteration (loading the catalogue) stays out.
    const double frame = reporter.counter("BM_DrivingFrame", "frame_us"), step = reporter.counter("BM_RawFleet", "step_us");
    if (frame > 0 && step > 0)
        hunt::bench::SideBySideReporter::printFigure("driving frame with 11 vehicles / the same Bullet work by hand", frame / step);
    benchmark::Shutdown();
    return 0;
}
