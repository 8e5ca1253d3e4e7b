// The creature viewer in the window: its panel appears at the left edge and its buttons work by
// mouse, wireframe changes only the viewer's own camera, and the creatures' three levels of
// detail really draw fewer triangles.
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/packages/creature/creature_controller.h"
#include "platform/packages/localization/localization.h"
#include "platform/render/render_types.h"
#include "platform/ui/gui.h"
#include "platform/window/meshes.h"
#include "platform/window/ui_painter.h"
#include "wildlife/camera_cs.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class CreatureViewerWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("CreatureViewer");
        frames(2);
    }
    camera_cs& viewer() { return *engine().find("Main Camera")->getComponent<camera_cs>(); }
    /// Pixels of the panel's text colour (yellow) in the key help's area.
    static int yellowPixels(const Picture& p) {
        int n = 0;
        for (int y = 20; y < 200; ++y)
            for (int x = 5; x < 235; ++x) {
                const uint8_t* px = p.at(x, y);
                n += px[0] > 200 && px[1] > 180 && px[2] < 90;
            }
        return n;
    }
    /// Mean absolute difference of two pictures over a region, 0..1.
    static float difference(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                for (int k = 0; k < 3; ++k) sum += std::abs(int(a.at(x, y)[k]) - int(b.at(x, y)[k]));
        return static_cast<float>(sum / (255.0 * 3 * w * h));
    }
};

// The panel is laid out round its English: a longer translation is drawn smaller and still keeps
// to its room, so no label runs into the button beside it.
TEST_F(CreatureViewerWindowTest, ThePanelsTranslationsKeepToTheirRoom) {
    window->postMouseMove({2, 300});
    frames(1);
    for (std::string_view language : localization::kLanguages) {
        ASSERT_TRUE(localization::setCurrentLanguage(engine(), language));
        keep(shot(), fmt::format("viewer-panel-{}", language));
        for (const GuiCommand* c : window->ui().guiOverflow())
            ADD_FAILURE() << language << ": \"" << c->shown() << "\" (\"" << c->text << "\") does not fit its room";
    }
}

TEST_F(CreatureViewerWindowTest, PanelOpensAtTheLeftEdgeAndItsButtonsWorkByMouse) {
    window->postMouseMove({600, 300});
    frames(1);
    const Picture closed = shot();
    keep(closed, "viewer-panel-closed");
    window->postMouseMove({2, 300});
    frames(1);
    const Picture opened = shot();
    keep(opened, "viewer-panel-open");
    EXPECT_LT(yellowPixels(closed), 20);
    EXPECT_GT(yellowPixels(opened), 400) << "the key help in yellow";

    camera_cs& v = viewer();
    auto* comp = engine().find("Compsognathus")->getComponent<CreatureController>();
    click({120, 300});  // "Wireframe : OFF"
    EXPECT_TRUE(v.wireframe);
    click({120, 280});  // "Cam Free"
    EXPECT_EQ(v.cammode, 1);
    click({160, 400});  // "LOD_Auto"
    click({160, 460});  // "Skin 0"
    click({160, 440});  // "True"
    frames(1);
    EXPECT_EQ(comp->lod, 0);
    EXPECT_EQ(comp->body, 1);
    EXPECT_FALSE(comp->AI);
    click({160, 520});  // "Comp": the next creature
    EXPECT_EQ(v.dino, 1);
}

TEST_F(CreatureViewerWindowTest, WireframeOnlyForTheViewersOwnCamera) {
    engine().time().timeScale = 0;  // a still scene: the two pictures differ only by the switch
    GameObject* main = engine().find("Main Camera");
    GameObject* corner = engine().world().createObject("Corner Camera");
    corner->transform().setPosition(main->transform().position());
    corner->transform().setRotation(main->transform().rotation());
    Camera* cc = corner->addComponent<Camera>();
    cc->depth = 1;
    cc->viewportOrigin = {0.75f, 0.75f};
    cc->viewportSize = {0.25f, 0.25f};
    window->postMouseMove({600, 300});
    frames(2);

    const Picture solid = shot();
    viewer().wireframe = true;
    const Picture lines = shot();
    keep(solid, "viewer-wireframe-off");
    keep(lines, "viewer-wireframe-on");
    EXPECT_GT(difference(solid, lines, 300, 250, 600, 400), 0.03f) << "the viewer's camera draws lines";
    EXPECT_LT(difference(solid, lines, 970, 10, 300, 160), 0.002f) << "the other camera stays solid";
    EXPECT_FALSE(main->getComponent<Camera>()->wireframe) << "switched off again after its rendering";
}

TEST_F(CreatureViewerWindowTest, EachLevelOfDetailDrawsFewerTriangles) {
    for (const char* name : {"Compsognathus", "Velociraptor", "Parasaurolophus"}) {
        SCOPED_TRACE(name);
        auto* c = engine().find(name)->getComponent<CreatureController>();
        ASSERT_EQ(c->lods.size(), 3u);
        size_t triangles[3] = {};
        for (int level = 0; level < 3; ++level)
            for (MeshRenderer* r : c->lods[static_cast<size_t>(level)]->getComponentsInChildren<MeshRenderer>(true))
                if (r->enabled()) triangles[level] += buildPrimitive(r->mesh, r->detail).indices.size() / 3;
        EXPECT_LT(triangles[1] * 10, triangles[0] * 6);
        EXPECT_LT(triangles[2] * 10, triangles[1] * 6);
    }
}

}  // namespace
}  // namespace hunt::test
