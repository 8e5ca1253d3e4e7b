#pragma once
// The window: SDL2 window and OpenGL context, the engine running in it, the
// renderer, UI, sound and input. One step is: window events (keys, mouse,
// pads, focus, size), the engine's frame (which draws through the renderer),
// sound handed to the mixer, then the picture shown.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/window/screenshot.h"
#include "platform/window/window.h"

namespace hunt {

class Engine;
class PassProfiler;
struct RenderStats;
class UiPainter;

class GameWindow {
public:
    /// Opens the window, the GL context and the engine, and loads the first scene. nullptr with a
    /// one-line `error` when there is no display, no GL 3.3 context, or the content is broken.
    static std::unique_ptr<GameWindow> open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    Engine& engine();
    /// One frame of `dt` s of real time; `capture` gets the picture before it is shown.
    void step(double dt, Picture* capture = nullptr);
    /// The frame loop: paced at the target frame rate (60 when the game sets none) until the window
    /// closes or the game quits; a bounded run (options.frames / screenshot) stops after its frames.
    /// Returns the exit code.
    int run();
    /// The window was closed or the game asked to quit.
    bool closing() const;

    /// GL_RENDERER of the context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& glRenderer() const;
    const RenderStats& stats() const;
    /// What each pass of a frame costs, once switched on (benchmarks).
    PassProfiler& passes();
    /// The UI painter (its fonts, and the texts of the last frame that did not fit).
    const UiPainter& ui() const;
    /// F3: gizmos and the debug overlay.
    void setDebugDraw(bool on);
    bool debugDraw() const;
    bool fullScreen() const;
    /// Play holds the pointer (relative mouse mode): the game asked for it and the window has the focus.
    bool pointerCaptured() const;

    // ---- input as the window receives it (tests drive the real event path with these) ----
    /// Queues a mouse move, press or release at `p` px from the window's top left.
    void postMouseMove(Vec2 p);
    void postMouseButton(Vec2 p, bool down, int button = 0);
    /// Queues a key press or release by the engine's key name ("Escape", "F11", "W").
    void postKey(const std::string& name, bool down);
    /// Queues the window losing (true) or regaining (false) the focus.
    void postFocus(bool lost);

private:
    struct Impl;
    explicit GameWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

}  // namespace hunt
