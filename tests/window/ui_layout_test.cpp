// Canvas layout, draw order, pointer hit-testing and scroll views, headless (no window needed).
#include <filesystem>

#include <gtest/gtest.h>

#include "core/game_types.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/gui.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"
#include "temp_dir.h"

namespace hunt::test {
namespace {

// Fixture for the headless UI tests. Each test gets a new engine whose world holds one Canvas
// object, hangs elements under it with element(), and then calls the layout, hit-test or camera
// functions directly, with no window or rendered picture involved.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameTypes();
        engine = std::make_unique<Engine>(EngineOptions{HUNT_CONTENT_DIR, m_data.path(), 1, false});
        canvasObject = engine->world().createObject("Canvas");
        canvas = canvasObject->addComponent<Canvas>();
    }
    void TearDown() override {
        // Members are destroyed in reverse order of declaration, so m_data would go before the
        // engine. Resetting here ends the engine while its data directory object still exists.
        engine.reset();
    }
    /// A child element with a rect of `size` px centred at `centre` px of its parent's bottom left.
    GameObject* element(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* o = engine->world().createObject(name, &parent->transform());
        auto* rt = o->addComponent<RectTransform>();
        // With both anchors on the parent's bottom left corner there is no stretch, so sizeDelta
        // is the size itself and anchoredPosition counts from that corner. It places the centre
        // because the pivot keeps its default in the middle.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre;
        rt->sizeDelta = size;
        return o;
    }
    // Sets only the numbers the engine reports. Rects are worked out from screenSize() when asked
    // for, so a test may call this after its elements exist.
    void screen(int w, int h) {
        engine->screen().width = w;
        engine->screen().height = h;
    }
    Vec2 screenSize() const { return {static_cast<float>(engine->screen().width), static_cast<float>(engine->screen().height)}; }

    std::unique_ptr<Engine> engine;
    // Both pointers refer to objects in the engine's world and dangle once TearDown has reset it.
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

private:
    TempDir m_data{"ui"};
};

// The size is the span between the anchors plus sizeDelta, and the pivot lands on the anchor point
// plus anchoredPosition. First case: the anchor is (640, 720), the offset brings the pivot to
// (640, 680), and 220 x 60 around it gives 530..750 by 650..710. Second case: the width is 1280 -
// 20 = 1260, centred, so 10..1270.
TEST(CanvasLayout, AnchorsOffsetsAndPivots) {
    struct Case {
        Vec2 anchorMin, anchorMax, position, size, pivot;
        UiRect want;
    };
    const UiRect parent{{0, 0}, {1280, 720}};
    const Case cases[] = {
        // Top centre, 40 px down (a countdown).
        {{0.5f, 1}, {0.5f, 1}, {0, -40}, {220, 60}, {0.5f, 0.5f}, {{530, 650}, {750, 710}}},
        // Stretched over the parent, inset 10 px on every side.
        {{0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f}, {{10, 10}, {1270, 710}}},
        // Right edge, pivot at its right: the offset places the right side.
        {{1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 50}, {1, 0.5f}, {{1170, 335}, {1270, 385}}},
        // Stretched horizontally only, pinned to the bottom.
        {{0, 0}, {1, 0}, {0, 30}, {-100, 40}, {0.5f, 0.5f}, {{50, 10}, {1230, 50}}},
    };
    for (const Case& c : cases) {
        RectTransform rt;
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        rt.pivot = c.pivot;
        const UiRect r = layoutRect(rt, parent);
        EXPECT_NEAR(r.min.x, c.want.min.x, 1e-3f);
        EXPECT_NEAR(r.min.y, c.want.min.y, 1e-3f);
        EXPECT_NEAR(r.max.x, c.want.max.x, 1e-3f);
        EXPECT_NEAR(r.max.y, c.want.max.y, 1e-3f);
    }
}

