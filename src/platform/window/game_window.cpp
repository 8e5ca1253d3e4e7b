/*
 * Opens an SDL window with an OpenGL 3.3 core context, runs the engine inside it and paces its
 * frames. open builds the parts in the order they depend on each other and gives up with an error
 * when one it needs fails; sound and pads may be missing. Both step and run poll SDL events first,
 * passing them through handle, and then call frame, which settles input, advances the engine and
 * swaps buffers. The engine draws through the WindowRenderer it is given. The post methods queue
 * made-up SDL events that take the same path as real ones at the next poll.
 */
#include "platform/window/game_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/render/gizmos.h"
#include "platform/render/quality.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ads/advert_presenter.h"
#include "platform/window/advert_overlay.h"
#include "platform/ui/ui_focus.h"
#include "platform/window/audio_out.h"
#include "platform/window/input_map.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/ui_painter.h"
#include "platform/window/ui_pointer.h"

namespace hunt {

namespace {

constexpr int kDefaultFrameRate = 60;
// Frames drawn before the picture when a screenshot is asked for without a frame count: at the
// default rate, 60 steps of 1/60 s are one second of game time.
constexpr int64_t kScreenshotFrames = 60;

// A variable set to an empty string counts as unset.
bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

/// Offscreen and dummy drivers draw nowhere a person sees: only when asked for by name.
bool headlessDriver(std::string_view d) { return d == "offscreen" || d == "dummy" || d == "evdev"; }

// Searches for the scancode whose keyName matches, the reverse of the naming used for real key
// events. A name that matches none gives SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancodeOf(const std::string& name) {
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i)
        if (keyName(static_cast<SDL_Scancode>(i)) == name) return static_cast<SDL_Scancode>(i);
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

/// Draws the frame for the engine: the scene at its rendering step, the UI after onGUI.
class WindowRenderer : public FrameRenderer {
public:
    SceneRenderer scene;
    UiPainter ui;
    // Set by GameWindow::open before the engine gets this renderer; renderOverlay dereferences it
    // without a check.
    UiPointer* pointer = nullptr;
    bool debug = false;
    std::string glRenderer;
    std::vector<std::string> debugLines;
    double fps = 0;

    void renderScene(Engine& engine) override { scene.render(engine, engine.screen().width, engine.screen().height); }

    // Gizmos go first so that the UI is drawn over them. The debug lines are rebuilt on each call
    // and reach the UI painter only while debug is on.
    void renderOverlay(Engine& engine) override {
        const int w = engine.screen().width, h = engine.screen().height;
        if (debug) {
            Gizmos::begin();
            engine.world().runDrawGizmos();
            Gizmos::end();
            scene.drawGizmos(engine, Gizmos::lines());
            const float dt = engine.time().unscaledDeltaTime;
            // The first sample is taken whole, later ones move the figure by a tenth: at 60 fps,
            // one frame of 1/30 s gives 60 + (30 - 60) * 0.1 = 57. A zero delta is skipped to
            // avoid dividing by it.
            if (dt > 0) fps = fps <= 0 ? 1 / dt : fps + (1 / dt - fps) * 0.1;
            const RenderStats& s = scene.stats();
            const QualityLevel& q = qualityLevel(engine.renderSettings().qualityLevel);
            debugLines.clear();
            debugLines.push_back(fmt::format("GL: {}", glRenderer));
            debugLines.push_back(fmt::format("{:.0f} fps ({:.1f} ms)  {}x{}", fps, fps > 0 ? 1000 / fps : 0.0, w, h));
            debugLines.push_back(fmt::format("cameras {}  draw calls {}  triangles {}  shadow casters {}", s.cameras, s.drawCalls,
                                             s.triangles, s.shadowCasters));
            debugLines.push_back(fmt::format("quality {} ({})  scene {}  F3 hides this", engine.renderSettings().qualityLevel, q.name,
                                             engine.activeScene().name));
        }
        {
            // The inner block destroys this scope before endFrame runs, so the UI pass ends within
            // the frame it belongs to.
            const PassScope pass(scene.profiler(), RenderPass::Ui);
            ui.draw(engine, w, h, *pointer, scene.mainView(), debug ? &debugLines : nullptr);
        }
        scene.profiler().endFrame();
    }
};

// Handles start empty, so an Impl left half built by a failed open can be destroyed at any stage.
struct GameWindow::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool sdlStarted = false;
    std::unique_ptr<WindowRenderer> renderer = std::make_unique<WindowRenderer>();
    UiPointer pointer;
    AdvertOverlay adverts;
    InputMapper input;
    AudioOut audio;
    std::unique_ptr<Engine> engine;
    bool closed = false;
    bool paused = false;
    bool focused = true;
    bool captured = false;  // relative mouse mode: play holds the pointer
    bool fullscreen = false;
    std::optional<std::filesystem::path> screenshotRequest;
    float pointerScale = 1;

