#pragma once
// Routes the mouse (or a finger) to the UI: the immediate-mode GUI's controls
// first, then canvas elements top down in draw order. A press and release on
// the same button clicks it; a press that moves on a scroll view drags it (and
// cancels the click); a slider follows the pointer while held.
#include <vector>

#include "platform/math/math.h"
#include "platform/object/ref.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"

namespace hunt {

class Engine;
class GameObject;
struct GuiCommand;

class UiPointer {
public:
    /// Pointer positions are px from the bottom left of the screen.
    /// Returns whether the press landed on the UI (so it is not a shot in the game).
    bool press(Engine& engine, Vec2 p);
    void move(Engine& engine, Vec2 p);
    void release(Engine& engine, Vec2 p);
    /// Wheel steps over a scroll view scroll it; returns whether one took them.
    bool wheel(Engine& engine, Vec2 p, Vec2 steps);
    /// Drops a press in progress without clicking anything (the pointer was captured by play).
    void cancel();
    /// Re-checks what the pointer hovers (before drawing).
    void refresh(Engine& engine, Vec2 p, bool inWindow);

    Button* hovered() const { return m_hover.get(); }
    Button* pressedButton() const { return m_pressButton.get(); }
    bool held() const { return m_held; }
    bool pressOnUi() const { return m_pressOnUi; }
    Vec2 position() const { return m_position; }
    bool inWindow() const { return m_inWindow; }
    /// The pointer is over something of the UI that takes it (as of the last refresh).
    bool overUi() const { return m_overUi; }
    /// Px a press may move before it becomes a drag.
    static constexpr float kDragThreshold = 8;

private:
    void layout(Engine& engine);
    GameObject* objectAt(Vec2 p) const;
    const GuiCommand* guiAt(Engine& engine, Vec2 p) const;
    void setSlider(Engine& engine, Vec2 p);

    std::vector<UiNode> m_nodes;
    Ref<Button> m_pressButton;
    Ref<Button> m_hover;
    Ref<Slider> m_pressSlider;
    Ref<GameObject> m_dragTarget;
    bool m_dragging = false;
    bool m_guiPress = false;
    bool m_pressOnUi = false;
    bool m_held = false;
    bool m_inWindow = false;
    bool m_overUi = false;
    Vec2 m_pressPosition{0, 0};
    Vec2 m_last{0, 0};
    Vec2 m_position{0, 0};
};

}  // namespace hunt