// The scale is measured against 1280 x 720, and match moves it from the width's ratio (0) to the
// height's (1). A 1280 x 1440 screen has ratios 1 and 2; halfway gives their geometric mean, about
// 1.414, and not the plain average 1.5.
TEST(CanvasLayout, ScaleFollowsTheScreen) {
    struct Case {
        Vec2 screen;
        float match, want;
    };
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1}, {{2560, 1440}, 0.5f, 2}, {{640, 360}, 0, 0.5f},
        {{1280, 1440}, 0, 1}, {{1280, 1440}, 1, 2}, {{1280, 1440}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvasScale(canvas, c.screen), c.want, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

// The box spans 80..120 by 40..60 in canvas units, and the screen is twice the reference size, so
// each edge doubles.
TEST_F(UiTest, ElementsScaleWithTheWindow) {
    GameObject* o = element("Box", canvasObject, {100, 50}, {40, 20});
    screen(2560, 1440);
    const auto r = screenRectOf(*o, screenSize());
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->min.x, 160, 1e-3f);
    EXPECT_NEAR(r->min.y, 80, 1e-3f);
    EXPECT_NEAR(r->max.x, 240, 1e-3f);
    EXPECT_NEAR(r->max.y, 120, 1e-3f);
    // An object outside a canvas has no rect, so callers must check the result before using it.
    EXPECT_FALSE(canvasRectOf(*engine->world().createObject("Not UI"), screenSize()));
}

TEST_F(UiTest, PointerHitsTheTopmostTargetInDrawOrder) {
    GameObject* panel = element("Panel", canvasObject, {200, 200}, {400, 400});
    panel->addComponent<Image>();
    GameObject* button = element("Button", panel, {100, 100}, {100, 100});  // child of the panel: drawn over it
    button->addComponent<Image>();
    auto* b = button->addComponent<Button>();
    GameObject* label = element("Label", button, {50, 50}, {100, 100});
    label->addComponent<Text>();
    GameObject* ghost = element("Ghost", panel, {100, 100}, {100, 100});  // later sibling, but takes no pointer
    ghost->addComponent<Image>()->raycastTarget = false;

    // A second canvas sorted above the first covers the left part of the button.
    GameObject* overlayObject = engine->world().createObject("Overlay");
    overlayObject->addComponent<Canvas>()->sortingOrder = 1;
    GameObject* cover = element("Cover", overlayObject, {60, 100}, {20, 100});
    cover->addComponent<Image>();
    // And a canvas sorted below everything, though created last.
    GameObject* underObject = engine->world().createObject("Under");
    underObject->addComponent<Canvas>()->sortingOrder = -1;
    GameObject* back = element("Back", underObject, {400, 400}, {800, 800});
    back->addComponent<Image>();

    std::vector<UiNode> nodes;
    collectUiNodes(engine->world(), screenSize(), nodes);
    ASSERT_FALSE(nodes.empty());
    // A canvas object gets a node of its own, so the list starts with the lowest canvas itself,
    // not with the image inside it. Sorting order outranks creation order here: Under was created
    // last and still comes first.
    EXPECT_EQ(nodes.front().object, underObject);
    EXPECT_EQ(nodes.back().object, cover);

    // hitTest answers with an index into nodes, negative for a miss. The lambda holds nodes by
    // reference, so it also sees the list collected again further down.
    auto at = [&](Vec2 p) {
        const int i = hitTest(nodes, p);
        return i < 0 ? nullptr : nodes[static_cast<size_t>(i)].object;
    };
    // Button, label and ghost all cover 50..150 on both axes. The ghost is drawn last of the three
    // but refuses the pointer, so the label below it is hit.
    EXPECT_EQ(at({120, 120}), label);  // the text on the button; the click reaches the button above it
    EXPECT_EQ(findHandlerAbove<Button>(at({120, 120})), b);
    EXPECT_EQ(at({60, 100}), cover);
    EXPECT_EQ(at({300, 300}), panel);
    // The panel ends at x 400, so this point falls through to the lower canvas, whose image
    // reaches 800.
    EXPECT_EQ(at({450, 300}), back);
    EXPECT_EQ(at({900, 600}), nullptr);

    label->setActive(false);
    button->setActive(false);
    // The node list is a snapshot, so it has to be collected again before a change of active state
    // shows in hit tests.
    collectUiNodes(engine->world(), screenSize(), nodes);
    EXPECT_EQ(at({120, 120}), panel) << "inactive elements neither draw nor take the pointer";
}

