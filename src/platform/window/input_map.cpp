#include "platform/window/input_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/input/input.h"
#include "platform/ui/ui_focus.h"

namespace hunt {

namespace {

constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerStep = 0.1f;
constexpr float kStickDeadZone = 0.2f;
constexpr float kNavigateStick = 0.6f;   // stick deflection that steps the UI focus
constexpr float kLookStickSpeed = 30;  // "Mouse X"/"Mouse Y" units per second at full deflection
constexpr float kTriggerPressed = 0.5f;

float stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
    if (std::abs(v) < kStickDeadZone) return 0;
    // Rescaled past the dead zone so the stick still reaches 1.
    return std::clamp((v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone), -1.0f, 1.0f);
}

/// The larger of two inputs on one axis (keys and a stick both pushing).
float stronger(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

std::string_view keyName(SDL_Scancode c) {
    static const std::array<std::string, SDL_NUM_SCANCODES> names = [] {
        std::array<std::string, SDL_NUM_SCANCODES> n{};
        for (int i = 0; i < 26; ++i) n[SDL_SCANCODE_A + i] = std::string(1, static_cast<char>('A' + i));
        n[SDL_SCANCODE_0] = "Alpha0";
        for (int i = 0; i < 9; ++i) n[SDL_SCANCODE_1 + i] = "Alpha" + std::to_string(i + 1);
        n[SDL_SCANCODE_KP_0] = "Keypad0";
        for (int i = 0; i < 9; ++i) n[SDL_SCANCODE_KP_1 + i] = "Keypad" + std::to_string(i + 1);
        for (int i = 0; i < 12; ++i) n[SDL_SCANCODE_F1 + i] = "F" + std::to_string(i + 1);
        n[SDL_SCANCODE_SPACE] = "Space";
        n[SDL_SCANCODE_RETURN] = "Return";
        n[SDL_SCANCODE_KP_ENTER] = "KeypadEnter";
        n[SDL_SCANCODE_ESCAPE] = "Escape";
        n[SDL_SCANCODE_AC_BACK] = "Escape";  // a phone's back key
        n[SDL_SCANCODE_TAB] = "Tab";
        n[SDL_SCANCODE_BACKSPACE] = "Backspace";
        n[SDL_SCANCODE_LSHIFT] = "LeftShift";
        n[SDL_SCANCODE_RSHIFT] = "RightShift";
        n[SDL_SCANCODE_LCTRL] = "LeftControl";
        n[SDL_SCANCODE_RCTRL] = "RightControl";
        n[SDL_SCANCODE_LALT] = "LeftAlt";
        n[SDL_SCANCODE_RALT] = "RightAlt";
        n[SDL_SCANCODE_UP] = "UpArrow";
        n[SDL_SCANCODE_DOWN] = "DownArrow";
        n[SDL_SCANCODE_LEFT] = "LeftArrow";
        n[SDL_SCANCODE_RIGHT] = "RightArrow";
        return n;
    }();
    return c >= 0 && c < SDL_NUM_SCANCODES ? std::string_view(names[c]) : std::string_view();
}

InputMapper::~InputMapper() {
    for (SDL_GameController* p : m_pads) SDL_GameControllerClose(p);
}

void InputMapper::setKey(Input& input, std::string_view name, bool down) {
    if (down) {
        input.setKey(name, true);
        return;
    }
    // Let go before any frame saw it down: keep it down through the next frame.
    if (std::find(m_releaseAfterFrame.begin(), m_releaseAfterFrame.end(), name) == m_releaseAfterFrame.end())
        m_releaseAfterFrame.push_back(name);
}

void InputMapper::setButton(Input& input, int b, bool down) {
    if (b < 0 || b > 2) return;
    m_mouse[b] = down;
    if (b == 0) input.setPointerHeld(down);
    if (b == 0 && !down && m_leftConsumed) {
        // The UI's press ends here; the game never saw it go down.
        m_leftConsumed = false;
        m_mouseLatched[0] = false;
        return;
    }
    if (b == 0 && down) m_leftConsumed = false;
    if (down) {
        m_mouseLatched[b] = true;
        input.setMouseButton(b, true);
    } else if (m_mouseLatched[b]) {
        m_mouseReleaseAfterFrame[b] = true;
    } else {
        input.setMouseButton(b, false);
    }
}

void InputMapper::handleEvent(const SDL_Event& e, Input& input, float pointerScale, int drawableHeight) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const SDL_Scancode sc = e.key.keysym.scancode;
            const bool down = e.type == SDL_KEYDOWN;
            if (down) {
                m_keys.insert(sc);
                m_latchedKeys.insert(sc);
            } else {
                m_keys.erase(sc);
            }
            const std::string_view name = keyName(sc);
            // "Escape" is fed with the pads' back buttons in beginFrame.
            if (!name.empty() && name != "Escape") {
                if (down || m_latchedKeys.count(sc)) setKey(input, name, down);
                else input.setKey(name, false);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            m_pointer = {static_cast<float>(e.button.x) * pointerScale, static_cast<float>(drawableHeight) - static_cast<float>(e.button.y) * pointerScale};
            setButton(input, b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            m_mouseDelta += Vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
            m_pointer = {static_cast<float>(e.motion.x) * pointerScale, static_cast<float>(drawableHeight) - static_cast<float>(e.motion.y) * pointerScale};
            m_inWindow = true;
            break;
        case SDL_MOUSEWHEEL: {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            m_wheel += Vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) m_inWindow = false;
            if (e.window.event == SDL_WINDOWEVENT_ENTER) m_inWindow = true;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) m_pads.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (size_t i = 0; i < m_pads.size(); ++i)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_pads[i])) == e.cdevice.which) {
                    SDL_GameControllerClose(m_pads[i]);
                    m_pads.erase(m_pads.begin() + static_cast<long>(i));
                    break;
                }
            break;
        default:
            break;
    }
}

