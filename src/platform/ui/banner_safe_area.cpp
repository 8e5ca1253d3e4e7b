/*
 * Converts the banner bands from screen px into canvas-px insets and writes them to the object's
 * RectTransform, once at start and again in each late update if something changed.
 */
#include "platform/ui/banner_safe_area.h"

#include "platform/ads/advert_presenter.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"

namespace hunt {

void BannerSafeArea::reflect(Reflect<BannerSafeArea>& r) {
    r.field("margin", &BannerSafeArea::margin).field("top", &BannerSafeArea::top).field("bottom", &BannerSafeArea::bottom);
}

void BannerSafeArea::start() { fit(); }

// After the frame's updates: a banner that came up in this frame is kept clear of in the same frame.
void BannerSafeArea::lateUpdate() { fit(); }

void BannerSafeArea::fit() {
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    const Screen& s = core().service<Screen>();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const AdvertPresenter::Bands bands = houseAdverts().bannerBands(w, h);
    const float scale = canvasScaleOf(gameObject(), {w, h});
    // The margin is added only when there is a band: 100 screen px at scale 2 with margin 6 gives
    // 56.
    const float t = bands.top > 0 ? bands.top / scale + margin : 0.0f;
    const float b = bands.bottom > 0 ? bands.bottom / scale + margin : 0.0f;
    // Anchors are compared too, since top and bottom start at 0 and a bannerless first call would
    // otherwise leave the panel unstretched.
    if (t == top && b == bottom && rt->anchorMin == Vec2(0, 0) && rt->anchorMax == Vec2(1, 1)) return;
    top = t;
    bottom = b;
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0.5f};
    // With t = 56, b = 0 in a 600-high parent, the height is 544 and the centre drops 28, spanning
    // 0 to 544. Insets count from the parent's edges, so the parent must span the screen's height.
    rt->sizeDelta = {0, -(t + b)};
    rt->anchoredPosition = {0, (b - t) * 0.5f};
}

}  // namespace hunt
