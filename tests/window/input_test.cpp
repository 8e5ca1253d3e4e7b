// Keyboard, mouse and the virtual keys and axes the window feeds the engine's input.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/window/input_map.h"

namespace hunt::test {
namespace {

// Only the type and scancode are set; every other field stays zero, so a test names a physical key
// and nothing of the layout.
SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}

// Builds a left button event; a test wanting another button overwrites the button field before
// feeding it. SDL counts y from the top of the window.
SDL_Event mouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class InputMapTest : public ::testing::Test {
protected:
    // The 720 is the window height that turns SDL's y round: a pointer 20 from the top is read
    // back as 720 - 20 = 700.
    void feed(const SDL_Event& e) { map.handleEvent(e, input, 1, 720); }
    // Runs one whole frame of 1/60 s, mapper first, then the input. Events fed beforehand show in
    // the input once this returns, and down and up edges last until the next call. Without capture
    // the pointer is free, as over a menu.
    void frame(bool captured = true) {
        map.beginFrame(input, 1.0f / 60, captured);
        input.beginFrame();
        map.endFrame(input);
    }
    InputMapper map;
    Input input;
};

TEST(KeyNames, PhysicalKeysHaveTheEnginesNames) {
    EXPECT_EQ(keyName(SDL_SCANCODE_W), "W");
    EXPECT_EQ(keyName(SDL_SCANCODE_1), "Alpha1");
    EXPECT_EQ(keyName(SDL_SCANCODE_KP_7), "Keypad7");
    EXPECT_EQ(keyName(SDL_SCANCODE_F12), "F12");
    EXPECT_EQ(keyName(SDL_SCANCODE_LSHIFT), "LeftShift");
    EXPECT_EQ(keyName(SDL_SCANCODE_ESCAPE), "Escape");
    EXPECT_EQ(keyName(SDL_SCANCODE_AC_BACK), "Escape") << "a phone's back key is the back key too";
    // A key without an engine name gives an empty string.
    EXPECT_EQ(keyName(SDL_SCANCODE_APPLICATION), "");
}

TEST_F(InputMapTest, KeysDriveTheAxesAndVirtualKeys) {
    feed(key(SDL_SCANCODE_W, true));
    feed(key(SDL_SCANCODE_A, true));
    feed(key(SDL_SCANCODE_SPACE, true));
    frame();
    EXPECT_EQ(input.getAxis("Vertical"), 1);
    EXPECT_EQ(input.getAxis("Horizontal"), -1);
    EXPECT_TRUE(input.getKeyDown("Jump"));
    EXPECT_TRUE(input.getKeyDown("Space"));
    feed(key(SDL_SCANCODE_RIGHT, true));  // left and right together cancel out
    frame();
    EXPECT_EQ(input.getAxis("Horizontal"), 0);
    // Space has had no release, so Jump stays held, while its down edge belonged to the frame
    // before.
    EXPECT_TRUE(input.getKey("Jump"));
    EXPECT_FALSE(input.getKeyDown("Jump"));
    feed(key(SDL_SCANCODE_LSHIFT, true));
    feed(key(SDL_SCANCODE_ESCAPE, true));
    frame();
    EXPECT_TRUE(input.getKey("Left Shift")) << "the spelling with a space is the same key";
    EXPECT_TRUE(input.getKey("Sprint"));
    EXPECT_TRUE(input.getKeyDown("Escape"));
}

// Press and release both arrive before the first frame. The press must show in that frame and the
// release in the next one, or a quick tap would be lost between two frames.
TEST_F(InputMapTest, APressShorterThanAFrameStillShows) {
    feed(key(SDL_SCANCODE_E, true));
    feed(key(SDL_SCANCODE_E, false));
    feed(mouseButton(10, 10, true));
    feed(mouseButton(10, 10, false));
    frame();
    EXPECT_TRUE(input.getKeyDown("E"));
    EXPECT_TRUE(input.getKeyDown("Use"));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getKeyDown("Fire"));
    frame();
    EXPECT_TRUE(input.getKeyUp("E"));
    EXPECT_TRUE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getKey("Fire"));
}

