// The pointer coming onto a button ticks once; moving about on it or over nothing is silent.
#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/runtime/world.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class InterfaceSoundsWindowTest : public WindowTest {
protected:
    /// Two frames of a millisecond each: a tick this short is still playing after them.
    void settle() {
        window->step(0.001);
        window->step(0.001);
    }
    int hovers() {
        int n = 0;
        if (GameObject* o = engine().find("Interface Sounds"))
            for (const AudioSource::OneShot& s : o->getComponent<AudioSource>()->oneShots()) n += s.clip->path == "audio/ui/hover";
        return n;
    }
};

TEST_F(InterfaceSoundsWindowTest, ComingOntoAButtonTicksOnce) {
    open("MainMenu");
    frames(3);
    click({640, 530});  // the daily reward away
    window->step(0.5);  // its click sounds out
    window->postMouseMove({640, 200});  // the sky between the title and the buttons
    settle();
    EXPECT_EQ(hovers(), 0);
    window->postMouseMove({1160, 40});  // onto Options
    settle();
    EXPECT_EQ(hovers(), 1);
    window->postMouseMove({1180, 45});  // about on it
    settle();
    EXPECT_EQ(hovers(), 1);
}

}  // namespace
}  // namespace hunt::test