    // The order is fixed by who uses what: the audio thread stops before the engine goes, the
    // engine lets go of the renderer before that is freed, and GL objects go before their context,
    // the context before the window, and SDL last.
    ~Impl() {
        audio.close();  // the audio thread reads clips the engine owns
        if (engine) {
            engine->setRenderer(nullptr);
            engine.reset();  // saves the store
        }
        renderer.reset();  // GL objects go while their context is current
        if (gl) adverts.releaseGl();
        if (gl) SDL_GL_DeleteContext(gl);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }

    // Copies the window's real state into the engine's Screen, so the engine must exist. The
    // drawable is measured in pixels and the window in its own units, which differ on high-DPI
    // displays: 1600 pixels across an 800 wide window give a pointerScale of 2. Sizes are kept at
    // 1 or more, and the old dpi stays when SDL cannot tell.
    void syncScreen() {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        SDL_GetWindowSize(window, &ww, &wh);
        Screen& s = engine->screen();
        s.width = std::max(1, dw);
        s.height = std::max(1, dh);
        s.fullScreen = fullscreen;
        pointerScale = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) s.dpi = ddpi;
    }

    void setFullscreen(bool on) {
        if (on == fullscreen) return;
        // The flag changes only if SDL agrees. syncScreen then writes it back to the engine's
        // Screen, so a refused request is dropped instead of being tried again on each frame.
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = on;
        syncScreen();
    }

    /// Presses and keys going down while a house advert is up are the advert's; the game behind it
    /// hears none of them (releases still pass, so nothing stays held).
    bool advertTook(const SDL_Event& e) {
        // True means the event is swallowed: handle returns at once, so neither the UI, the input
        // mapper nor the F3, F11 and F12 keys see it.
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button != SDL_BUTTON_LEFT)
                    return adverts.blocking();
                // The advert gets pixels with y counted down from the top, unlike the UI pointer
                // in handle, whose y counts up from the bottom.
                return adverts.press(Vec2(static_cast<float>(e.button.x) * pointerScale, static_cast<float>(e.button.y) * pointerScale));
            case SDL_MOUSEWHEEL:
                return adverts.blocking();
            case SDL_KEYDOWN:
                // Only a fresh press is offered to the advert as a key. Auto-repeats are merely
                // held back while it blocks.
                return !e.key.repeat ? adverts.key(std::string(keyName(e.key.keysym.scancode))) : adverts.blocking();
            case SDL_CONTROLLERBUTTONDOWN:
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) return adverts.key("PadA");
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                    return adverts.key("PadB");
                return adverts.blocking();
            default:
                return false;
        }
    }

    // An event goes to the advert first, then to the window and UI cases, and last to the input
    // mapper. consumeLeftPress has to come after the mapper, since it withdraws the press of that
    // same event.
    void handle(const SDL_Event& e) {
        Engine& en = *engine;
        if (advertTook(e)) return;
        bool uiTookPress = false;
        switch (e.type) {
            case SDL_QUIT:
                closed = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        closed = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        // SDL can send both size events for one change; syncScreen only reads the
                        // current state, so running it twice does no harm.
                        syncScreen();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        // Has to happen here, because run draws no frames while paused and so
                        // would not reach the applyCapture call in frame.
                        applyCapture();  // the pointer is never held by a window in the background
                        // The flag lets setPaused through once per change, even if SDL repeats the
                        // focus event.
                        if (!paused) {
                            paused = true;
                            en.setPaused(true);  // behaviours hear it, sound stops, the store is saved
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        if (paused) {
                            paused = false;
                            en.setPaused(false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
                // Without this check, holding F11 or F3 would toggle back and forth with the
                // keyboard's auto-repeat.
                if (!e.key.repeat) {
                    if (e.key.keysym.scancode == SDL_SCANCODE_F11) setFullscreen(!fullscreen);
                    // Only noted here; frame takes the picture once the next image is drawn.
                    if (e.key.keysym.scancode == SDL_SCANCODE_F12) screenshotRequest = screenshotPath(options.dataDir);
                    if (e.key.keysym.scancode == SDL_SCANCODE_F3) renderer->debug = !renderer->debug;
                }
                break;
            // While play holds the pointer it is hidden: every click and move is the game's.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && !captured) {
                    // SDL counts y down from the top in window units, the UI counts up from the
                    // bottom in pixels. With a height of 720 and a scale of 1, y = 20 becomes 700.
                    const Vec2 p{static_cast<float>(e.button.x) * pointerScale,
                                 static_cast<float>(en.screen().height) - static_cast<float>(e.button.y) * pointerScale};
                    if (e.type == SDL_MOUSEBUTTONDOWN) uiTookPress = pointer.press(en, p);
                    else pointer.release(en, p);
                }
                break;
            case SDL_MOUSEMOTION:
                if (!captured)
                    pointer.move(en, {static_cast<float>(e.motion.x) * pointerScale,
                                      static_cast<float>(en.screen().height) - static_cast<float>(e.motion.y) * pointerScale});
                break;
            case SDL_MOUSEWHEEL: {
                // SDL reports reversed values when the system scrolls the flipped way; multiplying
                // by -1 undoes that.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                if (!captured)
                    pointer.wheel(en, input.pointer(), Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
                break;
            }
            default:
                break;
        }
        input.handleEvent(e, en.input(), pointerScale, en.screen().height);
        // A press the UI took is consumed: it never reaches the fire key or the game's mouse button.
        if (uiTookPress) input.consumeLeftPress(en.input());
    }

    /// Captures the pointer while the game asks for it and the window has the focus; releasing it
    /// puts the pointer in the middle of the window, where the panels' buttons are.
    void applyCapture() {
        // A house advert needs the pointer for its close button.
        const bool want = engine->input().cursorLocked() && focused && !adverts.blocking();
        // The rest runs only on a change. Otherwise the pointer would be put back in the middle on
        // each frame without capture.
        if (want == captured) return;
        captured = want;
        SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
        if (want) {
            pointer.cancel();  // a press the UI held ends without a click
        } else {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            // A window in the background leaves the pointer alone, as the player is using it
            // elsewhere.
            if (focused) SDL_WarpMouseInWindow(window, ww / 2, wh / 2);
        }
    }

    void pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }

    /// One engine frame drawn and shown.
    void frame(double dt, Picture* capture) {
        // The order matters: screen size and capture are settled before the pointer is refreshed,
        // and all input is in place before the engine's frame. Sound follows, so that its voices
        // match the frame just played. Pictures are read before the swap, after which the back
        // buffer's content is undefined.
        Engine& en = *engine;
        // The game may have asked for full screen (a settings button) since the last frame.
        if (en.screen().fullScreen != fullscreen) setFullscreen(en.screen().fullScreen);
        syncScreen();
        adverts.tick(dt);
        applyCapture();
        pointer.refresh(en, input.pointer(), input.pointerInWindow() && !captured);
        // A press that began on the UI keeps counting as over it while held, even after the
        // pointer slides off, so the game does not take the drag for its own.
        const bool uiPress = !captured && pointer.held() && pointer.pressOnUi();
        input.beginFrame(en.input(), static_cast<float>(dt), captured);
        // The pads are polled: while a house advert is up their buttons are its, not the menu's.
        if (adverts.blocking())
            for (std::string_view k : {kNavigateUp, kNavigateDown, kNavigateLeft, kNavigateRight, kSubmit}) en.input().setKey(k, false);
        en.input().setPointerOverUi(uiPress || (!captured && pointer.overUi()));
        en.frame(dt);
        input.endFrame(en.input());
        audio.update(en);
        if (capture) *capture = readFramebuffer(en.screen().width, en.screen().height);
        if (screenshotRequest) {
            std::string error;
            const Picture p = readFramebuffer(en.screen().width, en.screen().height);
            // A failed write is only logged. The request is cleared either way, so it is not
            // repeated on the next frame.
            if (writePng(p, *screenshotRequest, error)) en.log().engineInfo("screenshot {}", screenshotRequest->string());
            else en.log().engineWarning("screenshot: {}", error);
            screenshotRequest.reset();
        }
        SDL_GL_SwapWindow(window);
        if (en.quitRequested()) closed = true;
    }

    // Read anew for each turn of the loop, so the game can change its rate while running. Zero or
    // less means the default.
    int targetFrameRate() const {
        const int t = engine->time().targetFrameRate;
        return t > 0 ? t : kDefaultFrameRate;
    }
};

GameWindow::GameWindow(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
// Defaulted here because destroying the unique_ptr needs the complete Impl, which only this file
// defines.
GameWindow::~GameWindow() = default;

// Each early return destroys m, and its destructor undoes whatever had been started by then.
std::unique_ptr<GameWindow> GameWindow::open(const WindowOptions& options, std::string& error) {
    auto m = std::make_unique<Impl>();
    m->options = options;
    const bool driverAsked = envSet("SDL_VIDEODRIVER");
    if (!driverAsked && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are unset; SDL_VIDEODRIVER=offscreen draws without one)";
        return nullptr;
    }
    // The click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Audio is not started here: AudioOut starts that subsystem itself, with the driver it picks.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Set straight after SDL_Init so that SDL_Quit also runs when a later step fails.
    m->sdlStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // With no display SDL quietly falls back to a driver that shows nothing.
    if (!driverAsked && driver && headlessDriver(driver)) {
        error = std::string("no display (SDL could only start its ") + driver + " video driver)";
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no pads is fine

    // These have to be set before the window is created, since they decide the pixel format it
    // gets.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m->window = SDL_CreateWindow("Hunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, options.width),
                                 std::max(64, options.height), flags);
    if (!m->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(m->window, 320, 180);
    m->fullscreen = options.fullscreen;
    m->gl = SDL_GL_CreateContext(m->window);
    if (!m->gl) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(m->window, m->gl);
    SDL_GL_SetSwapInterval(0);  // the loop paces itself to the game's frame rate
    // epoxy gives the version as major * 10 + minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3";
        return nullptr;
    }
    const auto* glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m->renderer->glRenderer = glName ? glName : "unknown";
    // Both init calls make GL objects and need the context made current above.
    if (!m->renderer->scene.init(error)) return nullptr;
    if (!m->renderer->ui.init(options.contentDir, error)) return nullptr;
    // These pointers into Impl stay valid when m is moved into the GameWindow below: the
    // unique_ptr moves, the Impl on the heap does not.
    m->renderer->pointer = &m->pointer;
    m->renderer->ui.overlay = &m->adverts;

    try {
        m->engine = std::make_unique<Engine>(EngineOptions{options.contentDir, options.dataDir, options.seed, true});
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    Engine& en = *m->engine;
    // In a window every advert the ad services show is drawn as a house advert and waits for the player.
    houseAdverts().setPresenting(true);
    // The lines of the start (the store's complaints among them) were written before this sink.
    // The console shows what the person at it acts on; hunt.log has every line.
    auto print = [verbose = options.verbose](const LogEntry& e) {
        if (!verbose && e.level == LogLevel::Info) return;
        std::printf("%.*s\n", static_cast<int>(e.text.size()), e.text.data());
        std::fflush(stdout);
    };
    // Earlier entries are printed before the sink is set, so they come first and are not printed
    // twice. print holds verbose by value because the sink outlives this call.
    for (const LogEntry& e : en.log().entries()) print(e);
    en.log().setSink(print);
    en.setRenderer(m->renderer.get());
    m->syncScreen();
    if (m->renderer->ui.fontFile().empty()) en.log().engineWarning("no font file found; the UI uses ImGui's built-in font");
    for (const std::string& w : m->renderer->ui.fontWarnings()) en.log().engineWarning("{}", w);
    const UiPainter::AtlasInfo atlas = m->renderer->ui.atlasInfo();
    en.log().engineInfo("UI font atlas: {} x {} px, {} glyphs", atlas.width, atlas.height, atlas.glyphs);

    if (options.audio) {
        // Kept apart from error, as missing sound does not make open fail. AudioOut::update
        // returns at once when there is no device.
        std::string audioError;
        if (!m->audio.open(audioError)) en.log().engineWarning("no sound: {}", audioError);
    }

    if (options.scene) {
        if (en.scenes().buildIndexOf(*options.scene) < 0) {
            error = "--scene " + *options.scene + ": not a scene of the build list";
            return nullptr;
        }
        en.loadScene(*options.scene);
    } else {
        en.loadScene(0);
    }
    try {
        // Carrying out the load here turns a ContentError from the first scene into open's error,
        // so the caller gets no window without a scene.
        en.applyPendingLoad();
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(new GameWindow(std::move(m)));
}

// The references returned by these accessors point into Impl and last no longer than the
// GameWindow.
Engine& GameWindow::engine() { return *m->engine; }
const std::string& GameWindow::glRenderer() const { return m->renderer->glRenderer; }
const RenderStats& GameWindow::stats() const { return m->renderer->scene.stats(); }
PassProfiler& GameWindow::passes() { return m->renderer->scene.profiler(); }
const UiPainter& GameWindow::ui() const { return m->renderer->ui; }
void GameWindow::setDebugDraw(bool on) { m->renderer->debug = on; }
bool GameWindow::debugDraw() const { return m->renderer->debug; }
bool GameWindow::fullScreen() const { return m->fullscreen; }
bool GameWindow::pointerCaptured() const { return m->captured; }
bool GameWindow::closing() const { return m->closed; }

// Draws one frame with the caller's dt. Unlike run it does not wait, nor does it stop when paused
// or closed, so checking closing() is left to the caller.
void GameWindow::step(double dt, Picture* capture) {
    m->pollEvents();
    m->frame(dt, capture);
}

// Returns 2 if the requested screenshot cannot be written, otherwise 0. A frame count or a
// screenshot makes the run bounded; without either it lasts until the window closes.
int GameWindow::run() {
    const bool bounded = m->options.frames || m->options.screenshot;
    // A count of 0 becomes 1 when a screenshot needs a frame to show; without one, 0 or less draws
    // nothing.
    const int64_t frames = m->options.frames ? std::max<int64_t>(*m->options.frames, m->options.screenshot ? 1 : 0)
                                             : kScreenshotFrames;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
    double last = now();
    double next = last;
    bool first = true;
    for (int64_t drawn = 0; !bounded || drawn < frames; ++drawn) {
        m->pollEvents();
        if (m->closed) break;
        const double step = 1.0 / m->targetFrameRate();
        // A bounded run goes on without focus, so it finishes even if its window never comes to
        // the front.
        if (m->paused && !bounded) {
            // Unfocused: the game holds still until the window comes back.
            SDL_WaitEventTimeout(nullptr, 100);
            // Resetting the clocks keeps the time away out of the next dt. The event waited for
            // stays in SDL's queue for pollEvents, and --drawn cancels the loop's increment, as
            // nothing was drawn.
            last = next = now();
            first = true;
            --drawn;
            continue;
        }
        const double t = now();
        // Bounded runs use a fixed step, so their game time does not depend on the machine's
        // speed. The first frame, and the first after a pause, has no earlier one to measure from
        // and uses the step too.
        const double dt = bounded || first ? step : t - last;
        last = t;
        first = false;
        Picture picture;
        const bool lastFrame = bounded && drawn + 1 == frames;
        m->frame(dt, lastFrame && m->options.screenshot ? &picture : nullptr);
        if (lastFrame && m->options.screenshot) {
            std::string error;
            if (!writePng(picture, *m->options.screenshot, error)) {
                std::fprintf(stderr, "hunt play: %s\n", error.c_str());
                return 2;
            }
        }
        if (m->closed) break;
        if (!bounded) {
            // The due time moves on by whole steps, not from the present, so a late frame is made
            // up for: at 16 ms a step, a frame of 20 ms leaves the next one 4 ms less to wait.
            // Being more than 0.25 s behind drops the debt instead of rushing frames out.
            next += step;
            const double wait = next - now();
            if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
            else if (wait < -0.25) next = now();  // far behind (a stall): start counting afresh
        }
    }
    return 0;
}

// p is in window units with y down, as SDL reports them, and is cut to whole numbers; handle
// scales and flips it later. The system's own pointer does not move.
void GameWindow::postMouseMove(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(m->window);
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

void GameWindow::postMouseButton(Vec2 p, bool down, int button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(m->window);
    // 1 is right and 2 is middle; any other number counts as left.
    e.button.button = static_cast<Uint8>(button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

// The name must be one that keyName gives. The repeat field stays 0, so handle treats each posted
// key-down as a fresh press.
void GameWindow::postKey(const std::string& name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(m->window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancodeOf(name);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

// Only the event is faked, not the window's real focus. After a posted loss, an unbounded run
// stays paused until a focus gain arrives.
void GameWindow::postFocus(bool lost) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(m->window);
    e.window.event = lost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
}

}  // namespace hunt
