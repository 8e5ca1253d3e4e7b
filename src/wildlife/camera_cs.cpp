/*
 * Shows one creature at a time and carries its settings between the panel and its controller.
 * update places the camera; onGUI opens or closes the panel by pointer position, reads the
 * controller's settings once after a creature is chosen, then writes them back on each pass while
 * the panel is open. drawPanel edits only the local copies of those settings. The load flag
 * decides the direction: it must be false after a change of creature, or the previous one's
 * settings would be written to the new one.
 */
#include "wildlife/camera_cs.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/creature/creature_controller.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/ui/gui.h"

namespace hunt {

namespace {
constexpr const char* kDashes = "---------------------------------------------------------";
constexpr float kPanelWidth = 240;
}  // namespace

void camera_cs::reflect(Reflect<camera_cs>& r) {
    r.field("comp", &camera_cs::comp).field("cammode", &camera_cs::cammode).field("wireframe", &camera_cs::wireframe);
    r.field("gui", &camera_cs::gui).field("yadd", &camera_cs::yadd).field("distance", &camera_cs::distance);
    r.field("zoom", &camera_cs::zoom).field("x", &camera_cs::x).field("y", &camera_cs::y);
    r.field("distanceVector", &camera_cs::distanceVector).field("timer", &camera_cs::timer);
    r.field("frame", &camera_cs::frame).field("fps", &camera_cs::fps).field("target", &camera_cs::target);
    r.field("name", &camera_cs::name).field("infos", &camera_cs::infos).field("lod", &camera_cs::lod);
    r.field("body", &camera_cs::body).field("eyes", &camera_cs::eyes).field("dino", &camera_cs::dino);
    r.field("scale", &camera_cs::scale).field("load", &camera_cs::load).field("AI", &camera_cs::AI);
}

Transform* camera_cs::shown() {
    if (target.empty()) {
        if (!m_warnedEmpty) {
            m_warnedEmpty = true;
            engine().log().engineWarning("{}: camera_cs has no creatures in target; nothing to show", gameObject().path());
        }
        return nullptr;
    }
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one. A bad index and an empty slot both give nullptr and fall through to the last creature
    // shown.
    Transform* c = dino >= 0 && dino < static_cast<int>(target.size()) ? target[static_cast<size_t>(dino)].get() : nullptr;
    if (c) {
        m_lastShown = c;
        return c;
    }
    // Keeping the index rather than a flag lets a different bad index warn again, while the same
    // one stays quiet from frame to frame.
    if (m_warnedIndex != dino) {
        m_warnedIndex = dino;
        engine().log().engineWarning("{}: camera_cs creature {} is not one of its {} targets; it keeps the last one shown",
                                     gameObject().path(), dino, target.size());
    }
    return m_lastShown.get();
}

void camera_cs::update() {
    Input& in = engine().input();
    frame += 1;
    timer += engine().time().deltaTime;
    // The count is taken as the rate once more than a second has passed, and the overshoot is
    // dropped. With frames of 0.3 s the fourth brings timer to 1.2, so fps reads 4.
    if (timer > 1) {
        fps = frame;
        timer = 0;
        frame = 0;
    }

    // The frame rate is counted before this exit, so it runs even with no creature to show.
    Transform* c = shown();
    if (!c) return;

    const float wheel = in.getAxis("Mouse ScrollWheel");
    // Never past zoom = distance: any nearer would put the camera in front of the creature.
    if (wheel > 0 && distance > zoom) zoom = std::min(zoom + 2, distance);
    else if (wheel < 0 && zoom < 100) zoom -= 2;

    const float s = c->localScale.x;
    // Scaled by the creature's x scale alone. At scale 0.25 with the default fields this is (0,
    // 0.5, -3); one scroll step up takes zoom from -7 to -5 and the last part to -2.5.
    distanceVector = {0, yadd * s, (zoom - distance) * s};

    Transform& t = transform();
    Quat orbit = kQuatIdentity;
    const bool middle = in.getMouseButton(2);
    if (cammode == 1) {
        if (middle) {
            y += in.getAxis("Mouse Y") * -5;
            x += in.getAxis("Mouse X") * 10;
        } else {
            // With the button up, yaw eases 5% of the way to the creature's heading each frame, by
            // the shorter way round: from 350 towards 10 the first step gives 351.
            x = lerpAngle(x, c->eulerAngles().y, 0.05f);
        }
        // The creature's z angle is added to the pitch; roll is held at 0 so the horizon stays
        // level.
        orbit = eulerToQuat({c->eulerAngles().z + y, x, 0});
    } else if (cammode == 2) {
        // Only the aim changes in this mode: the position is left alone and the offset worked out
        // above goes unused.
        t.lookAt(c->position());
        return;
    } else {
        // Any cammode other than 1 and 2 lands here. Without the middle button x and y hold, so
        // the view keeps its world angle while it follows the creature.
        if (middle) {
            x += in.getAxis("Mouse X") * 5;
            y -= in.getAxis("Mouse Y") * 5;
        }
        orbit = eulerToQuat({y, x, 0});
    }
    t.setRotation(orbit);
    // Because the offset turns with the orbit, the line of sight passes the creature's position at
    // yadd times its scale, measured along the camera's own up axis.
    t.setPosition(c->position() + orbit * distanceVector);
}

void camera_cs::onGUI() {
    const Vec2 mouse = engine().input().pointerPosition();
    // Between 5 and the panel's width the flag keeps its value, so a panel opened at the edge
    // stays open under the pointer and a closed one stays closed.
    if (mouse.x < 5) gui = true;
    else if (mouse.x > kPanelWidth) gui = false;

    Transform* c = shown();
    if (!c) return;

    Transform* first = c->child(0);
    // A creature that fails this test leaves comp, name and the settings as they were, and the
    // panel goes on drawing those values.
    if (first && first->gameObject().name == "Comp") {
        auto* controller = c->gameObject().getComponent<CreatureController>();
        if (!controller) {
            // Recognised by its model but nothing to drive: the previous settings stay.
            if (m_warnedNoController.get() != c) {
                m_warnedNoController = c;
                engine().log().engineWarning("{}: the creature has no CreatureController; camera_cs keeps its settings",
                                             c->gameObject().path());
            }
        } else if (!load) {
            // The first pass for this creature fills the local copies, so the panel starts from
            // what the creature already has; later passes go the other way.
            comp = controller;
            name = "Compsognathus";
            yadd = 2;
            distance = 5;
            infos = controller->infos;
            AI = controller->AI;
            body = controller->body;
            eyes = controller->eyes;
            lod = controller->lod;
            scale = controller->scale;
            load = true;
        } else if (gui) {
            if (CreatureController* k = comp.get()) {
                // infos alone still flows from the controller, as the panel only displays it.
                // Edits made in drawPanel below reach the controller on the next pass with the
                // panel open.
                infos = k->infos;
                k->AI = AI;
                k->body = body;
                k->eyes = eyes;
                k->lod = lod;
                k->scale = scale;
            }
        }
    }

    if (gui) drawPanel(c);
    else {
        Gui& g = Gui::instance();
        // Along the top: the bottom of the screen is where a banner advert stands.
        g.color = {0.1f, 0.1f, 0.1f, 0.85f};  // over the sand of the stage
        g.label({8, 8, 420, 20}, "Move the mouse to the left edge for the viewer's panel");
        g.color = {1, 1, 1, 1};
    }
}

void camera_cs::drawPanel(Transform* c) {
    Gui& g = Gui::instance();
    const Screen& screen = engine().screen();
    const float h = static_cast<float>(screen.height);
    // Each label has the room up to the panel's edge, or up to the button beside it: a longer
    // translation is drawn smaller to keep to it.
    auto label = [&](float px, float py, std::string_view text, float room = kPanelWidth - 5) { g.label({px, py, room - px, 20}, text); };
    constexpr float kButtonX = 97;  // the buttons stand at x 100
    // The numbers are written into a buffer on the stack: the panel is drawn every frame.
    char buffer[32];
    // Every call reuses the one buffer, so a returned view must be used before the next print.
    // r.size is the untruncated length, hence the min: longer text is cut at 32 characters.
    auto print = [&buffer](const char* prefix, auto value) {
        const auto r = fmt::format_to_n(buffer, sizeof buffer, "{}{}", prefix, value);
        return std::string_view(buffer, std::min(r.size, sizeof buffer));
    };

    g.color = {1, 0.92f, 0.016f, 1};
    g.box({0, 0, kPanelWidth, h}, name);
    label(5, 20, "KEYS:");
    label(5, 30, kDashes);
    label(5, 40, "Middle Mouse = Camera/Zoom");
    label(5, 60, "Right Mouse = Spine move");
    label(5, 80, "Left Mouse = Attack/Rise");
    label(5, 100, "W,A,S,D = Moves");
    label(5, 120, "LeftShift = Run/Landing/Fly Down");
    label(5, 140, "Space = Steps/Jump/Takeoff/Fly Up");
    label(5, 160, "E = Growl");
    label(5, 180, "Num 1-9 = Idles/Eat/Drink/Sit/Sleep/Die");
    label(5, 220, "SCREEN:");
    label(5, 230, kDashes);

    g.label({5, 250, 55, 20}, print("Fps ", fps));
    if (g.button({60, 250, 120, 20}, "Fullscreen")) engine().screen().fullScreen = !screen.fullScreen;
    static constexpr const char* kModes[3] = {"Cam Free", "Cam Chase", "Cam Lock"};
    // cammode is a reflected field that can hold any int, so it is clamped before it indexes the
    // table.
    const int mode = std::clamp(cammode, 0, 2);
    if (g.button({60, 270, 120, 20}, kModes[mode])) cammode = (mode + 1) % 3;
    if (g.button({60, 290, 120, 20}, wireframe ? "Wireframe : ON" : "Wireframe : OFF")) wireframe = !wireframe;
    if (g.button({60, 310, 120, 20}, "Reset World")) engine().loadScene(0);

    label(5, 360, "MODEL:");
    label(5, 370, kDashes);
    label(5, 390, infos, kButtonX);
    // A negative lod means automatic; clicks go from -1 through 0, 1 and 2, then back to -1.
    if (g.button({100, 390, 120, 20}, lod < 0 ? std::string_view("LOD_Auto") : print("LOD_", lod))) lod = lod >= 2 ? -1 : lod + 1;
    label(5, 430, "Dino AI", kButtonX);
    if (g.button({100, 430, 120, 20}, AI ? "True" : "False")) AI = !AI;
    label(5, 450, "Body skin", kButtonX);
    if (g.button({100, 450, 120, 20}, print("Skin ", body))) body = body >= 2 ? 0 : body + 1;
    label(5, 470, "Eyes skin", kButtonX);
    if (g.button({100, 470, 120, 20}, print("Type ", eyes))) eyes = eyes >= 15 ? 0 : eyes + 1;
    label(5, 490, "Model Scale", kButtonX);
    scale = g.horizontalSlider({100, 490, 120, 20}, scale, 0.05f, 0.5f);
    label(5, 510, "Change Dino", kButtonX);
    Transform* first = c->child(0);
    if (g.button({100, 510, 120, 20}, first ? std::string_view(first->gameObject().name) : std::string_view("(no model)"))) {
        // Clamped before stepping, so a bad index recovers: with 3 targets, 7 becomes 2 and wraps
        // to 0, while -4 becomes 0 and steps to 1. The empty test avoids a modulo by zero.
        dino = target.empty() ? 0 : (std::clamp(dino, 0, static_cast<int>(target.size()) - 1) + 1) % static_cast<int>(target.size());
        // Makes the next onGUI pass read the new creature's settings before any are written.
        load = false;
    }
    // The colour belongs to the shared Gui instance; white keeps later drawing from being tinted.
    g.color = {1, 1, 1, 1};
}

void camera_cs::onPreRender() {
    if (Camera* cam = getComponent<Camera>()) cam->wireframe = wireframe;
}

// Sets false rather than restoring an earlier value, so a wireframe flag set on the Camera by
// other code does not outlast a render.
void camera_cs::onPostRender() {
    if (Camera* cam = getComponent<Camera>()) cam->wireframe = false;
}

}  // namespace hunt
