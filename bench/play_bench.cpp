// Frame time of `hunt play` on each hunting scene at 1280×720: the whole step (events, the engine's
// frame, the scene and UI drawn, sound handed over, the picture shown), waited on until the GL
// driver has finished it, at quality 0, 3 and 5. The flat Desert the hunts had before their
// terrain (a plane, three rocks) runs in the same process as the reference. The GL renderer is
// printed with the figures: here it is usually Mesa's software rasteriser.
// Beside the wall time per frame (`ms`) stands the process's CPU time per frame (`cpu_ms`, all
// threads): on a shared machine the first swings with the load, the second much less.
//
//   ./build/play_bench            (offscreen when there is no display)
//   goals: each hunt at quality 3 within 2× of the flat Desert at quality 5; quality 0 under 16.7 ms
#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "core/game_types.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/window/game_window.h"
#include "platform/window/pass_profiler.h"
#include "platform/window/render_stats.h"
#include "platform/window/scene_renderer.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

const char* const kScenes[] = {"Desert", "Jungle", "Mountain", "FlatDesert"};

// What each pass cost, per frame, in frames drawn after the timed ones (the queries wait on the GL,
// so they stay out of the timing): main-thread ms, and thousands of vertices and fragments shaded.
std::map<std::string, std::array<hunt::PassCost, hunt::kRenderPasses>> g_passes;
bool g_countsShaders = false;

std::array<hunt::PassCost, hunt::kRenderPasses> profilePasses(hunt::GameWindow& window, int frames) {
    hunt::PassProfiler& p = window.passes();
    p.setEnabled(true);
    g_countsShaders = p.countsShaders();
    std::array<hunt::PassCost, hunt::kRenderPasses> sum{};
    for (int f = 0; f < frames; ++f) {
        window.step(1.0 / 60);
        glFinish();
        for (int i = 0; i < hunt::kRenderPasses; ++i) {
            const hunt::PassCost& c = p.costs()[static_cast<size_t>(i)];
            sum[static_cast<size_t>(i)].ms += c.ms / frames;
            sum[static_cast<size_t>(i)].vertices += c.vertices / static_cast<uint64_t>(frames);
            sum[static_cast<size_t>(i)].fragments += c.fragments / static_cast<uint64_t>(frames);
            sum[static_cast<size_t>(i)].spans = c.spans;
        }
    }
    p.setEnabled(false);
    return sum;
}

std::unique_ptr<hunt::GameWindow> openScene(const std::filesystem::path& dataDir, const std::string& scene) {
    hunt::WindowOptions o;
    o.contentDir = HUNT_CONTENT_DIR;
    o.dataDir = dataDir;
    o.scene = scene == "FlatDesert" ? "Boot" : scene;
    o.audio = true;
    std::string error;
    auto w = hunt::GameWindow::open(o, error);
    if (!w) {
        std::fprintf(stderr, "play_bench: %s\n", error.c_str());
        return w;
    }
    if (scene == "FlatDesert") {
        w->engine().store().setString("mode", "modernDay");
        w->engine().loadSceneFile(std::filesystem::path(HUNT_BENCH_DIR) / "scenes/flat_desert.json");
    }
    return w;
}

void BM_HuntFrame(benchmark::State& state) {
    const std::string scene = kScenes[state.range(0)];
    hunt::bench::ScratchDir data("hunt-play-bench");
    auto window = openScene(data.path(), scene);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    window->engine().renderSettings().qualityLevel = static_cast<int>(state.range(1));
    // Past the instructions overlay, into play, and warmed up.
    window->step(1.0 / 60);
    window->postMouseMove({640, 600});
    window->postMouseButton({640, 600}, true);
    window->step(1.0 / 60);
    window->postMouseButton({640, 600}, false);
    for (int i = 0; i < 30; ++i) window->step(1.0 / 60);
    glFinish();
    // CPU time of the whole process, the rasteriser's threads included: on a busy machine the wall
    // time mostly tells how long those threads waited for a core, this tells the work.
    auto processCpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    };
    const double cpuStart = processCpuMs();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window->step(1.0 / 60);
        glFinish();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.counters["ms"] = ms / static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / static_cast<double>(state.iterations());
    state.counters["triangles"] = window->stats().triangles;
    state.counters["draws"] = window->stats().drawCalls;
    const auto passes = profilePasses(*window, 10);
    double frags = 0, verts = 0;
    for (const hunt::PassCost& c : passes) {
        frags += static_cast<double>(c.fragments);
        verts += static_cast<double>(c.vertices);
    }
    state.counters["kfrags"] = frags / 1e3;
    state.counters["kverts"] = verts / 1e3;
    g_passes[scene + " q" + std::to_string(state.range(1))] = passes;
    state.SetLabel(scene);
}
BENCHMARK(BM_HuntFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {5, 3, 0}})
    ->ArgNames({"scene", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    hunt::registerGameTypes();
    std::string renderer = "unknown";
    {
        hunt::bench::ScratchDir data("hunt-play-probe");
        if (auto w = openScene(data.path(), "Desert")) renderer = w->glRenderer();
    }
    benchmark::AddCustomContext("gl_renderer", renderer);
    benchmark::Initialize(&argc, argv);
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("GL renderer: %s\n", renderer.c_str());
    std::printf("Per pass and frame: ms until drawn / thousands of vertices shaded / thousands of fragments shaded%s\n",
                g_countsShaders ? "" : " (the driver counts no shader runs)");
    std::printf("%-14s", "");
    for (int i = 0; i < hunt::kRenderPasses; ++i) std::printf(" %18s", hunt::renderPassName(static_cast<hunt::RenderPass>(i)));
    std::printf("\n");
    for (const auto& [name, passes] : g_passes) {
        std::printf("%-14s", name.c_str());
        for (const hunt::PassCost& c : passes)
            std::printf(" %5.2f/%5.0f/%6.0f", c.ms, static_cast<double>(c.vertices) / 1e3, static_cast<double>(c.fragments) / 1e3);
        std::printf("\n");
    }
    // Wall time per frame: the software rasteriser draws on threads of its own.
    auto ms = [&](int scene, int quality) {
        return reporter.counter("BM_HuntFrame/scene:" + std::to_string(scene) + "/quality:" + std::to_string(quality), "ms");
    };
    const double flat5 = ms(3, 5);
    for (int s = 0; s < 3; ++s) {
        const std::string name = kScenes[s];
        if (ms(s, 3) > 0 && flat5 > 0)
            hunt::bench::SideBySideReporter::printFigure((name + " quality 3 / flat Desert quality 5").c_str(), ms(s, 3) / flat5, 2.0);
        if (ms(s, 0) > 0)
            hunt::bench::SideBySideReporter::printFigure((name + " quality 0, ms per frame").c_str(), ms(s, 0), 16.7);
    }
    benchmark::Shutdown();
    return 0;
}
