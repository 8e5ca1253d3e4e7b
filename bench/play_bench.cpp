// Frame time of `hunt play` on the Desert hunt at 1280×720: the whole step (events, the engine's
// frame, the scene and UI drawn, sound handed over, the picture shown), waited on until the GL
// driver has finished it. Measured at the best and the lowest quality level side by side. The GL
// renderer is printed with the figures: here it is usually Mesa's software rasteriser, so the
// figure is for the record, not a budget.
//
//   ./build/play_bench            (offscreen when there is no display)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "core/game_types.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/window/game_window.h"
#include "scratch_dir.h"
#include "side_by_side.h"

namespace {

std::unique_ptr<hunt::GameWindow> openDesert(const std::filesystem::path& dataDir) {
    hunt::WindowOptions o;
    o.contentDir = HUNT_CONTENT_DIR;
    o.dataDir = dataDir;
    o.scene = "Desert";
    o.audio = true;
    std::string error;
    auto w = hunt::GameWindow::open(o, error);
    if (!w) std::fprintf(stderr, "play_bench: %s\n", error.c_str());
    return w;
}

void BM_DesertFrame(benchmark::State& state) {
    hunt::bench::ScratchDir data("hunt-play-bench");
    auto window = openDesert(data.path());
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    window->engine().renderSettings().qualityLevel = static_cast<int>(state.range(0));
    // Past the instructions overlay, into play, and warmed up.
    window->postMouseMove({640, 600});
    window->postMouseButton({640, 600}, true);
    window->step(1.0 / 60);
    window->postMouseButton({640, 600}, false);
    for (int i = 0; i < 30; ++i) window->step(1.0 / 60);
    glFinish();
    for (auto _ : state) {
        window->step(1.0 / 60);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DesertFrame)->Arg(5)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    hunt::registerGameTypes();
    std::string renderer = "unknown";
    {
        hunt::bench::ScratchDir data("hunt-play-probe");
        if (auto w = openDesert(data.path())) renderer = w->glRenderer();
    }
    benchmark::AddCustomContext("gl_renderer", renderer);
    benchmark::Initialize(&argc, argv);
    hunt::bench::SideBySideReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("GL renderer: %s\n", renderer.c_str());
    reporter.printRatio("Desert frame, quality 5 / quality 0", "BM_DesertFrame/5", "BM_DesertFrame/0");
    benchmark::Shutdown();
    return 0;
}