TEST_F(InputMapTest, MouseMotionWheelAndPointer) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 20;
    m.motion.xrel = 30;
    m.motion.yrel = 10;  // down on the screen
    feed(m);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 2;
    feed(w);
    input.setLookSensitivity(1);
    frame();
    // Motion is scaled by a tenth and by the sensitivity: 30 x 0.1 x 1 = 3 across, and 10 down
    // gives -1 because the axis points up.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), -1) << "up is positive";
    EXPECT_FLOAT_EQ(input.getAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Scroll Wheel"), 0.2f);
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 700)) << "origin at the bottom left";
    frame();
    EXPECT_EQ(input.getAxis("Mouse X"), 0) << "motion is per frame";

    input.setLookSensitivity(0.5f);
    input.setInvertY(true);
    feed(m);
    frame();
    // The same motion at half the sensitivity: 30 x 0.1 x 0.5 = 1.5, and 10 x 0.1 x 0.5 = 0.5 with
    // the sign turned by the inversion.
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(input.getAxis("Mouse Y"), 0.5f) << "inverted: moving down looks up";
    feed(m);
    frame(/*captured*/ false);
    EXPECT_EQ(input.getAxis("Mouse X"), 0) << "a free pointer moving to a button turns nothing";
    EXPECT_EQ(input.getAxis("Mouse Y"), 0);
    EXPECT_EQ(input.pointerPosition(), Vec2(100, 700)) << "but the pointer follows it";

    // Dragging with the right or middle button is no UI gesture: it turns, free pointer or not.
    for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
        SDL_Event press = mouseButton(100, 20, true);
        press.button.button = button;
        // The press goes in before the motion and the release only after the frame, so the button
        // is held for the whole drag. Sensitivity 0.5 still applies, hence 1.5 again.
        feed(press);
        feed(m);
        frame(/*captured*/ false);
        EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 1.5f);
        SDL_Event release = mouseButton(100, 20, false);
        release.button.button = button;
        feed(release);
        // Lets the release take effect, so the next button starts with nothing held.
        frame(false);
    }
}

// Taking a press covers it through to its release: neither a change of capture nor the release
// itself may show to the game. Only a fresh press counts again.
TEST_F(InputMapTest, APressTheUiTookNeverReachesFire) {
    feed(mouseButton(10, 10, true));
    // Called after the press is fed and before the frame, so the press is withdrawn before the
    // game can read it.
    map.consumeLeftPress(input);
    frame(false);
    EXPECT_FALSE(input.getMouseButton(0)) << "the game's mouse button never sees the UI's press";
    EXPECT_FALSE(input.getKey("Fire"));
    frame(true);  // play captures the pointer while the button is still held (the click that resumed)
    EXPECT_FALSE(input.getKey("Fire"));
    feed(mouseButton(10, 10, false));
    frame();
    EXPECT_FALSE(input.getMouseButtonUp(0));
    EXPECT_FALSE(input.getKey("Fire"));

    feed(mouseButton(10, 10, true));  // the next press is the game's
    frame();
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getKeyDown("Fire"));
}

// A short tap is normally kept alive for one frame; a press already taken by the UI must not come
// back that way.
TEST_F(InputMapTest, APressAndReleaseTheUiTookWithinOneFrameIsNoShot) {
    feed(mouseButton(10, 10, true));
    map.consumeLeftPress(input);
    feed(mouseButton(10, 10, false));
    frame(false);
    EXPECT_FALSE(input.getMouseButtonDown(0));
    EXPECT_FALSE(input.getKey("Fire"));
}


// A pad plugged in as SDL's virtual controller: its buttons reach the game's keys.
class PadInputTest : public InputMapTest {
protected:
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Sized by the controller enums, so hold can use a controller button's value as the index
        // of the virtual button.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // The event is fed by hand because the test does not pump SDL's queue. For this event
        // type, which is the device index, not an instance id.
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        added.cdevice.which = index;
        feed(added);
        ASSERT_EQ(map.controllers(), 1) << SDL_GetError();
    }
    // Runs even when SetUp skipped or failed part way, hence the two guards. The handle is closed
    // before its device is detached, and the subsystem goes last.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // A virtual button's new state takes hold only with SDL_JoystickUpdate, so that must come
    // before the frame. No event is fed: the mapper picks the state up within the frame.
    void hold(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0);
        SDL_JoystickUpdate();
        frame();
    }
    // Below zero means no device was attached, and TearDown then detaches nothing.
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(PadInputTest, YGetsInAndOutBackChangesTheViewAndTheLeftShoulderTheWeapon) {
    const struct {
        SDL_GameControllerButton button;
        const char* key;
    } cases[] = {{SDL_CONTROLLER_BUTTON_Y, "F"},
                 {SDL_CONTROLLER_BUTTON_BACK, "Camera"},
                 {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Q"},
                 {SDL_CONTROLLER_BUTTON_A, "Jump"},
                 {SDL_CONTROLLER_BUTTON_B, "Escape"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        hold(c.button, true);
        EXPECT_TRUE(input.getKeyDown(c.key));
        // Released before the next case, so each down edge can come only from that case's own
        // button.
        hold(c.button, false);
        EXPECT_FALSE(input.getKey(c.key));
    }
    // The loop shows which key each button gives; these checks show which keys Y and Back must
    // leave alone.
    hold(SDL_CONTROLLER_BUTTON_Y, true);
    EXPECT_FALSE(input.getKey("Camera")) << "Y is no longer the view button";
    hold(SDL_CONTROLLER_BUTTON_Y, false);
    hold(SDL_CONTROLLER_BUTTON_BACK, true);
    EXPECT_FALSE(input.getKey("Escape")) << "Back changes the view; B and Start go back";
}

}  // namespace
}  // namespace hunt::test