void InputMapper::consumeLeftPress(Input& input) {
    if (!m_mouse[0]) return;
    m_leftConsumed = true;
    m_mouseLatched[0] = false;
    m_mouseReleaseAfterFrame[0] = false;
    input.setMouseButton(0, false);  // before any frame latched it: the game never sees it
    input.setPointerHeld(true);     // the press goes on: pads under it still feel it
}

void InputMapper::beginFrame(Input& input, float dt, bool captured) {
    float h = (held(SDL_SCANCODE_D) || held(SDL_SCANCODE_RIGHT) ? 1.0f : 0.0f) - (held(SDL_SCANCODE_A) || held(SDL_SCANCODE_LEFT) ? 1.0f : 0.0f);
    float v = (held(SDL_SCANCODE_W) || held(SDL_SCANCODE_UP) ? 1.0f : 0.0f) - (held(SDL_SCANCODE_S) || held(SDL_SCANCODE_DOWN) ? 1.0f : 0.0f);
    // A free pointer is for the UI: moving it to a button must not swing the view. A drag with the
    // right or middle button held is no UI gesture, so it turns things even with the pointer free.
    const bool dragging = m_mouse[1] || m_mouse[2];
    Vec2 look = captured || dragging ? m_mouseDelta * kMouseAxisPerPixel : Vec2(0, 0);
    bool padFire = false, padJump = false, padCamera = false, padUse = false, padSprint = false, padBack = false;
    bool padVehicle = false, padWeapon = false;
    bool padUp = false, padDown = false, padLeft = false, padRight = false, padSubmit = false;
    for (SDL_GameController* pad : m_pads) {
        h = stronger(h, stick(pad, SDL_CONTROLLER_AXIS_LEFTX));
        v = stronger(v, -stick(pad, SDL_CONTROLLER_AXIS_LEFTY));
        look += Vec2(stick(pad, SDL_CONTROLLER_AXIS_RIGHTX), -stick(pad, SDL_CONTROLLER_AXIS_RIGHTY)) * (kLookStickSpeed * dt);
        padFire |= static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)) / 32767.0f > kTriggerPressed ||
                   SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        padJump |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
        padUse |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_X) != 0;
        padVehicle |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_Y) != 0;
        padCamera |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_BACK) != 0;
        padWeapon |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER) != 0;
        padSprint |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_LEFTSTICK) != 0;
        // UI focus: the d-pad, or the left stick pushed most of the way.
        padUp |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) || -stick(pad, SDL_CONTROLLER_AXIS_LEFTY) > kNavigateStick;
        padDown |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) || stick(pad, SDL_CONTROLLER_AXIS_LEFTY) > kNavigateStick;
        padLeft |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) || -stick(pad, SDL_CONTROLLER_AXIS_LEFTX) > kNavigateStick;
        padRight |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || stick(pad, SDL_CONTROLLER_AXIS_LEFTX) > kNavigateStick;
        padSubmit |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
        // The pad's Back (View) button changes the camera view, so B and Start are its way back.
        padBack |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B) || SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_START);
    }
    input.setAxis("Horizontal", h);
    input.setAxis("Vertical", v);
    look *= input.lookSensitivity();
    if (input.invertY()) look.y = -look.y;
    input.setAxis("Mouse X", look.x);
    input.setAxis("Mouse Y", look.y);
    input.setAxis("Mouse ScrollWheel", m_wheel.y * kWheelAxisPerStep);
    input.setPointer(m_pointer);

    // Virtual keys: held while any of their sources is, or pressed since the last frame.
    auto src = [this](SDL_Scancode c) { return held(c) || m_latchedKeys.count(c) != 0; };
    const bool leftClick = (m_mouse[0] || m_mouseLatched[0]) && !m_leftConsumed;
    input.setKey("Fire", leftClick || src(SDL_SCANCODE_LCTRL) || padFire);
    input.setKey("Jump", src(SDL_SCANCODE_SPACE) || padJump);
    input.setKey("Camera", src(SDL_SCANCODE_C) || padCamera);
    input.setKey("Use", src(SDL_SCANCODE_E) || padUse);
    input.setKey("Sprint", src(SDL_SCANCODE_LSHIFT) || padSprint);
    // Behaviours that read the physical keys (the walker's jump and sprint keys) hear the pad too.
    input.setKey("Space", src(SDL_SCANCODE_SPACE) || padJump);
    input.setKey("LeftShift", src(SDL_SCANCODE_LSHIFT) || padSprint);
    input.setKey("F", src(SDL_SCANCODE_F) || padVehicle);  // get in and out of the vehicle
    input.setKey("Q", src(SDL_SCANCODE_Q) || padWeapon);   // the next weapon
    input.setKey("Escape", src(SDL_SCANCODE_ESCAPE) || src(SDL_SCANCODE_AC_BACK) || padBack);
    input.setKey(kNavigateUp, src(SDL_SCANCODE_UP) || padUp);
    input.setKey(kNavigateDown, src(SDL_SCANCODE_DOWN) || padDown);
    input.setKey(kNavigateLeft, src(SDL_SCANCODE_LEFT) || padLeft);
    input.setKey(kNavigateRight, src(SDL_SCANCODE_RIGHT) || padRight);
    input.setKey(kSubmit, src(SDL_SCANCODE_RETURN) || src(SDL_SCANCODE_KP_ENTER) || padSubmit);
}

void InputMapper::endFrame(Input& input) {
    for (std::string_view name : m_releaseAfterFrame) {
        // Only if no new press came in meanwhile.
        bool again = false;
        for (int sc : m_keys)
            if (keyName(static_cast<SDL_Scancode>(sc)) == name) again = true;
        if (!again) input.setKey(name, false);
    }
    m_releaseAfterFrame.clear();
    m_latchedKeys.clear();
    for (int b = 0; b < 3; ++b) {
        if (m_mouseReleaseAfterFrame[b] && !m_mouse[b]) input.setMouseButton(b, false);
        m_mouseReleaseAfterFrame[b] = false;
        m_mouseLatched[b] = false;
    }
    m_mouseDelta = {0, 0};
    m_wheel = {0, 0};
}

}  // namespace hunt