// Notes the order of the drag events it receives and, if content is set, where the content stood
// during the latest drag event.
class DragRecorder : public Behaviour {
public:
    static void reflect(Reflect<DragRecorder>&) {}
    std::vector<std::string> seen;
    Vec2 contentAtDrag{0, 0};
    Ref<RectTransform> content;

protected:
    void onBeginDrag(const PointerEvent&) override { seen.push_back("begin"); }
    void onDrag(const PointerEvent&) override {
        seen.push_back("drag");
        // Read inside the handler because the position after the whole drag could not tell whether
        // the content moved before or after this behaviour was called.
        if (content) contentAtDrag = content->anchoredPosition;
    }
    void onEndDrag(const PointerEvent&) override { seen.push_back("end"); }
};

// Adds a horizontal scroll view 400 wide with content 1200 wide, and a drag() that plays a whole
// gesture on it.
class ScrollRectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        registerType<DragRecorder>("DragRecorder");
        view = element("View", canvasObject, {640, 360}, {400, 200});
        scroll = view->addComponent<ScrollRect>();
        GameObject* c = element("Content", view, {200, 100}, {1200, 200});  // three views wide
        content = c->getComponent<RectTransform>();
        // Left edges aligned: the content may move left by up to 800 px.
        content->anchorMin = content->anchorMax = {0, 0.5f};
        // With pivot and anchors on the left, anchoredPosition.x is the distance from the view's
        // left edge to the content's: 0 shows the first page, -800 the last.
        content->pivot = {0, 0.5f};
        content->anchoredPosition = {0, 0};
        scroll->content = content;
        scroll->vertical = false;
        engine->frame(0.02);
    }
    // Sends the gesture straight to the view, without a hit test, in screen pixels. Each step is
    // followed by a 0.02 s frame, so ten steps last 0.2 s. No frame runs after the end event, so
    // the caller sees the state at the moment of release.
    void drag(Vec2 from, Vec2 to, int steps = 10) {
        PointerEvent e;
        e.position = e.pressPosition = from;
        engine->world().sendDrag(*view, World::DragPhase::Begin, e);
        for (int i = 1; i <= steps; ++i) {
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            // The delta must be taken before position is overwritten, or it would be zero.
            e.delta = p - e.position;
            e.position = p;
            engine->world().sendDrag(*view, World::DragPhase::Drag, e);
            engine->frame(0.02);
        }
        engine->world().sendDrag(*view, World::DragPhase::End, e);
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongItsAxesInCanvasUnits) {
    screen(2560, 1440);  // 2 screen px per canvas px
    scroll->inertia = false;
    // The pointer moves -200 px across, which is -100 canvas units at scale 2. The 60 px upwards
    // must have no effect, since vertical is off.
    drag({1000, 700}, {800, 760});
    EXPECT_NEAR(content->anchoredPosition.x, -100, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f) << "not a vertical scroll view";
}

TEST_F(ScrollRectTest, ContentStaysInsideOrSpringsBack) {
    scroll->movementType = ScrollMovement::Clamped;
    drag({640, 360}, {840, 360});  // dragging right would show space before the first page
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3f);

    scroll->movementType = ScrollMovement::Elastic;
    // Without inertia the return is the spring's work alone, with no glide left over from the
    // drag.
    scroll->inertia = false;
    drag({640, 360}, {840, 360});
    const float stretched = content->anchoredPosition.x;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 200) << "beyond the edge the content lags the pointer";
    for (int i = 0; i < 60; ++i) engine->frame(0.02);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5f);
}

