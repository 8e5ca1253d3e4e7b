// What a highway frame costs as the traffic grows: the shipped day highway with its traffic pool
// holding 10, 100 and 1000 cars (the six kinds in turn), the player at full throttle, every frame
// run by the engine (the pools, each car's probe, wheels, lights and triggers, the physics step).
// The figure that matters is frame_us per car against the pool's size: it must not grow, i.e. the
// frame grows no worse than linearly with the traffic. `--benchmark_repetitions=5` gives medians.
#include <time.h>

#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "core/game_types.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "scratch_dir.h"

namespace {

using namespace hunt;

constexpr double kDt = 0.02;
constexpr int kWarmUp = 100;  // the pool spreads its cars out and every start has run
constexpr int kFrames = 100;

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

/// The shipped highway with `cars` traffic templates, written beside the benchmark's store.
std::filesystem::path highwayWithTraffic(const std::filesystem::path& dir, int cars) {
    std::ifstream in(std::filesystem::path(HUNT_CONTENT_DIR) / "scenes" / "Town_Highway.json");
    std::stringstream buf;
    buf << in.rdbuf();
    std::string scene = buf.str();
    static const char* kinds[] = {"Car", "Taxi", "Van", "Pickup", "Truck", "Bus"};
    std::string list = "\"trafficCars\": [";
    for (int i = 0; i < cars; ++i)
        list += std::string(i ? ", " : "") + "{\"template\": \"highway/traffic/" + kinds[i % 6] + "\"}";
    list += "]";
    const size_t at = scene.find("\"trafficCars\": [");
    const size_t end = scene.find(']', at);
    scene.replace(at, end + 1 - at, list);
    const auto file = dir / ("highway_" + std::to_string(cars) + ".json");
    std::ofstream(file) << scene;
    return file;
}

void BM_HighwayFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::ScratchDir data("hunt-highway-bench");
        registerGameTypes();
        Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path()});
        engine.loadSceneFile(highwayWithTraffic(data.path(), cars));
        engine.input().setAxis("Vertical", 1);
        for (int i = 0; i < kWarmUp; ++i) engine.frame(kDt);
        state.ResumeTiming();
        const double t0 = threadCpuSeconds();
        for (int i = 0; i < kFrames; ++i) engine.frame(kDt);
        seconds += threadCpuSeconds() - t0;
    }
    const double frameUs = seconds / static_cast<double>(state.iterations() * kFrames) * 1e6;
    state.counters["frame_us"] = frameUs;
    state.counters["us_per_car"] = frameUs / cars;
}

BENCHMARK(BM_HighwayFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
