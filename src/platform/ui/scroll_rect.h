#pragma once
// A scroll view: the pointer drags its content inside its own rectangle (the
// viewport), the content glides on after a release and springs back inside the
// viewport's edges. Other behaviours on the same object (a pager) receive the
// same drag hooks after it, so they see the content already moved.
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/value_type.h"

namespace hunt {

template <class T> class Reflect;
class RectTransform;
struct PointerEvent;
struct UiRect;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
const EnumInfo& enumInfoOf(ScrollMovement);

class ScrollRect : public Behaviour {
public:
    static void reflect(Reflect<ScrollRect>& r);

    Ref<RectTransform> content;   ///< moved by the drag (its anchoredPosition)
    Ref<RectTransform> viewport;  ///< the window onto the content; this object's rect when unset
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;        ///< s the content takes to spring back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< share of the velocity kept after one second
    float scrollSensitivity = 1;      ///< canvas px per wheel step, × 20
    Vec2 velocity{0, 0};              ///< canvas px/s of the content, set by drags; writable

    bool dragging() const { return m_dragging; }
    /// Mouse-wheel scrolling by `steps` (positive y: the wheel turned away from the user).
    void scroll(Vec2 steps);
    /// Content offset (canvas px) that would bring the content back inside the viewport's edges.
    Vec2 boundsOffset() const;

protected:
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void lateUpdate() override;

private:
    Vec2 axisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }
    float scale() const;
    void setContentPosition(Vec2 p);

    bool m_dragging = false;
    Vec2 m_pointerStart{0, 0};  // canvas px
    Vec2 m_contentStart{0, 0};
    Vec2 m_previousPosition{0, 0};
};

}  // namespace hunt
