// hunt: play (window), run (headless), check (content).
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/runner.h"
#include "core/game_types.h"
#include "platform/window/window.h"

namespace {
// A content folder without build.json is passed over, and the fallback is a relative path, so it
// depends on the working directory.
std::filesystem::path defaultContentDir() {
    // Beside the binary's source tree (a build), else ./content.
    const std::filesystem::path built = HUNT_DEFAULT_CONTENT;
    // With an error_code, a path that cannot be read counts as missing instead of throwing out of
    // main.
    std::error_code ec;
    if (std::filesystem::exists(built / "build.json", ec)) return built;
    return "content";
}
}  // namespace

// Parses the command line, then dispatches: play and check return from their own branches, and
// what falls through is run, because exactly one subcommand is required. Bad values found here
// exit with 2 before an engine is built.
int main(int argc, char** argv) {
    CLI::App app{"Hunt: a 3D hunting game"};
    app.require_subcommand(1);
    // Options write into these variables by reference, so a default set here stands unless the
    // option is given. play and run can share them because one command line names a single
    // subcommand.
    std::string content = defaultContentDir().string();
    std::string dataDir = hunt::defaultDataDir().string();

    hunt::RunOptions run;
    std::string scene, sceneFile, script;
    int64_t frames = -1;
    double seconds = -1;
    uint64_t seed = 0;

    CLI::App* play = app.add_subcommand("play", "open the game window");
    play->add_option("--content", content, "content folder");
    play->add_option("--data-dir", dataDir, "where progress is stored");
    play->add_option("--scene", scene, "scene to start in (default: build index 0)");
    play->add_option("--seed", seed, "random seed");
    bool fullscreen = false;
    std::string screenshot;
    play->add_flag("--fullscreen", fullscreen, "start full screen");
    play->add_option("--screenshot", screenshot, "write the last frame to this PNG and exit");
    play->add_option("--frames", frames, "frames to render before exiting");
    bool playVerbose = false;
    play->add_flag("--verbose", playVerbose, "print every log line, not only warnings, errors and the narrative");

    CLI::App* runCmd = app.add_subcommand("run", "run headless: the same game with no window");
    runCmd->add_option("--content", content, "content folder");
    runCmd->add_option("--data-dir", dataDir, "where progress is stored");
    auto* sceneOpt = runCmd->add_option("--scene", scene, "scene to load by name");
    runCmd->add_option("--scene-file", sceneFile, "scene file to load")->excludes(sceneOpt);
    auto* framesOpt = runCmd->add_option("--frames", frames, "frames to run");
    runCmd->add_option("--seconds", seconds, "seconds of real time to run")->excludes(framesOpt);
    runCmd->add_option("--dt", run.dt, "real seconds per frame (more than 0, at most 1)");
    runCmd->add_option("--seed", seed, "random seed");
    runCmd->add_option("--script", script, "scenario file to play");
    runCmd->add_flag("--trace", run.trace, "print every line as JSON");
    runCmd->add_flag("--verbose", run.verbose, "print every log line, not only warnings, errors and the narrative");

    CLI::App* check = app.add_subcommand("check", "load and validate all content");
    check->add_option("--content", content, "content folder");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help or the error. It gives 0 for --help, and every other result
        // becomes 2, the code for bad input.
        return app.exit(e) == 0 ? 0 : 2;
    }

    if (*play) {
        // The window path registers the types here; runHeadless and checkContentCommand do it
        // themselves.
        hunt::registerGameTypes();
        hunt::WindowOptions w;
        w.contentDir = content;
        w.dataDir = dataDir;
        if (!scene.empty()) w.scene = scene;
        w.seed = seed;
        w.fullscreen = fullscreen;
        w.verbose = playVerbose;
        if (!screenshot.empty()) w.screenshot = screenshot;
        // count tells a typed value from the default: `--frames -1` reaches the range check and is
        // refused, where a comparison with the default -1 would take it for no option.
        if (play->count("--frames")) {
            // Only the frame count matters here, 0 to 100,000,000; the 0.02 is a valid step that
            // lets the dt check pass.
            if (const std::string bad = hunt::checkRunLength(frames, {}, 0.02); !bad.empty()) {
                std::fprintf(stderr, "%s\n", bad.c_str());
                return 2;
            }
            w.frames = frames;
        }
        return hunt::runWindow(w);
    }
    if (*check) return hunt::checkContentCommand(content, std::filesystem::temp_directory_path() / "hunt-check");

    run.contentDir = content;
    run.dataDir = dataDir;
    run.seed = seed;
    if (!scene.empty()) run.scene = scene;
    if (!sceneFile.empty()) run.sceneFile = sceneFile;
    if (!script.empty()) run.script = script;
    if (runCmd->count("--frames")) run.frames = frames;
    if (runCmd->count("--seconds")) run.seconds = seconds;
    // dt is checked even when no length is given, because runHeadless divides by it to work out
    // its default length.
    if (const std::string bad = hunt::checkRunLength(run.frames, run.seconds, run.dt); !bad.empty()) {
        std::fprintf(stderr, "%s\n", bad.c_str());
        return 2;
    }
    return hunt::runHeadless(run);
}
