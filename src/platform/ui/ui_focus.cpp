#include "platform/ui/ui_focus.h"

#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {
/// How much a step off the direction's axis counts against a candidate, against one along it:
/// the button straight below wins over a nearer one diagonally below. Candidates lie within 45
/// degrees of the direction, so Right never jumps to a row above.
constexpr float kOffAxisWeight = 2.5f;

Vec2 screenSize(const EngineCore& e) {
    const Screen* s = e.findService<Screen>();
    return s ? Vec2(static_cast<float>(s->width), static_cast<float>(s->height)) : Vec2(1280, 720);
}
}  // namespace

Button* UiFocus::focused() const {
    Button* b = m_focus.get();
    return b && reachable(*b) ? b : nullptr;
}

void UiFocus::focus(Button* b) { m_focus = b; }

bool UiFocus::reachable(const Button& b) const { return b.interactable && b.isActiveAndEnabled(); }

void UiFocus::collectCandidates() {
    m_candidates.clear();
    collectUiNodes(m_engine.world(), screenSize(m_engine), m_nodes);
    for (const UiNode& n : m_nodes) {
        Button* b = n.object->getComponent<Button>();
        if (!b || !reachable(*b)) continue;
        const Vec2 c = n.rect.center();
        // A button under a panel, or scrolled out of its view, is not one the player can press.
        const int top = hitTest(m_nodes, c);
        if (top < 0) continue;
        bool mine = false;
        for (Transform* t = &m_nodes[static_cast<size_t>(top)].object->transform(); t && !mine; t = t->parent())
            mine = &t->gameObject() == n.object;
        if (mine) m_candidates.push_back({b, c});
    }
}

Button* UiFocus::move(Vec2 direction) {
    collectCandidates();
    if (m_candidates.empty()) return nullptr;
    Button* current = focused();
    const Candidate* from = nullptr;
    for (const Candidate& c : m_candidates)
        if (c.button == current) from = &c;
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    if (!from) {
        // Nothing focused (or the focus went away with its screen): start at the top left.
        const float h = screenSize(m_engine).y;
        for (const Candidate& c : m_candidates) {
            const float score = (h - c.center.y) * kOffAxisWeight + c.center.x;
            if (score < bestScore) bestScore = score, best = &c;
        }
    } else {
        const Vec2 d = glm::normalize(direction);
        for (const Candidate& c : m_candidates) {
            if (c.button == from->button) continue;
            const Vec2 v = c.center - from->center;
            const float along = glm::dot(v, d);
            const float off = std::abs(v.x * d.y - v.y * d.x);
            if (along <= 0.5f || off > along) continue;  // not within 45 degrees of that direction
            const float score = along + off * kOffAxisWeight;
            if (score < bestScore) bestScore = score, best = &c;
        }
    }
    if (best) {
        m_focus = best->button;
        buttonFeedback(*best->button, ButtonEvent::Hovered);  // a focus arriving is heard like the pointer's
    }
    return focused();
}

bool UiFocus::submit() {
    Button* b = focused();
    return b && b->click();
}

void UiFocus::deliverEvents(double) {
    Input& in = m_engine.input();
    // A captured pointer means play: the stick and the arrow keys steer, they do not pick buttons.
    if (in.cursorLocked()) return;
    const bool up = in.getKeyDown(kNavigateUp), down = in.getKeyDown(kNavigateDown);
    const bool left = in.getKeyDown(kNavigateLeft), right = in.getKeyDown(kNavigateRight);
    if (up || down || left || right) {
        const Vec2 d(static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down));
        if (d.x != 0 || d.y != 0) move(d);
    }
    if (in.getKeyDown(kSubmit)) submit();
}

}  // namespace hunt
