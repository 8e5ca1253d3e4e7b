#include "platform/ui/ui_focus.h"

#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"
#include "platform/ui/scroll_rect.h"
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


bool usable(const Button& b) { return b.interactable && b.isActiveAndEnabled(); }
bool usable(const Slider& s) { return s.interactable && s.isActiveAndEnabled(); }

/// Whether the topmost element at `p` is `o` or lies inside it.
bool onTop(const std::vector<UiNode>& nodes, const GameObject& o, Vec2 p) {
    const int top = hitTest(nodes, p);
    if (top < 0) return false;
    for (Transform* t = &nodes[static_cast<size_t>(top)].object->transform(); t; t = t->parent())
        if (&t->gameObject() == &o) return true;
    return false;
}
}  // namespace

Button* UiFocus::focused() const {
    Button* b = m_focus.get();
    return b && usable(*b) ? b : nullptr;
}

Slider* UiFocus::focusedSlider() const {
    Slider* s = m_focusSlider.get();
    return s && usable(*s) ? s : nullptr;
}

GameObject* UiFocus::focusedObject() const {
    if (Button* b = focused()) return &b->gameObject();
    if (Slider* s = focusedSlider()) return &s->gameObject();
    return nullptr;
}

void UiFocus::focus(Button* b) {
    m_focus = b;
    m_focusSlider = {};
}

void UiFocus::focus(Slider* s) {
    m_focus = {};
    m_focusSlider = s;
}

void UiFocus::focus(GameObject* o) {
    if (!o) return clear();
    if (Button* b = o->getComponent<Button>()) return focus(b);
    focus(o->getComponent<Slider>());
}

void UiFocus::clear() {
    m_focus = {};
    m_focusSlider = {};
}

void UiFocus::collectCandidates() {
    m_candidates.clear();
    const Vec2 screen = screenSize(m_engine);
    collectUiNodes(m_engine.world(), screen, m_nodes);
    for (const UiNode& n : m_nodes) {
        Button* b = n.object->getComponent<Button>();
        if (b && !usable(*b)) b = nullptr;
        Slider* sl = b ? nullptr : n.object->getComponent<Slider>();
        if (sl && !usable(*sl)) sl = nullptr;
        if (!b && !sl) continue;
        const Vec2 c = n.rect.center();
        // A control under a panel is not one the player can use.
        if (onTop(m_nodes, *n.object, c)) {
            m_candidates.push_back({n.object, b, sl, c, nullptr});
            continue;
        }
        // One a scroll view holds out of sight is, when the view itself can be reached: taking
        // the focus brings it into the view.
        if (n.clip.contains(c) || !n.object->transform().parent()) continue;
        ScrollRect* view = findHandlerAbove<ScrollRect>(&n.object->transform().parent()->gameObject());
        if (!view) continue;
        const GameObject& viewObject = view->viewport ? view->viewport->gameObject() : view->gameObject();
        const auto r = screenRectOf(viewObject, screen);
        if (r && onTop(m_nodes, view->gameObject(), r->center())) m_candidates.push_back({n.object, b, sl, c, view});
    }
}

void UiFocus::reveal(ScrollRect& view, GameObject& item) {
    for (FocusReveal* r : view.gameObject().componentsOf<FocusReveal>())
        if (r->revealFocus(item)) return;
    // A plain scroll view: move the content just enough to show the item whole (its start edge
    // when it is larger than the view).
    RectTransform* content = view.content.get();
    const Vec2 screen = screenSize(m_engine);
    const GameObject& viewObject = view.viewport ? view.viewport->gameObject() : view.gameObject();
    const auto itemRect = screenRectOf(item, screen);
    const auto viewRect = screenRectOf(viewObject, screen);
    const float scale = canvasScaleOf(view.gameObject(), screen);
    if (!content || !itemRect || !viewRect || scale <= 0) return;
    Vec2 shift{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? view.horizontal : view.vertical)) continue;
        const float lo = itemRect->min[axis], hi = itemRect->max[axis];
        const float vlo = viewRect->min[axis], vhi = viewRect->max[axis];
        const bool larger = hi - lo > vhi - vlo;
        // The start edge is the left along x and the top along y.
        if (axis == 0) {
            if (larger || lo < vlo) shift.x = vlo - lo;
            else if (hi > vhi) shift.x = vhi - hi;
        } else {
            if (larger || hi > vhi) shift.y = vhi - hi;
            else if (lo < vlo) shift.y = vlo - lo;
        }
    }
    content->anchoredPosition += shift / scale;
    view.velocity = {0, 0};
}

const UiFocus::Candidate* UiFocus::pick(const GameObject* from, Vec2 direction) {
    collectCandidates();
    const Candidate* at = nullptr;
    for (const Candidate& c : m_candidates)
        if (c.object == from) at = &c;
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    if (!at) {
        // Nothing focused (or the focus went away with its screen): start at the top left of
        // what is in sight.
        const float h = screenSize(m_engine).y;
        for (const Candidate& c : m_candidates) {
            if (c.hiddenIn) continue;
            const float score = (h - c.center.y) * kOffAxisWeight + c.center.x;
            if (score < bestScore) bestScore = score, best = &c;
        }
        return best;
    }
    const Vec2 d = glm::normalize(direction);
    for (const Candidate& c : m_candidates) {
        if (c.object == at->object) continue;
        const Vec2 v = c.center - at->center;
        const float along = glm::dot(v, d);
        const float off = std::abs(v.x * d.y - v.y * d.x);
        if (along <= 0.5f || off > along) continue;  // not within 45 degrees of that direction
        const float score = along + off * kOffAxisWeight;
        if (score < bestScore) bestScore = score, best = &c;
    }
    return best;
}

GameObject* UiFocus::neighbour(const GameObject* from, Vec2 direction) {
    const Candidate* c = pick(from, direction);
    return c ? c->object : nullptr;
}

Button* UiFocus::move(Vec2 direction) {
    const Candidate* best = pick(focusedObject(), direction);
    if (!best) return focused();
    if (best->hiddenIn) reveal(*best->hiddenIn, *best->object);
    if (best->button) {
        focus(best->button);
        buttonFeedback(*best->button, ButtonEvent::Hovered);  // a focus arriving is heard like the pointer's
    } else {
        focus(best->slider);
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
    bool left = in.getKeyDown(kNavigateLeft), right = in.getKeyDown(kNavigateRight);
    // Left and right move a focused slider as a drag would; up and down move on from it.
    if (Slider* s = focusedSlider(); s && (left || right)) {
        const float step = (s->maxValue - s->minValue) * kSliderFocusStep;
        s->setValue(s->value + (static_cast<float>(right) - static_cast<float>(left)) * step);
        left = right = false;
    }
    if (up || down || left || right) {
        const Vec2 d(static_cast<float>(right) - static_cast<float>(left), static_cast<float>(up) - static_cast<float>(down));
        if (d.x != 0 || d.y != 0) move(d);
    }
    if (in.getKeyDown(kSubmit)) submit();
}

}  // namespace hunt
