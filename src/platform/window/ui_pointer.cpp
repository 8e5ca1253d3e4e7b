/*
 * Turns pointer presses, moves, releases and wheel steps into slider values, button clicks, drag
 * events, scrolling and hover state. A press picks its targets once, and later moves and the
 * release act on those until the release or a cancel clears them. Immediate-mode GUI commands are
 * tested before canvas elements, so a press or hover on one does not reach the canvas beneath.
 * Positions come in with y running up from the bottom and are flipped only for the GUI.
 */
#include "platform/window/ui_pointer.h"

#include <algorithm>

#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ui/gui.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {

Vec2 screenSize(Engine& e) { return {static_cast<float>(e.screen().width), static_cast<float>(e.screen().height)}; }

/// The GUI's rectangles run from the top left.
Vec2 topLeft(Engine& e, Vec2 p) { return {p.x, static_cast<float>(e.screen().height) - p.y}; }

/// The nearer of a button or a slider above the object: the one the press is for.
void controlsAbove(GameObject* o, Button*& button, Slider*& slider) {
    // At most one of the two outputs is set. Inactive or disabled controls are passed over and the
    // climb goes on to the parent, but one that is merely not interactable still ends it. On the
    // same object a slider wins over a button.
    button = nullptr;
    slider = nullptr;
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        for (Slider* s : t->gameObject().componentsOf<Slider>())
            if (s->isActiveAndEnabled()) {
                slider = s;
                return;
            }
        for (Button* b : t->gameObject().componentsOf<Button>())
            if (b->isActiveAndEnabled()) {
                button = b;
                return;
            }
    }
}

}  // namespace

// Rebuilds the node list that objectAt searches, so it has to run first whenever the canvas may
// have changed since the last hit test.
void UiPointer::layout(Engine& engine) { collectUiNodes(engine.world(), screenSize(engine), m_nodes); }

GameObject* UiPointer::objectAt(Vec2 p) const {
    const int i = hitTest(m_nodes, p);
    return i < 0 ? nullptr : m_nodes[static_cast<size_t>(i)].object;
}

const GuiCommand* UiPointer::guiAt(Engine& engine, Vec2 p) const {
    // Last frame's GUI: that is what the player sees and aims at. The last drawn is on top.
    const Vec2 q = topLeft(engine, p);
    const auto& commands = Gui::instance().commands();
    // Counts down without unsigned wrap-around: three commands give 2, 1, 0, and an empty list
    // gives no pass.
    for (size_t i = commands.size(); i-- > 0;) {
        const GuiCommand& c = commands[i];
        // Labels take no input, so what lies under one can still be hit.
        if (c.kind == GuiCommand::Kind::Label) continue;
        if (q.x >= c.rect.x && q.x <= c.rect.x + c.rect.width && q.y >= c.rect.y && q.y <= c.rect.y + c.rect.height) return &c;
    }
    return nullptr;
}

void UiPointer::setSlider(Engine& engine, Vec2 p) {
    Slider* s = m_pressSlider.get();
    if (!s || !s->interactable) return;
    const auto r = screenRectOf(s->gameObject(), screenSize(engine));
    // A rect without width would make the division below meaningless.
    if (!r || r->size().x <= 0) return;
    // With a left edge at 100 and a width of 200, x = 150 gives 0.25, which is 2.5 on a range of 0
    // to 10. The clamp holds the value at an end while the pointer is dragged past it.
    const float t = std::clamp((p.x - r->min.x) / r->size().x, 0.0f, 1.0f);
    s->setValue(s->minValue + (s->maxValue - s->minValue) * t);
}

bool UiPointer::press(Engine& engine, Vec2 p) {
    m_held = true;
    m_position = m_last = m_pressPosition = p;
    m_dragging = false;
    m_pressButton = nullptr;
    m_pressSlider = nullptr;
    m_dragTarget = nullptr;
    const GuiCommand* gui = guiAt(engine, p);
    m_guiPress = gui != nullptr;
    if (m_guiPress) {
        // A GUI slider follows the pointer from the press on; a GUI button fires on release.
        if (gui->kind == GuiCommand::Kind::Slider) Gui::instance().clickAt(topLeft(engine, p));
        m_pressOnUi = true;
        return true;
    }
    layout(engine);
    GameObject* hit = objectAt(p);
    m_pressOnUi = hit != nullptr;
    if (!hit) return false;
    Button* button = nullptr;
    Slider* slider = nullptr;
    controlsAbove(hit, button, slider);
    m_pressButton = button;
    m_pressSlider = slider;
    // Found in addition to the button, so a press on a button inside a draggable area stays
    // undecided until the pointer has moved far enough.
    m_dragTarget = findDragTarget(hit);
    if (slider) setSlider(engine, p);
    return true;
}

