#include "platform/ui/canvas_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/object/reflect.h"
#include "platform/runtime/world.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"

namespace hunt {

float canvasScale(const Canvas& canvas, Vec2 screen) {
    const Vec2 ref = canvas.referenceResolution;
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float match = std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(screen.x / ref.x), logH = std::log2(screen.y / ref.y);
    return std::exp2(logW + (logH - logW) * match);
}

UiRect layoutRect(const RectTransform& rt, const UiRect& parent) {
    const Vec2 ps = parent.size();
    const Vec2 anchorMin = parent.min + ps * rt.anchorMin;
    const Vec2 anchorMax = parent.min + ps * rt.anchorMax;
    // The element's transform scale grows or shrinks its rectangle about the pivot (clips animate it).
    const Vec3 k = rt.gameObjectPtr() ? rt.transform().localScale : Vec3(1, 1, 1);
    const Vec2 size = glm::max(((anchorMax - anchorMin) + rt.sizeDelta) * Vec2(k.x, k.y), Vec2(0, 0));
    // anchoredPosition runs from the pivot's spot between the anchors to the pivot itself.
    const Vec2 pivotAt = anchorMin + (anchorMax - anchorMin) * rt.pivot + rt.anchoredPosition;
    UiRect r;
    r.min = pivotAt - size * rt.pivot;
    r.max = r.min + size;
    return r;
}

Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
    return root;
}

float canvasScaleOf(const GameObject& object, Vec2 screen) {
    const Canvas* c = rootCanvasOf(object);
    return c ? canvasScale(*c, screen) : 1.0f;
}

namespace {

/// The rect of `t` laid out level by level down from the canvas. Recursion rather than a list of
/// the levels: pads and markers ask for their rect every frame, and a frame allocates nothing.
UiRect rectBelowCanvas(const Transform& t, const GameObject& canvas, const UiRect& canvasRect) {
    if (&t.gameObject() == &canvas || !t.parent()) return canvasRect;
    const UiRect parent = rectBelowCanvas(*t.parent(), canvas, canvasRect);
    const RectTransform* rt = t.gameObject().getComponent<RectTransform>();
    return rt ? layoutRect(*rt, parent) : parent;
}

}  // namespace

std::optional<UiRect> canvasRectOf(const GameObject& object, Vec2 screen) {
    const Canvas* canvas = rootCanvasOf(object);
    if (!canvas) return std::nullopt;
    const float scale = canvasScale(*canvas, screen);
    return rectBelowCanvas(object.transform(), canvas->gameObject(), UiRect{{0, 0}, screen / scale});
}

std::optional<UiRect> screenRectOf(const GameObject& object, Vec2 screen) {
    auto r = canvasRectOf(object, screen);
    if (!r) return r;
    const float s = canvasScaleOf(object, screen);
    return UiRect{r->min * s, r->max * s};
}

namespace {

UiRect intersect(const UiRect& a, const UiRect& b) {
    UiRect r{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    r.max = glm::max(r.max, r.min);
    return r;
}

/// `viewport` is the object whose rect clips its subtree once reached (a scroll view's viewport).
void collectTree(GameObject& o, const UiRect& parentCanvasRect, float scale, UiRect clip, const GameObject* viewport,
                 std::vector<UiNode>& out) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    UiRect r = parentCanvasRect;
    if (const RectTransform* rt = o.getComponent<RectTransform>()) r = layoutRect(*rt, parentCanvasRect);
    const UiRect screenRect{r.min * scale, r.max * scale};
    out.push_back({&o, screenRect, scale, clip});
    for (const ScrollRect* s : o.componentsOf<ScrollRect>())
        if (s->enabled()) viewport = s->viewport ? &s->viewport->gameObject() : &o;
    if (viewport == &o) {
        clip = intersect(clip, screenRect);
        viewport = nullptr;
    }
    for (Transform* c : o.transform().children()) collectTree(c->gameObject(), r, scale, clip, viewport, out);
}

}  // namespace

void collectUiNodes(const World& world, Vec2 screen, std::vector<UiNode>& out) {
    out.clear();
    // Main thread only: kept between frames so a steady frame takes no memory.
    static std::vector<Canvas*> roots;
    world.findAllInto(roots);
    std::erase_if(roots, [](Canvas* c) {
        if (!c->isActiveAndEnabled()) return true;
        const Transform* p = c->transform().parent();
        return p && rootCanvasOf(p->gameObject()) != nullptr;  // nested canvases draw with their root
    });
    // Equal orders keep their creation order (a stable sort would take a buffer every frame).
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->creationOrder() < b->creationOrder();
    });
    for (Canvas* c : roots) {
        const float scale = canvasScale(*c, screen);
        // The root canvas always covers the screen; its own RectTransform is ignored.
        GameObject& o = c->gameObject();
        const UiRect full{{0, 0}, screen / scale};
        const UiRect screenRect{{0, 0}, screen};
        out.push_back({&o, screenRect, scale, screenRect});
        for (Transform* t : o.transform().children()) collectTree(t->gameObject(), full, scale, screenRect, nullptr, out);
    }
}

bool takesPointer(const UiNode& node) {
    const GameObject& o = *node.object;
    for (const Image* i : o.componentsOf<Image>())
        if (i->raycastTarget && i->enabled()) return true;
    for (const Text* t : o.componentsOf<Text>())
        if (t->raycastTarget && t->enabled()) return true;
    for (const Button* b : o.componentsOf<Button>())
        if (b->enabled()) return true;
    for (const Slider* s : o.componentsOf<Slider>())
        if (s->enabled()) return true;
    for (const ScrollRect* s : o.componentsOf<ScrollRect>())
        if (s->enabled()) return true;
    return false;
}

int hitTest(const std::vector<UiNode>& nodes, Vec2 point) {
    for (size_t i = nodes.size(); i-- > 0;)
        if (nodes[i].rect.contains(point) && nodes[i].clip.contains(point) && takesPointer(nodes[i])) return static_cast<int>(i);
    return -1;
}

GameObject* findDragTarget(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if ((c->type().hooks & kHookDrag) && c->isActiveAndEnabled()) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace hunt
