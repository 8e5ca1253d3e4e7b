/*
 * Runs the game without a window and validates content, turning each outcome into a process exit
 * code. A run builds an engine, connects its log to the console, loads the first scene, plays the
 * script if there is one, then steps any extra frames through the same ScenarioPlayer. The store
 * is saved last, so a failed save can still change the exit code. The content check uses the same
 * engine on a temporary data folder.
 */
#include "app/runner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/scenario.h"
#include "core/RunAccount.h"
#include "core/game_types.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

// A variable that is set but empty counts as unset. With neither, the data goes to .hunt-data
// under the working directory.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hunt";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/hunt";
    return std::filesystem::path(".hunt-data");
}

namespace {

// The console shows what the person at it acts on: warnings, errors and the run's narrative. The
// rest goes to hunt.log, and to the console too with --verbose or --trace.
void printEntry(const LogEntry& e, bool trace, bool verbose) {
    // trace wins over verbose: it prints every entry as JSON, and an Info entry is the one that
    // carries no "level" key.
    if (!trace && !verbose && e.level == LogLevel::Info) return;
    if (trace) {
        nlohmann::json j{{"frame", e.frame}, {"t", e.time}, {"log", std::string(e.text)}};
        if (e.level == LogLevel::Warning) j["level"] = "warning";
        if (e.level == LogLevel::Error) j["level"] = "error";
        if (e.level == LogLevel::Narrative) j["level"] = "narrative";
        std::printf("%s\n", j.dump().c_str());
    } else {
        std::printf("%.*s\n", static_cast<int>(e.text.size()), e.text.data());
    }
    std::fflush(stdout);
}

}  // namespace

// dt is tested first because the seconds test divides by it. At 0.02 s per frame, 3,000,000
// seconds would be 150,000,000 frames, over the limit of 100,000,000, so it is refused.
std::string checkRunLength(std::optional<int64_t> frames, std::optional<double> seconds, double dt) {
    if (!std::isfinite(dt) || dt <= 0 || dt > kMaxDt)
        return fmt::format("--dt {}: expected seconds per frame, more than 0 and at most {}", dt, kMaxDt);
    if (frames && (*frames < 0 || *frames > kMaxFrames))
        return fmt::format("--frames {}: expected 0 to {} frames", *frames, kMaxFrames);
    if (seconds) {
        if (!std::isfinite(*seconds) || *seconds < 0)
            return fmt::format("--seconds {}: expected a finite number of seconds, 0 or more", *seconds);
        if (*seconds / dt > static_cast<double>(kMaxFrames))
            return fmt::format("--seconds {}: more than {} frames of {} s", *seconds, kMaxFrames, dt);
    }
    return {};
}

int runHeadless(const RunOptions& o) {
    registerGameTypes();
    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(EngineOptions{o.contentDir, o.dataDir, o.seed, false});
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    const bool trace = o.trace;
    const bool verbose = o.verbose;
    // The engine logged while starting (the store's complaints among them): those lines come first.
    for (const LogEntry& e : engine->log().entries()) printEntry(e, trace, verbose);
    // The sink keeps copies of the flags: on an early return the locals are destroyed before the
    // engine, which may still log.
    engine->log().setSink([trace, verbose](const LogEntry& e) { printEntry(e, trace, verbose); });

    if (o.scene) {
        if (engine->scenes().buildIndexOf(*o.scene) < 0) {
            std::fprintf(stderr, "--scene %s: not a scene of the build list\n", o.scene->c_str());
            return 2;
        }
        engine->loadScene(*o.scene);
    } else if (o.sceneFile) {
        engine->loadSceneFile(*o.sceneFile);
    } else if (!o.script) {
        // With a script and no scene option nothing is loaded here; the script has to load its
        // own.
        engine->loadScene(0);
    }
    // A broken first scene is bad input: report it before any frame runs.
    try {
        engine->applyPendingLoad();
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    int rc = 0;
    ScenarioPlayer player(*engine, o.script.value_or(""), o.dt, o.trace);
    try {
        if (o.script) {
            player.load();
            rc = player.play();
        }
        // A failed expect skips the extra frames. After a script they run only if a length was
        // given; without a script or a length the run lasts 10 seconds, 500 frames at 0.02.
        if (rc == 0) {
            int64_t frames = 0;
            if (o.frames) frames = *o.frames;
            else if (o.seconds) frames = static_cast<int64_t>(std::llround(*o.seconds / o.dt));
            else if (!o.script) frames = static_cast<int64_t>(std::llround(10.0 / o.dt));
            player.runFrames(frames);
        }
    } catch (const ScenarioError& e) {
        std::fprintf(stderr, "%s\n", e.message.c_str());
        return 2;
    }
    // The account's last line: what the whole run came to.
    engine->log().narrate("Summary: " + RunAccount::summary() + fmt::format(", wallet {}", engine->store().getInt("coins")));
    // A run whose progress did not reach the disk must not look like a success.
    SettingsStore& store = engine->store();
    store.save();
    if (store.unsaved()) {
        std::fprintf(stderr, "%s: progress of this run could not be saved (%s)\n", store.path().c_str(),
                     store.notice().c_str());
        return 2;
    }
    // player was built on this engine, so it must not be used after this.
    engine.reset();
    return rc;
}

int checkContentCommand(const std::filesystem::path& contentDir, const std::filesystem::path& dataDirBase) {
    registerGameTypes();
    // A scratch data dir: checking content never touches the player's progress.
    std::string pattern = (dataDirBase.string() + "-XXXXXX");
    // mkdtemp creates the folder and writes its name over the X's in pattern. If it fails, the
    // base path itself is used.
    const char* dir = mkdtemp(pattern.data());
    const std::filesystem::path dataDir = dir ? std::filesystem::path(dir) : dataDirBase;
    int rc = 0;
    try {
        // The engine lives inside the try block, so it is gone before its data folder is removed
        // below.
        Engine engine(EngineOptions{contentDir, dataDir, 0, false});
        const auto errors = checkContent(engine);
        for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        if (errors.empty())
            std::printf("content ok: %zu scenes\n", engine.scenes().buildList().size());
        rc = errors.empty() ? 0 : 2;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 2;
    }
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return rc;
}

}  // namespace hunt