void UiPointer::move(Engine& engine, Vec2 p) {
    m_position = p;
    if (!m_held) {
        m_last = p;
        return;
    }
    if (m_guiPress) {
        if (const GuiCommand* c = guiAt(engine, p); c && c->kind == GuiCommand::Kind::Slider)
            Gui::instance().clickAt(topLeft(engine, p));
        m_last = p;
        return;
    }
    if (m_pressSlider) {
        setSlider(engine, p);
    } else if (GameObject* target = m_dragTarget.get()) {
        PointerEvent e;
        e.pressPosition = m_pressPosition;
        if (!m_dragging && distance(p, m_pressPosition) >= kDragThreshold) {
            // From here on it is a drag: the button under the press will not click.
            m_dragging = true;
            m_pressButton = nullptr;
            e.position = m_pressPosition;
            engine.world().sendDrag(*target, World::DragPhase::Begin, e);
            // Smaller moves have already advanced m_last. Going back to the press point makes the
            // first delta cover the whole way: pressed at y = 10 and now at 30, it is 20.
            m_last = m_pressPosition;
        }
        if (m_dragging) {
            e.position = p;
            e.delta = p - m_last;
            engine.world().sendDrag(*target, World::DragPhase::Drag, e);
        }
    }
    m_last = p;
}

void UiPointer::release(Engine& engine, Vec2 p) {
    if (!m_held) return;
    m_held = false;
    m_position = p;
    if (m_guiPress) {
        m_guiPress = false;
        if (guiAt(engine, p)) Gui::instance().clickAt(topLeft(engine, p));
        return;
    }
    if (m_dragging) {
        m_dragging = false;
        if (GameObject* target = m_dragTarget.get()) {
            PointerEvent e;
            e.position = p;
            e.pressPosition = m_pressPosition;
            engine.world().sendDrag(*target, World::DragPhase::End, e);
        }
    } else if (Button* b = m_pressButton.get()) {
        // A click needs the release over the same button.
        layout(engine);
        Button* over = nullptr;
        Slider* slider = nullptr;
        controlsAbove(objectAt(p), over, slider);
        // Sliding off the button and letting go elsewhere therefore does nothing.
        if (over == b) b->click();
    }
    m_pressButton = nullptr;
    m_pressSlider = nullptr;
    m_dragTarget = nullptr;
}

// Drops the press with no click and no End event; a release that follows returns at once because
// m_held is false.
void UiPointer::cancel() {
    m_held = false;
    m_guiPress = false;
    m_pressOnUi = false;
    m_dragging = false;
    m_pressButton = nullptr;
    m_pressSlider = nullptr;
    m_dragTarget = nullptr;
}

bool UiPointer::wheel(Engine& engine, Vec2 p, Vec2 steps) {
    layout(engine);
    GameObject* hit = objectAt(p);
    if (!hit) return false;
    // The wheel scrolls the nearest scroll view above what the pointer is on.
    if (ScrollRect* s = findHandlerAbove<ScrollRect>(hit)) {
        s->scroll(steps);
        return true;
    }
    return false;
}

void UiPointer::refresh(Engine& engine, Vec2 p, bool inWindow) {
    // Taken before m_hover is cleared, so the hover feedback fires on entering a button and not on
    // every refresh while the pointer rests there.
    const Button* was = m_hover.get();
    m_position = p;
    m_inWindow = inWindow;
    m_hover = nullptr;
    m_overUi = false;
    if (!inWindow) return;
    if (guiAt(engine, p)) {
        m_overUi = true;
        return;
    }
    layout(engine);
    GameObject* hit = objectAt(p);
    m_overUi = hit != nullptr;
    Button* b = nullptr;
    Slider* s = nullptr;
    controlsAbove(hit, b, s);
    m_hover = b;
    if (b && b != was && b->interactable) buttonFeedback(*b, ButtonEvent::Hovered);
}

}  // namespace hunt
