#pragma once
// The engine: owns the world, clocks, scheduler, scenes, content, store, input
// and services, and runs the frame in one fixed order (frame() in engine.cpp).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/math/random.h"
#include "platform/object/value_type.h"
#include "platform/runtime/layers.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/scheduler.h"
#include "platform/runtime/time.h"
#include "platform/runtime/world.h"

namespace hunt {

class SettingsStore;
class Resources;
class Input;
class AudioSystem;
struct RenderSettings;
struct Screen;
class Config;
class PhysicsWorld;
class Navigation;

/// Broken content: `file: /json/pointer: what is wrong`.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EngineOptions {
    std::filesystem::path contentDir;  ///< holds build.json, config.json, scenes/, templates/, assets/
    std::filesystem::path dataDir;     ///< holds settings.sqlite
    uint64_t seed = 0;
    bool window = false;               ///< false: headless (URLs are only logged)
};

/// Something that takes part in the frame beside the behaviours (physics, navigation, audio out…).
class EngineService {
public:
    virtual ~EngineService() = default;
    /// After the behaviours' fixedUpdate, once per fixed step of `dt` s.
    virtual void fixedStep(float /*dt*/) {}
    /// After lateUpdate, every frame.
    virtual void lateFrame() {}
    /// A scene finished loading (refs resolved, awake/onEnable done).
    virtual void sceneLoaded() {}
};

/// Draws the frame (the window): called at the rendering step of the frame.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    /// Every enabled camera in depth order: the camera object's onPreRender, draw, onPostRender.
    virtual void renderScene(Engine& engine) = 0;
    /// After onGUI: the UI canvases, the immediate-mode GUI, gizmos when debug drawing is on.
    virtual void renderOverlay(Engine& engine) = 0;
};

class Engine {
public:
    /// Loads build.json and config.json and opens the store. Throws ContentError on broken content.
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine being run (game statics reach it here); nullptr when none exists.
    static Engine* current();

    // ---- one frame of `realDt` s of real time (see engine.cpp for the order) ----
    void frame(double realDt);

    // ---- subsystems ----
    World& world() { return *m_world; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Log& log() { return m_log; }
    Scheduler& scheduler() { return *m_scheduler; }
    SceneManager& scenes() { return m_scenes; }
    SettingsStore& store() { return *m_store; }
    Resources& resources() { return *m_resources; }
    Input& input() { return *m_input; }
    Random& random() { return m_random; }
    RenderSettings& renderSettings() { return *m_render; }
    Screen& screen() { return *m_screen; }
    AudioSystem& audio() { return *m_audio; }
    const Config& config() const { return *m_config; }
    PhysicsWorld& physics() { return *m_physics; }
    Navigation& navigation() { return *m_navigation; }
    Layers& layers() { return m_layers; }
    const Layers& layers() const { return m_layers; }
    const EngineOptions& options() const { return m_options; }
    void addService(EngineService* s);
    /// The window's renderer, or nullptr headless.
    void setRenderer(FrameRenderer* r) { m_renderer = r; }
    FrameRenderer* renderer() const { return m_renderer; }
    void removeService(EngineService* s);

    // ---- scenes ----
    /// Loads a build-list scene by name: on the next frame, or in the background when `async`.
    /// A name outside the build list logs an engine error and loads nothing.
    void loadScene(std::string_view name, bool async = false);
    void loadScene(int buildIndex, bool async = false);
    /// Loads a scene file outside the build list (tests and scenarios), as an immediate load.
    void loadSceneFile(const std::filesystem::path& file);
    /// Loads the pending scene now; used by frame() and by the runner before the first frame.
    /// Throws ContentError when the scene is broken (the current scene stays).
    void applyPendingLoad();
    const SceneInfo& activeScene() const { return m_scenes.activeScene(); }
    /// The message of the last scene load that failed inside frame(), cleared by reading it.
    std::string takeLoadFailure() { return std::exchange(m_loadFailure, {}); }
    int activeSceneHandle() const { return m_scenes.activeScene().handle; }
    /// Progress 0..1 of the asynchronous load in flight, or nullopt.
    std::optional<float> asyncLoadProgress() const;
    double asyncLoadSeconds() const { return m_asyncLoadSeconds; }

    // ---- application ----
    /// The application lost (true) or regained (false) focus: behaviours hear it and the store is saved.
    void setPaused(bool paused);
    /// Opens an http(s) URL in the browser (headless: only logged). Other schemes are refused.
    void openURL(std::string_view url);
    void quit();
    bool quitRequested() const { return m_quit; }
    /// Local clock in 100 ns ticks since 0001-01-01 00:00, plus the scenario offset.
    int64_t localTicks() const;
    void addClockSeconds(double s) { m_clockOffsetSeconds += s; }

    // ---- shorthands for game code ----
    GameObject* find(std::string_view nameOrPath) const { return m_world->find(nameOrPath); }
    GameObject* findWithTag(std::string_view tag) const { return m_world->findWithTag(tag); }
    int countWithTag(std::string_view tag) const { return m_world->countWithTag(tag); }
    template <class T> std::vector<T*> findAll() const { return m_world->findAll<T>(); }
    template <class T> T* findFirst() const { return m_world->findFirst<T>(); }
    GameObject* instantiate(const GameObject& original, std::optional<Vec3> pos = {}, std::optional<Quat> rot = {},
                            Transform* parent = nullptr) {
        return m_world->instantiate(original, pos, rot, parent);
    }
    void destroy(GameObject* o, float delay = 0) { m_world->destroy(o, delay); }
    void dontDestroyOnLoad(GameObject* o) { m_world->dontDestroyOnLoad(o); }
    /// Calls operation `op` on every behaviour of `object` that has one; logs when none does and `requireReceiver`.
    int sendMessage(GameObject* object, std::string_view op, const OpArg& arg = {}, bool requireReceiver = false);

private:
    void runFixedSteps();
    void advanceClock(double realDt);

    EngineOptions m_options;
    Log m_log;
    Time m_time;
    Random m_random;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<World> m_world;
    SceneManager m_scenes;
    Layers m_layers;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<RenderSettings> m_render;
    std::unique_ptr<Screen> m_screen;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<Navigation> m_navigation;
    std::vector<EngineService*> m_services;
    FrameRenderer* m_renderer = nullptr;
    double m_fixedAccumulator = 0;
    double m_asyncLoadSeconds = 0.5;
    double m_clockOffsetSeconds = 0;
    double m_levelLoadTime = 0;
    int m_nextSceneHandle = 1;
    bool m_quit = false;
    std::string m_loadFailure;
    Engine* m_previous = nullptr;
};

}  // namespace hunt
