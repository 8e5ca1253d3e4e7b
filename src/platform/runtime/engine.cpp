#include "platform/runtime/engine.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_config.h"
#include "platform/ads/advert_presenter.h"
#include "platform/ads/mediation_ad_service.h"
#include "platform/ads/network_ad_service.h"
#include "platform/ads/video_ad_service.h"
#include "platform/ads/social_ad_service.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/nav/navigation.h"
#include "platform/object/reflect.h"
#include "platform/packages/localization/localization.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_types.h"
#include "platform/runtime/config.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/engine_types.h"
#include "platform/runtime/resources.h"
#include "platform/store/settings_store.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_focus.h"

extern char** environ;

namespace hunt {

namespace {
Engine* g_current = nullptr;
}  // namespace

Engine* Engine::current() { return g_current; }

Engine::Engine(EngineOptions options) : EngineCore(std::move(options)) {
    registerEngineTypes();
    m_previous = g_current;
    g_current = this;
    m_config = Config::load(m_options.contentDir / "config.json");
    m_asyncLoadSeconds = m_config->getNumber("/asyncLoadSeconds", 0.5);
    m_scenes.setBuildList(SceneManager::readBuildList(m_options.contentDir / "build.json"));
    // Before the store, so that its complaints reach the file too.
    if (!m_options.dataDir.empty()) m_log.openFile(m_options.dataDir / "hunt.log");
    m_store = std::make_unique<SettingsStore>(m_options.dataDir, m_log);
    m_scheduler = std::make_unique<Scheduler>(m_time, m_log);
    m_world = std::make_unique<World>(*this, *m_scheduler);
    m_resources = std::make_unique<Resources>(*this, m_options.contentDir);
    m_input = std::make_unique<Input>();

    // The subsystems, registered in the order their frame hooks run.
    m_render = std::make_unique<RenderSettings>();
    registerService(*m_render);
    m_screen = std::make_unique<Screen>();
    registerService(*m_screen);
    m_audio = std::make_unique<AudioSystem>(*this);
    registerService(*m_audio);
    m_physics = std::make_unique<PhysicsWorld>(*this);
    registerService(*m_physics);
    m_navigation = std::make_unique<Navigation>(*this);
    registerService(*m_navigation);
    m_animation = std::make_unique<AnimationSystem>(*this);
    registerService(*m_animation);
    m_localization = std::make_unique<localization::Localization>(*this);
    registerService(*m_localization);
    m_focus = std::make_unique<UiFocus>(*this);
    registerService(*m_focus);
    // A new engine is a new start of the app: the ad SDKs start uninitialised. Their state is
    // process-wide, like a real SDK's; the engine lends them its log and delivers their events.
    videoAds().reset();
    networkAds().reset();
    mediationAds().reset();
    socialAds().reset();
    houseAdverts().reset();
    videoAds().attach(&m_log);
    networkAds().attach(&m_log);
    mediationAds().attach(&m_log);
    socialAds().attach(&m_log);
    registerService(videoAds());
    registerService(networkAds());
    registerService(mediationAds());
    registerService(socialAds());
    std::string error;
    if (!configureAdsFromJson(m_config->getJson("/ads"), error))
        throw ContentError(fmt::format("{}: /ads{}", (m_options.contentDir / "config.json").string(), error));
}

Engine::~Engine() {
    m_world->clear();
    m_scheduler->clear();
    m_store->save();
    videoAds().attach(nullptr);
    networkAds().attach(nullptr);
    mediationAds().attach(nullptr);
    socialAds().attach(nullptr);
    if (g_current == this) g_current = m_previous;
}

Engine& Component::engine() const { return static_cast<Engine&>(core()); }
Engine& GameObject::engine() const { return static_cast<Engine&>(core()); }

// ---------------------------------------------------------------- the frame

void Engine::frame(double realDt) {
    // Input is latched first so every hook of the frame reads the same keys and axes.
    m_input->beginFrame();
    advanceClock(realDt);
    m_log.setClock(m_time.frameCount, m_time.time);

    // A scene load requested earlier takes effect before anything runs, so no hook of this frame
    // sees half of the old scene; a broken scene is reported and the current one stays.
    if (auto& p = m_scenes.pending()) {
        const bool ready = !p->async || m_time.realtimeSinceStartup - p->requestedAt >= m_asyncLoadSeconds;
        if (ready) {
            try {
                applyPendingLoad();
            } catch (const ContentError& e) {
                m_loadFailure = e.what();
                m_log.engineError("{}", e.what());
            }
        }
    }

    // start, before the first fixedUpdate or update of everything created since the last frame.
    m_world->runStarts();

    // Fixed steps in game time: fixedUpdate, the physics step, then contact and trigger hooks.
    runFixedSteps();

    m_world->runUpdate();

    // Delayed tasks and timers, then the services' queued results (the ad services): one fixed
    // point of the frame, never inside the call that asked for them.
    m_scheduler->resumeDue();
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->deliverEvents(m_time.realtimeSinceStartup);

    // Clips are sampled after everything that may play or cross-fade one this frame (update, tasks,
    // events), so the change shows at once; lateUpdate then sees the new pose.
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->afterUpdate(m_time.deltaTime);

    // lateUpdate, then services that follow the frame (audio play positions).
    m_world->runLateUpdate();
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->lateFrame();

    // Rendering (the window); headless, onGUI still runs for layout and hit-testing.
    if (m_renderer) m_renderer->renderScene(*this);
    Gui::instance().beginFrame();
    m_world->runOnGUI();
    if (m_renderer) m_renderer->renderOverlay(*this);

    // Destruction last: every hook of the frame saw the objects it was given.
    m_world->runDestroys(m_time.time);

    m_store->flushIfDue(m_time.realtimeSinceStartup);
}

void Engine::advanceClock(double realDt) {
    Time& t = m_time;
    t.unscaledDeltaTime = static_cast<float>(realDt);
    t.deltaTime = static_cast<float>(std::min(realDt, static_cast<double>(t.maximumDeltaTime)) * t.timeScale);
    t.time += t.deltaTime;
    t.unscaledTime += realDt;
    t.realtimeSinceStartup += realDt;
    t.timeSinceLevelLoad = t.time - m_levelLoadTime;
    t.smoothDeltaTime = t.frameCount == 0 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;
    ++t.frameCount;
    m_fixedAccumulator += t.deltaTime;
}

void Engine::runFixedSteps() {
    Time& t = m_time;
    const float frameDelta = t.deltaTime;
    const double frameTime = t.time;
    // Inside a fixed step deltaTime reads fixedDeltaTime and time reads the fixed clock.
    while (m_fixedAccumulator >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        m_fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        t.time = t.fixedTime;
        m_world->runFixedUpdate();
        for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->fixedStep(t.fixedDeltaTime);
        t.inFixedStep = false;
    }
    t.deltaTime = frameDelta;
    t.time = frameTime;
}

// ---------------------------------------------------------------- scenes

void Engine::loadScene(std::string_view name, bool async) {
    const int index = m_scenes.buildIndexOf(std::string(name));
    if (index < 0) {
        m_log.engineError("scene {} is not in the build list; nothing loaded", name);
        return;
    }
    loadScene(index, async);
}

void Engine::loadScene(int buildIndex, bool async) {
    if (buildIndex < 0 || buildIndex >= m_scenes.sceneCountInBuild()) {
        m_log.engineError("scene index {} is outside the build list (0-{}); nothing loaded", buildIndex,
                          m_scenes.sceneCountInBuild() - 1);
        return;
    }
    SceneRequest r;
    r.name = m_scenes.buildList()[buildIndex];
    r.buildIndex = buildIndex;
    r.async = async;
    r.requestedAt = m_time.realtimeSinceStartup;
    m_scenes.pending() = std::move(r);
}

void Engine::loadSceneFile(const std::filesystem::path& file) {
    SceneRequest r;
    r.name = file.stem().string();
    r.file = file.string();
    r.requestedAt = m_time.realtimeSinceStartup;
    m_scenes.pending() = std::move(r);
}

std::optional<float> Engine::asyncLoadProgress() const {
    const auto& p = m_scenes.pending();
    if (!p || !p->async) return std::nullopt;
    return m_scenes.loadProgress(m_time.realtimeSinceStartup, m_asyncLoadSeconds);
}

void Engine::applyPendingLoad() {
    if (!m_scenes.pending()) return;
    SceneRequest r = std::move(*m_scenes.pending());
    m_scenes.pending().reset();
    const std::filesystem::path file = r.file.empty() ? m_options.contentDir / "scenes" / (r.name + ".json") : std::filesystem::path(r.file);
    // Build the new scene first: when it is broken the current scene stays as it is.
    Layers previousLayers = m_layers;
    LoadedScene scene;
    try {
        scene = loadSceneObjects(*this, file);
    } catch (...) {
        m_layers = previousLayers;
        throw;
    }
    m_store->save();
    m_world->unloadScene();
    m_layers.reset();
    for (const auto& [i, name] : scene.layers) m_layers.set(i, name);
    const int quality = m_render->qualityLevel;  // quality is the player's, not the scene's
    *m_render = scene.render;
    m_render->qualityLevel = quality;
    m_scenes.setActive(SceneInfo{r.name, r.buildIndex, m_nextSceneHandle++});
    m_levelLoadTime = m_time.time;
    m_time.timeSinceLevelLoad = 0;
    m_log.engineInfo("scene {} loaded", r.name);
    m_world->goLive(scene.roots);
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->sceneLoaded();
}

// ---------------------------------------------------------------- application

void Engine::setPaused(bool paused) {
    m_audio->paused = paused;
    m_world->runApplicationPause(paused);
    if (paused) m_store->save();
}

void Engine::openURL(std::string_view url) {
    // A control character would forge a line of the log (or confuse the browser): refused, and the
    // warning shows it escaped.
    for (const char ch : url) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) {
            std::string shown;
            for (const char c : url)
                shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? fmt::format("\\x{:02x}", c) : std::string(1, c);
            m_log.engineWarning("refused to open {}: the address holds a control character", shown);
            return;
        }
    }
    const std::string u(url);
    if (u.rfind("http://", 0) != 0 && u.rfind("https://", 0) != 0) {
        m_log.engineWarning("refused to open {}: only http and https addresses open", u);
        return;
    }
    if (!m_options.window) {
        m_log.engineInfo("open URL {}", u);
        return;
    }
    // An argument vector, never a shell: the address cannot become a command. The browser opener
    // is started by a short-lived child that is reaped here at once, so the opener itself belongs
    // to init and no click leaves a zombie behind, whatever the opener does.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(u.c_str()), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        pid_t opener = 0;
        _exit(posix_spawnp(&opener, program.c_str(), nullptr, nullptr, argv, environ) == 0 ? 0 : 1);
    }
    int status = 0;
    bool started = false;
    if (child > 0) {
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (started) m_log.engineInfo("open URL {}", u);
    else m_log.engineWarning("could not start xdg-open for {}", u);
}

void Engine::quit() {
    m_quit = true;
    m_store->save();
}

int64_t Engine::localTicks() const {
    using namespace std::chrono;
    const auto now = system_clock::now() + duration_cast<system_clock::duration>(duration<double>(m_clockOffsetSeconds));
    const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    const time_t secs = static_cast<time_t>(micros / 1000000);
    tm local{};
    localtime_r(&secs, &local);
    // Ticks from 0001-01-01 to 1970-01-01; the local offset turns UTC into local time.
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    return kEpochTicks + (micros + static_cast<int64_t>(local.tm_gmtoff) * 1000000) * 10;
}

int Engine::sendMessage(GameObject* object, std::string_view op, const OpArg& arg, bool requireReceiver) {
    if (!object) return 0;
    int called = 0;
    std::vector<Component*> receivers;
    for (const auto& c : object->components())
        if (c->type().isBehaviour && c->type().op(op)) receivers.push_back(c.get());
    for (Component* c : receivers) {
        c->type().op(op)->call(c, arg);
        ++called;
    }
    if (called == 0 && requireReceiver) m_log.engineWarning("{}: no receiver for message {}", object->name, op);
    return called;
}

}  // namespace hunt
