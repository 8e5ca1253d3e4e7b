/*
 * Holds the fed key, button and axis states and answers queries about them. setKey and
 * setMouseButton change only the held state; beginFrame turns it into the current, down and up
 * flags that the getters read, so those answers stay fixed between two calls. Axis values skip
 * this step and can be read as soon as they are set.
 */
#include "platform/input/input.h"

#include <utility>

namespace hunt {

std::string_view Input::canonicalAxis(std::string_view axis) {
    // The touch package spells the scroll axis with a space; both names are one axis.
    return axis == "Mouse Scroll Wheel" ? std::string_view("Mouse ScrollWheel") : axis;
}

std::string_view Input::canonicalKey(std::string_view key) {
    // Packages name some keys the way their own platform spells them; each is one key here.
    static constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
        {"Left Shift", "LeftShift"},     {"Right Shift", "RightShift"}, {"Left Ctrl", "LeftControl"},
        {"Left Control", "LeftControl"}, {"Right Ctrl", "RightControl"}, {"Right Control", "RightControl"},
        {"Left Alt", "LeftAlt"},         {"Right Alt", "RightAlt"},     {"Fire1", "Fire"},
    };
    for (const auto& [alias, name] : kAliases)
        if (key == alias) return name;
    // The result views either a literal or the caller's own text, so it must not outlive the
    // argument.
    return key;
}

const Input::Key* Input::key(std::string_view name) const {
    auto it = m_keys.find(canonicalKey(name));
    // A key that was never fed has no entry, and the getters report it as not held.
    return it == m_keys.end() ? nullptr : &it->second;
}

bool Input::getKey(std::string_view k) const { const Key* s = key(k); return s && s->current; }
bool Input::getKeyDown(std::string_view k) const { const Key* s = key(k); return s && s->down; }
bool Input::getKeyUp(std::string_view k) const { const Key* s = key(k); return s && s->up; }

bool Input::getMouseButton(int b) const { return b >= 0 && b < 3 && m_mouse[b].current; }
bool Input::getMouseButtonDown(int b) const { return b >= 0 && b < 3 && m_mouse[b].down; }
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < 3 && m_mouse[b].up; }

float Input::getAxis(std::string_view axis) const {
    auto it = m_axes.find(canonicalAxis(axis));
    return it == m_axes.end() ? 0.0f : it->second;
}

void Input::setKey(std::string_view k, bool held) {
    k = canonicalKey(k);
    auto it = m_keys.find(k);
    // A string is built only the first time a key is fed; later lookups use the view directly.
    if (it == m_keys.end()) it = m_keys.emplace(std::string(k), Key{}).first;
    it->second.held = held;
}

void Input::setMouseButton(int b, bool held) {
    // pointerHeld changes at once, without waiting for beginFrame.
    if (b == 0) m_pointerHeld = held;
    if (b >= 0 && b < 3) m_mouse[b].held = held;
}

void Input::setAxis(std::string_view axis, float value) {
    axis = canonicalAxis(axis);
    auto it = m_axes.find(axis);
    if (it == m_axes.end())
        m_axes.emplace(std::string(axis), value);
    else
        it->second = value;
}

void Input::beginFrame() {
    auto latch = [](Key& k) {
        k.down = k.held && !k.current;
        k.up = !k.held && k.current;
        // current must be updated last, because down and up compare held with the previous frame's
        // value. A key kept down reads down for one frame only.
        k.current = k.held;
    };
    for (auto& [name, k] : m_keys) latch(k);
    for (Key& k : m_mouse) latch(k);
}

}  // namespace hunt
