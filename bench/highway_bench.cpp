// What a highway frame costs as the traffic grows: the shipped day highway with its traffic pool
// holding 10, 100 and 1000 cars (the six kinds in turn), the player at full throttle, every frame
// run by the engine (the pools, each car's probe, wheels, lights and triggers, the physics step).
// The figure that matters is frame_us per car against the pool's size: it must not grow, i.e. the
// frame grows no worse than linearly with the traffic. `--benchmark_repetitions=5` gives medians.
#include <time.h>

#include <algorithm>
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

/// The shipped highway with `cars` traffic templates, written beside the benchmark's store. With
/// `spread`, the road gets one lane per four cars (6 m apart, on a ground slab wide enough), so the
/// traffic is as dense at every size and what grows is the number of cars, not their pile-ups.
std::filesystem::path highwayWithTraffic(const std::filesystem::path& dir, int cars, bool spread) {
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
    if (spread) {
        const int lanes = std::max(3, cars / 4);
        std::string markers, refs = "\"trafficCarsSpawnLines\": [";
        for (int i = 0; i < lanes; ++i) {
            const int x = (i - lanes / 2) * 6;
            markers += "{\"name\": \"Bench Lane " + std::to_string(i) + "\", \"position\": [" + std::to_string(x) + ", 0, 0]}, ";
            refs += std::string(i ? ", " : "") + "{\"ref\": \"Bench Lane " + std::to_string(i) + "\", \"component\": \"Transform\"}";
        }
        refs += "]";
        // Only the traffic pool's lanes change; the coins keep the road's.
        const size_t pool = scene.find("\"TrafficPooling\"");
        const size_t lanesAt = scene.find("\"trafficCarsSpawnLines\": [", pool);
        scene.replace(lanesAt, scene.find(']', lanesAt) + 1 - lanesAt, refs);
        markers += "{\"name\": \"Bench Ground\", \"position\": [0, -0.6, 5000], \"components\": "
                   "[{\"type\": \"BoxCollider\", \"size\": [" + std::to_string(lanes * 6 + 40) + ", 1, 12000]}]}, ";
        const size_t objects = scene.find('[', scene.find("\"objects\"")) + 1;
        scene.insert(objects, markers);
    }
    const auto file = dir / ("highway_" + std::to_string(cars) + (spread ? "_spread" : "") + ".json");
    std::ofstream(file) << scene;
    return file;
}

void highwayFrame(benchmark::State& state, bool spread) {
    const int cars = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::ScratchDir data("hunt-highway-bench");
        registerGameTypes();
        Engine engine(EngineOptions{HUNT_CONTENT_DIR, data.path()});
        engine.loadSceneFile(highwayWithTraffic(data.path(), cars, spread));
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

/// The shipped three lanes: beyond a hundred cars the pool cannot place them apart, so the frame
/// also pays for the pile-ups (contacts, triggers parting them) that density brings.
void BM_HighwayFrame(benchmark::State& state) { highwayFrame(state, false); }
/// One lane per four cars: the cost of the traffic itself, which must grow no worse than linearly.
void BM_HighwayFrameSpread(benchmark::State& state) { highwayFrame(state, true); }

BENCHMARK(BM_HighwayFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HighwayFrameSpread)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
