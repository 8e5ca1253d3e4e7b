// The interface's own sounds: a click, a "back" for the buttons that leave a screen, a knock for
// one that cannot be used, coins when the balance shown changes; heard across a scene change.
#include "core/currency.h"
#include "frontend/CoinChime.h"
#include "game/game_fixture.h"
#include "platform/audio/audio.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_focus.h"

namespace hunt::test {
namespace {

class InterfaceSoundsTest : public GameTest {
protected:
    Button& button(const char* name, bool interactable = true) {
        auto* b = engine->world().createObject(name)->addComponent<Button>();
        b->interactable = interactable;
        return *b;
    }
    /// The clip paths of what the interface source plays now, oldest first.
    std::vector<std::string> playing() {
        std::vector<std::string> out;
        if (GameObject* o = engine->find("Interface Sounds"))
            for (const AudioSource::OneShot& s : o->getComponent<AudioSource>()->oneShots()) out.push_back(s.clip->path);
        return out;
    }
};

TEST_F(InterfaceSoundsTest, ButtonsClickGoBackOrKnockAndAreHeardAcrossALoad) {
    engine->loadScene("MainMenu");
    frames(2);
    EXPECT_TRUE(playing().empty()) << "a screen opens in silence";
    EXPECT_TRUE(button("Play").click());
    EXPECT_FALSE(button("Level 3", false).click());
    frames(1);
    EXPECT_EQ(playing(), (std::vector<std::string>{"audio/ui/click", "audio/ui/locked"}));
    for (const char* back : {"Back", "MenuBack", "No"}) {
        frames(50);  // the earlier sounds end
        button(back).click();
        EXPECT_EQ(playing(), std::vector<std::string>{"audio/ui/back"}) << back;
    }
    // A click that changes the scene is heard to its end in the next.
    frames(50);
    button("Play").click();
    engine->loadScene("Inventory");
    engine->applyPendingLoad();
    frames(2);
    ASSERT_EQ(engine->activeScene().name, "Inventory");
    EXPECT_EQ(playing(), std::vector<std::string>{"audio/ui/click"});
}

TEST_F(InterfaceSoundsTest, MovingTheFocusOntoAButtonTicksLikeThePointer) {
    engine->loadScene("MainMenu");
    frames(2);
    ASSERT_NE(engine->service<UiFocus>().move({1, 0}), nullptr);
    EXPECT_EQ(playing(), std::vector<std::string>{"audio/ui/hover"});
}

TEST_F(InterfaceSoundsTest, CoinsChimeWhenTheBalanceShownChanges) {
    engine->loadScene("MainMenu");
    frames(3);
    CoinChime* chime = engine->findFirst<CoinChime>();
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->chimes, 0) << "not for the first showing";
    ASSERT_NE(currency::Instance.get(), nullptr);
    currency::Instance->increaseCoins(120);
    frames(1);
    EXPECT_EQ(chime->chimes, 1);
    EXPECT_EQ(playing(), std::vector<std::string>{"audio/ui/coins"});
    frames(10);
    EXPECT_EQ(chime->chimes, 1) << "once per change";
}

}  // namespace
}  // namespace hunt::test
