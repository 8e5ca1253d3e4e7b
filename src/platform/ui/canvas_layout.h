#pragma once
// Canvas layout: where each UI element sits on the screen, the order elements
// draw in, and which element a pointer lands on. The window draws and routes the
// pointer with it; headless code may ask the same questions.
#include <optional>
#include <vector>

#include "platform/math/math.h"

namespace hunt {

class Canvas;
class GameObject;
class RectTransform;
class World;

/// A rectangle with the origin at the bottom left, y up.
struct UiRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// Screen px per canvas reference px on a screen of `screen` px (see Canvas::matchWidthOrHeight).
float canvasScale(const Canvas& canvas, Vec2 screen);
/// Where `rt` sits inside `parent` (both in the same units): anchors, offset, size and pivot.
UiRect layoutRect(const RectTransform& rt, const UiRect& parent);
/// The outermost canvas on the object or above it, or nullptr when the object is not UI.
Canvas* rootCanvasOf(const GameObject& object);
/// Screen px per canvas px for the object's canvas (1 when it is not UI).
float canvasScaleOf(const GameObject& object, Vec2 screen);
/// The object's rectangle in its canvas's reference px (origin at the canvas's bottom left);
/// nullopt when it is not under a canvas. An object without a RectTransform fills its parent.
std::optional<UiRect> canvasRectOf(const GameObject& object, Vec2 screen);
/// The same in screen px, origin bottom left.
std::optional<UiRect> screenRectOf(const GameObject& object, Vec2 screen);

/// One element to draw, in draw order.
struct UiNode {
    GameObject* object = nullptr;
    UiRect rect;     ///< screen px, origin bottom left
    float scale = 1; ///< screen px per canvas px
    UiRect clip;     ///< screen px it may draw in and take the pointer in: a scroll view's viewport shows only what lies inside it
};

/// Every active object under every enabled root canvas, in draw order: canvases by sorting order
/// (ties in creation order), the objects of a canvas in hierarchy pre-order (a parent under its
/// children). What lies inside a scroll view's viewport is clipped to it. Clears and refills `out`, so a caller that keeps it allocates nothing in steady state.
void collectUiNodes(const World& world, Vec2 screen, std::vector<UiNode>& out);

/// Whether the node takes the pointer: an enabled image or text marked as a raycast target, or an
/// enabled button, slider or scroll view.
bool takesPointer(const UiNode& node);
/// Index of the topmost node under `point` (screen px, origin bottom left, inside its clip) that takes the pointer, or -1.
int hitTest(const std::vector<UiNode>& nodes, Vec2 point);

/// The first active and enabled component of type T on the object or above it, up to its canvas.
template <class T> T* findHandlerAbove(GameObject* object);
/// The first object from `object` upward whose live behaviours take drag hooks (a scroll view, a pager).
GameObject* findDragTarget(GameObject* object);

}  // namespace hunt

#include "platform/object/game_object.h"

namespace hunt {

template <class T> T* findHandlerAbove(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (T* c : t->gameObject().template getComponents<T>())
            if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace hunt
