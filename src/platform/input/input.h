#pragma once
// Keys, mouse buttons, pointer and named virtual axes. The window (or the
// scenario runner) feeds states; the frame's first step turns them into
// went-down / held / went-up for the frame.
//
// Names the window feeds:
//   keys     "A".."Z", "Alpha0".."Alpha9", "Keypad0".."Keypad9", "F1".."F12", "Space", "Return",
//            "Escape" (also the back key), "Tab", "Backspace", "LeftShift", "RightShift",
//            "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow",
//            "LeftArrow", "RightArrow"
//   virtual  "Fire" (left mouse not taken by the UI, Left Ctrl, pad right trigger), "Jump" (Space, pad A),
//            "Camera" (C, pad Back/View), "Use" (E, pad X), "Sprint" (Left Shift, pad left stick press)
//   also     "Left Shift", "Left Ctrl" and the like with a space, and "Fire1" for "Fire"
//   mouse    0 left, 1 right, 2 middle
//   axes     "Horizontal", "Vertical" (WASD, arrows, pad left stick), "Mouse X", "Mouse Y"
//            (captured mouse motion ×0.1 per px × lookSensitivity, pad right stick), "Mouse ScrollWheel"
//            (0.1 per wheel step)
//   pad      A also feeds "Space", the left stick press "LeftShift", Y "F" (get in and out), the left
//            shoulder "Q" (next weapon), B/Start "Escape"
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/math.h"

namespace hunt {

class Input {
public:
    // ---- read by game code ----
    bool getKey(std::string_view key) const;      ///< held this frame
    bool getKeyDown(std::string_view key) const;  ///< went down this frame
    bool getKeyUp(std::string_view key) const;    ///< went up this frame
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    /// Virtual axis value, usually in [-1, 1]; unknown axes read 0.
    float getAxis(std::string_view axis) const;
    /// Pointer in pixels, origin at the bottom left.
    Vec2 pointerPosition() const { return m_pointer; }
    /// The pointer is over a UI element (or holds a press that began on one): a click there is
    /// the UI's, not a shot.
    bool pointerOverUi() const { return m_pointerOverUi; }
    /// The primary pointer (mouse button 0, a finger) is down, also when the UI took the press:
    /// what on-screen pads that count while held read.
    bool pointerHeld() const { return m_pointerHeld; }

    // ---- asked for by game code, honoured by the window ----
    /// Play asks for the pointer to be captured: hidden, its motion turns the view and every click
    /// is the game's. Released, the pointer is free for the UI and its motion turns nothing. The
    /// window also releases it while it has no focus. Headless it is only a flag.
    void setCursorLocked(bool locked) { m_cursorLocked = locked; }
    bool cursorLocked() const { return m_cursorLocked; }
    /// Multiplier of the look axes the window feeds from the mouse and the pad (usual 0.2–2).
    void setLookSensitivity(float s) { m_lookSensitivity = s; }
    float lookSensitivity() const { return m_lookSensitivity; }
    /// Pushing the mouse or the stick up looks down.
    void setInvertY(bool on) { m_invertY = on; }
    bool invertY() const { return m_invertY; }
    static constexpr float kDefaultLookSensitivity = 0.5f;

    // ---- fed by the window or the scenario runner ----
    void setKey(std::string_view key, bool held);
    void setMouseButton(int button, bool held);
    /// Axis value held until changed ("Mouse X" etc. are reset to 0 each frame by the window).
    void setAxis(std::string_view axis, float value);
    void setPointer(Vec2 pixels) { m_pointer = pixels; }
    void setPointerOverUi(bool over) { m_pointerOverUi = over; }
    /// Fed with every press and release of the primary pointer; setMouseButton(0, …) feeds it too.
    void setPointerHeld(bool held) { m_pointerHeld = held; }

    /// Start of a frame: latches went-down / went-up from the states fed since the last frame.
    void beginFrame();

private:
    struct Key {
        bool held = false;     // fed state
        bool current = false;  // state for this frame
        bool down = false;
        bool up = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::string_view canonicalAxis(std::string_view axis);
    static std::string_view canonicalKey(std::string_view key);
    const Key* key(std::string_view name) const;

    std::unordered_map<std::string, Key, Hash, std::equal_to<>> m_keys;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> m_axes;
    Key m_mouse[3];
    Vec2 m_pointer{0, 0};
    bool m_pointerOverUi = false;
    bool m_pointerHeld = false;
    bool m_cursorLocked = false;
    float m_lookSensitivity = kDefaultLookSensitivity;
    bool m_invertY = false;
};

}  // namespace hunt
