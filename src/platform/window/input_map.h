#pragma once
// SDL's keyboard, mouse and game controllers to the engine's keys, mouse
// buttons, pointer and virtual axes (names in platform/input/input.h). Presses
// shorter than a frame still show for one frame.
#include <string_view>
#include <unordered_set>
#include <vector>

#include <SDL.h>

#include "platform/math/math.h"

namespace hunt {

class Input;

/// The engine's name of a physical key, or "" for keys the game does not know.
std::string_view keyName(SDL_Scancode code);

class InputMapper {
public:
    ~InputMapper();
    /// Feeds one event; `pointerScale` turns window coordinates into drawable px.
    void handleEvent(const SDL_Event& e, Input& input, float pointerScale, int drawableHeight);
    /// The left press just fed went to the UI: until it is let go it is no shot, and the game's
    /// mouse button 0 does not see it.
    void consumeLeftPress(Input& input);
    /// Before a frame: the axes, the virtual keys and the pointer for this frame. Mouse motion turns
    /// the view while the pointer is `captured` or the right or middle button drags it; the pad's stick
    /// always does.
    void beginFrame(Input& input, float dt, bool captured);
    /// After a frame: releases what was pressed and let go within it.
    void endFrame(Input& input);
    /// Pointer in px from the bottom left.
    Vec2 pointer() const { return m_pointer; }
    bool pointerInWindow() const { return m_inWindow; }
    int controllers() const { return static_cast<int>(m_pads.size()); }

private:
    void setKey(Input& input, std::string_view name, bool down);
    void setButton(Input& input, int button, bool down);
    bool held(SDL_Scancode c) const { return m_keys.count(c) != 0; }

    std::unordered_set<int> m_keys;          // scancodes held
    std::unordered_set<int> m_latchedKeys;   // went down since the last frame
    std::vector<std::string_view> m_releaseAfterFrame;
    bool m_mouse[3] = {};
    bool m_mouseLatched[3] = {};
    bool m_mouseReleaseAfterFrame[3] = {};
    bool m_leftConsumed = false;  // the held left press is the UI's
    Vec2 m_mouseDelta{0, 0};
    Vec2 m_wheel{0, 0};
    Vec2 m_pointer{0, 0};
    bool m_inWindow = true;
    std::vector<SDL_GameController*> m_pads;
};

}  // namespace hunt
