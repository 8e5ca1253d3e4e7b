/*
 * Moves a content rectangle under a viewport by drag, wheel and inertia, and keeps it at the
 * viewport's edges as the movement type asks. Drag and wheel input place the content at once
 * through setContentPosition, and boundsOffset then measures how far it has left the edges. While
 * a drag lasts, lateUpdate only gathers its speed in velocity; otherwise it spends that speed on
 * gliding or springing back. Pointer positions arrive in screen pixels and are divided by the
 * canvas scale, so all stored positions are in canvas pixels.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {

/// Beyond the edge the content follows the pointer less and less, never more than a viewport.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the overstretch. In a 400 px view, 100 px gives (1 - 1 /
    // 1.1375) * 400, about 48 px. An empty view returned earlier, as it would divide by zero.
    return (1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

Vec2 screenOf(EngineCore& e) {
    const Screen& s = e.service<Screen>();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace

const EnumInfo& enumInfoOf(ScrollMovement) {
    static const EnumInfo e{"ScrollMovement", {"Unrestricted", "Elastic", "Clamped"}};
    return e;
}

void ScrollRect::reflect(Reflect<ScrollRect>& r) {
    r.field("content", &ScrollRect::content).field("viewport", &ScrollRect::viewport);
    r.field("horizontal", &ScrollRect::horizontal).field("vertical", &ScrollRect::vertical);
    r.field("movementType", &ScrollRect::movementType).field("elasticity", &ScrollRect::elasticity);
    r.field("inertia", &ScrollRect::inertia).field("decelerationRate", &ScrollRect::decelerationRate);
    r.field("scrollSensitivity", &ScrollRect::scrollSensitivity).field("velocity", &ScrollRect::velocity);
}

float ScrollRect::scale() const {
    const float s = canvasScaleOf(gameObject(), screenOf(core()));
    // Callers divide by this, so a scale that is not positive becomes 1.
    return s > 0 ? s : 1;
}

void ScrollRect::setContentPosition(Vec2 p) {
    if (RectTransform* c = content.get()) {
        const Vec2 mask = axisMask();
        // The mask is 1 on an enabled axis and 0 on a disabled one, so p is taken only where
        // scrolling is allowed and the other coordinate keeps its present value.
        c->anchoredPosition = c->anchoredPosition * (Vec2(1, 1) - mask) + p * mask;
    }
}

Vec2 ScrollRect::boundsOffset() const {
    RectTransform* c = content.get();
    if (!c || movementType == ScrollMovement::Unrestricted) return {0, 0};
    const Vec2 screen = screenOf(core());
    const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
    const auto view = canvasRectOf(viewObject, screen);
    const auto box = canvasRectOf(c->gameObject(), screen);
    if (!view || !box) return {0, 0};
    Vec2 offset{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        float lo = box->min[axis], hi = box->max[axis];
        const float contentSize = hi - lo, viewSize = view->size()[axis];
        // Content smaller than the view may move within it, kept around its pivot.
        if (contentSize < viewSize) {
            // The box is widened to exactly the view's size, shared out by the pivot. A 300 px
            // tall content in a 400 px view with pivot y 1 gets all 100 px below it, so the offset
            // is zero only when its top meets the view's top.
            const float extra = viewSize - contentSize;
            lo -= extra * c->pivot[axis];
            hi += extra * (1 - c->pivot[axis]);
        }
        // The box is now at least as large as the view, so a gap can open at only one end. A view
        // of 0 to 400 with content from 30 to 630 gives -30.
        if (lo > view->min[axis]) offset[axis] = view->min[axis] - lo;
        else if (hi < view->max[axis]) offset[axis] = view->max[axis] - hi;
    }
    return offset * axisMask();
}

void ScrollRect::onBeginDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c) return;
    m_dragging = true;
    // Grabbing the content stops a running glide; the speed is then built up anew by lateUpdate
    // from the drag itself.
    velocity = {0, 0};
    m_pointerStart = e.position / scale();
    m_contentStart = c->anchoredPosition;
    m_previousPosition = c->anchoredPosition;
}

void ScrollRect::onDrag(const PointerEvent& e) {
    RectTransform* c = content.get();
    if (!c || !m_dragging) return;
    // Computed from where the drag began, not added up event by event, so the corrections below
    // never accumulate. A pointer 60 screen px from its start at scale 2 puts the content 30 px
    // from its own.
    Vec2 target = m_contentStart + (e.position / scale() - m_pointerStart);
    setContentPosition(target);
    // Measured after the move, because boundsOffset reads the content's current rectangle.
    const Vec2 offset = boundsOffset();
    if (offset != Vec2(0, 0)) {
        if (movementType == ScrollMovement::Clamped) {
            setContentPosition(c->anchoredPosition + offset);
        } else if (movementType == ScrollMovement::Elastic) {
            const Vec2 screen = screenOf(core());
            const GameObject& viewObject = viewport ? viewport->gameObject() : gameObject();
            const Vec2 viewSize = canvasRectOf(viewObject, screen).value_or(UiRect{}).size();
            Vec2 p = c->anchoredPosition;
            for (int axis = 0; axis < 2; ++axis)
                if (offset[axis] != 0) p[axis] = p[axis] + offset[axis] - rubberDelta(offset[axis], viewSize[axis]);
            setContentPosition(p);
        }
    }
}

// The velocity stays as the drag left it, and lateUpdate carries on from there.
void ScrollRect::onEndDrag(const PointerEvent&) { m_dragging = false; }

void ScrollRect::scroll(Vec2 steps) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 delta = steps * (20 * scrollSensitivity);
    delta.y = -delta.y;  // the wheel turned away shows what is above
    // A view that scrolls only sideways also answers a plain vertical wheel: at sensitivity 1,
    // steps of (0, 1) become -20 px along x.
    if (!vertical && horizontal && delta.x == 0) delta.x = delta.y;
    setContentPosition(c->anchoredPosition + delta);
    // Elastic content may be left past the edge here; lateUpdate springs it back.
    if (movementType == ScrollMovement::Clamped) setContentPosition(c->anchoredPosition + boundsOffset());
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = core().time().unscaledDeltaTime;
    if (dt <= 0) return;
    if (!m_dragging) {
        const Vec2 offset = boundsOffset();
        Vec2 p = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && offset[axis] != 0) {
                float v = velocity[axis];
                // The target is the edge itself, the present position plus the offset. The speed
                // goes through v so that the spring continues smoothly from a glide, and the floor
                // on the time keeps an elasticity of 0 usable.
                p[axis] = smoothDamp(p[axis], p[axis] + offset[axis], v, std::max(0.0001f, elasticity), kNoSpeedLimit, dt);
                velocity[axis] = std::abs(v) < 1 ? 0 : v;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // 200 px/s falls to 27 after one second, however many frames that took. The clamp
                // keeps the speed from growing.
                velocity[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
                p[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        velocity *= axisMask();
        if (p != c->anchoredPosition) setContentPosition(p);
        if (movementType == ScrollMovement::Clamped) {
            // Measured again, since the glide has just moved the content. Only the axis that hit
            // an edge loses its speed; the other glides on.
            const Vec2 o = boundsOffset();
            if (o != Vec2(0, 0)) {
                setContentPosition(c->anchoredPosition + o);
                if (o.x != 0) velocity.x = 0;
                if (o.y != 0) velocity.y = 0;
            }
        }
    } else if (inertia) {
        // The release speed is the drag's recent speed, smoothed over a few frames.
        const Vec2 now = (c->anchoredPosition - m_previousPosition) / dt;
        // At 60 frames per second each frame moves the speed a sixth of the way to the latest one,
        // and from 0.1 s per frame it replaces it. Holding the pointer still therefore lets the
        // speed fade before the release.
        velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
    }
    m_previousPosition = c->anchoredPosition;
}

}  // namespace hunt