// The drag covers 200 px in 0.1 s, so the content is still moving left when let go. The 200 frames
// give it 4 s to slow down.
TEST_F(ScrollRectTest, ReleasedContentGlidesThenStops) {
    drag({900, 360}, {700, 360}, 5);
    const float released = content->anchoredPosition.x;
    EXPECT_LT(scroll->velocity.x, 0);
    for (int i = 0; i < 200; ++i) engine->frame(0.02);
    EXPECT_LT(content->anchoredPosition.x, released - 10);
    // An exact comparison: the velocity has to end at zero, not merely become very small.
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollRectTest, OtherBehavioursOnTheViewSeeTheDragAfterTheContentMoved) {
    auto* rec = view->addComponent<DragRecorder>();
    rec->content = content;
    scroll->inertia = false;
    drag({900, 360}, {800, 360}, 2);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // Two steps of -50 each. Had the recorder been called before the scroll view, its last reading
    // would have been -50.
    EXPECT_NEAR(rec->contentAtDrag.x, -100, 1e-3f);
}

// A click waits for the next beginFrame and lives for that one frame. In the first half the second
// beginFrame has already dropped it when the button is asked for.
TEST_F(UiTest, GuiClickGoesOnlyToTheNextFramesButtons) {
    int clicks = 0;
    // A click that lands where no button was drawn is dropped, not kept for a button drawn later.
    Gui& gui = Gui::instance();
    gui.clickAt({50, 50});
    gui.beginFrame();
    gui.beginFrame();
    if (gui.button({0, 0, 100, 100}, "Later")) ++clicks;
    EXPECT_EQ(clicks, 0);

    gui.clickAt({50, 50});
    gui.beginFrame();
    if (gui.button({0, 0, 100, 100}, "Now")) ++clicks;
    // Same rect as the button before it, which has already used up the click, so the count stays
    // at 1.
    if (gui.button({0, 0, 100, 100}, "Under")) ++clicks;
    EXPECT_EQ(clicks, 1);
}

// Screen points are in pixels from the bottom left, with z as the depth in front of the camera.
// Viewport points run from 0 to 1 and take the same depth.
TEST_F(UiTest, CameraConversionsAgreeWithTheWorldsAxes) {
    GameObject* o = engine->world().createObject("Camera");
    auto* cam = o->addComponent<Camera>();
    o->transform().setPosition({0, 2, 0});
    screen(1280, 720);
    // Straight ahead is the middle; +X is right and +Y up on the screen.
    const Vec3 ahead = cam->worldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(ahead.x, 640, 1e-2f);
    EXPECT_NEAR(ahead.y, 360, 1e-2f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_GT(cam->worldToScreenPoint({1, 2, 10}).x, 640);
    EXPECT_GT(cam->worldToScreenPoint({0, 3, 10}).y, 360);
    // The top edge of the screen is half the field of view up.
    const Vec3 top = cam->viewportToWorldPoint({0.5f, 1, 10});
    // The camera stands at height 2, so that is subtracted before taking the angle; the field of
    // view is therefore the vertical one.
    EXPECT_NEAR(std::atan2(top.y - 2, top.z) * kRadToDeg, cam->fieldOfView / 2, 1e-3f);
    // Turned right by 90 degrees, the camera sees +X in the middle.
    o->transform().setEulerAngles({0, 90, 0});
    // Facing +X, the camera has this point 7 ahead, half a unit up and 1 to its right. The way
    // back depends on s.z carrying that depth of 7.
    const Vec3 p{7, 2.5f, -1};
    const Vec3 s = cam->worldToScreenPoint(p);
    EXPECT_NEAR(cam->worldToScreenPoint({10, 2, 0}).x, 640, 1e-2f);
    const Vec3 back = cam->screenToWorldPoint(s);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
}

}  // namespace
}  // namespace hunt::test
