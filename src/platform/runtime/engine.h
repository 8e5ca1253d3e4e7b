#pragma once
// The engine: the assembly of every subsystem (physics, navigation, animation,
// audio, render data, the ad services) over the core they all share, and the
// frame that runs them in one fixed order (frame() in engine.cpp). Subsystems
// include engine_core.h; game code, the app and the window include this.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/object/value_type.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

class AnimationSystem;
class AudioSystem;
struct RenderSettings;
struct Screen;
class PhysicsWorld;
class Navigation;
namespace localization {
class Localization;
}
class UiFocus;

/// Draws the frame (the window): called at the rendering step of the frame.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    /// Every enabled camera in depth order: the camera object's onPreRender, draw, onPostRender.
    virtual void renderScene(Engine& engine) = 0;
    /// After onGUI: the UI canvases, the immediate-mode GUI, gizmos when debug drawing is on.
    virtual void renderOverlay(Engine& engine) = 0;
};

class Engine : public EngineCore {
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

    // ---- subsystems the engine assembles (each also registered as a service) ----
    RenderSettings& renderSettings() { return *m_render; }
    Screen& screen() { return *m_screen; }
    AudioSystem& audio() { return *m_audio; }
    AnimationSystem& animation() { return *m_animation; }
    PhysicsWorld& physics() { return *m_physics; }
    Navigation& navigation() { return *m_navigation; }
    /// The window's renderer, or nullptr headless.
    void setRenderer(FrameRenderer* r) { m_renderer = r; }
    FrameRenderer* renderer() const { return m_renderer; }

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
    /// The message of the last scene load that failed inside frame(), cleared by reading it.
    std::string takeLoadFailure() { return std::exchange(m_loadFailure, {}); }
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

    // ---- messages ----
    /// Calls operation `op` on every behaviour of `object` that has one; logs when none does and `requireReceiver`.
    int sendMessage(GameObject* object, std::string_view op, const OpArg& arg = {}, bool requireReceiver = false);

private:
    void runFixedSteps();
    void advanceClock(double realDt);

    std::unique_ptr<RenderSettings> m_render;
    std::unique_ptr<Screen> m_screen;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<AnimationSystem> m_animation;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<Navigation> m_navigation;
    std::unique_ptr<localization::Localization> m_localization;
    std::unique_ptr<UiFocus> m_focus;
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
