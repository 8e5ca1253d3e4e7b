// The showroom: stepping through the catalogue, what the buttons offer for the vehicle on show,
// and buying it with the token balance.
#include <fstream>

#include "game/game_fixture.h"
#include "platform/input/input.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/ui.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/Showroom.h"
#include "vehicles/ShowroomHandler.h"
#include "vehicles/rotateCar.h"

namespace hunt::test {
namespace {

// Each test calls open itself, so anything it writes to the store first is already there when the
// scene loads.
class ShowroomTest : public GameTest {
protected:
    // Loads the scene and then runs one frame, so the components have had an update before a test
    // looks at them. Only the fixture's own values and what the test stored beforehand shape the
    // result.
    void open() {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "vehicles" / "scenes" / "showroom.json");
        engine->applyPendingLoad();
        frames(1);
    }
    Showroom& room() { return component<Showroom>("Garage"); }
    ShowroomHandler& handler() { return component<ShowroomHandler>("Garage"); }
    bool shown(const char* path) { return object(path).activeSelf(); }
    GameObject* player() { return engine->findWithTag("Player"); }
};

TEST_F(ShowroomTest, BrowsingWrapsBothWaysOneStepPerHalfSecond) {
    open();
    room().negativeCarIndex();  // less than 0.5 s since the showroom opened
    EXPECT_EQ(room().carIndex, 0);
    // A step counts only once half a second has passed since the opening or the last accepted
    // step, so the tests wait here before they browse. From index 0 a step back wraps to 10, the
    // last of eleven vehicles.
    seconds(0.5);
    room().negativeCarIndex();
    EXPECT_EQ(room().carIndex, 10) << "back from the first is the last";
    EXPECT_EQ(player()->name, "Tiger");
    room().negativeCarIndex();  // within the half second: ignored
    EXPECT_EQ(room().carIndex, 10);
    seconds(0.5);
    room().positiveCarIndex();
    EXPECT_EQ(room().carIndex, 0) << "on from the last is the first";
    frames(1);
    EXPECT_EQ(engine->countWithTag("Player"), 1) << "each step replaces the vehicle on show";
    const Transform& at = player()->transform();
    EXPECT_NEAR(at.position().x, 2, 0.05f);
    EXPECT_NEAR(at.eulerAngles().y, 90, 0.5f);
}

TEST_F(ShowroomTest, TheShownCopyCannotBeDriven) {
    open();
    seconds(0.5);
    room().positiveCarIndex();
    // Full throttle is held for the whole two seconds, so a copy that listened to the driving
    // input would leave its place. The bound below is a distance, not equality, which tolerates a
    // small shift.
    engine->input().setAxis("Vertical", 1);
    const Vec3 start = player()->transform().position();
    seconds(2);
    EXPECT_LT(distance(player()->transform().position(), start), 0.3f);
}

TEST_F(ShowroomTest, AFreshInstallOwnsVehicleZeroAndPricesTheRest) {
    open();
    // Nothing was stored before open, so this key can only have come from opening the showroom.
    EXPECT_TRUE(store().hasKey("OwnedCarIndex0"));
    EXPECT_TRUE(shown("UI/Select"));
    EXPECT_FALSE(shown("UI/Buy"));
    seconds(0.5);
    room().positiveCarIndex();
    frames(1);
    EXPECT_FALSE(shown("UI/Select"));
    EXPECT_TRUE(shown("UI/Buy"));
    EXPECT_EQ(component<Text>("UI/Buy/Price").text, "100");
}

TEST_F(ShowroomTest, BuyingTakesExactlyThePriceOrSaysWhatIsMissing) {
    // With 30 tokens against a price of 100 the purchase must be refused, and the message must
    // name the difference, 100 - 30 = 70.
    store().setInt("PlayerCoins", 30);
    open();
    seconds(0.5);
    room().positiveCarIndex();  // vehicle 1, 100 tokens
    frames(1);
    handler().BuyVehicle();
    EXPECT_TRUE(shown("UI/Not Enough"));
    EXPECT_EQ(component<Text>("UI/Not Enough/Message").text,
              "You have to earn 70 tokens too. Or you can buy tokens from here!");
    // A refused purchase must leave both halves of the state alone: no ownership key and an
    // unchanged balance.
    EXPECT_FALSE(store().hasKey("OwnedCarIndex1"));
    EXPECT_EQ(store().getInt("PlayerCoins"), 30);

    // The balance now equals the price, the smallest amount that is enough; 100 - 100 leaves 0. It
    // changes while the showroom is open, so the purchase must use the new value.
    store().setInt("PlayerCoins", 100);
    frames(1);
    handler().BuyVehicle();
    EXPECT_FALSE(shown("UI/Not Enough"));
    EXPECT_TRUE(store().hasKey("OwnedCarIndex1"));
    EXPECT_EQ(store().getInt("PlayerCoins"), 0);
    // The buttons are checked a frame after the purchase, when they must offer the vehicle as
    // owned without any browsing.
    frames(1);
    EXPECT_TRUE(shown("UI/Select"));
    EXPECT_FALSE(shown("UI/Buy"));
}

TEST_F(ShowroomTest, AVehicleForbiddenInTheChosenModeCannotBeSelected) {
    struct Case {
        const char* scene;
        int index;
        bool selectable;
    };
    // The lists differ by mode: 5 is refused on the night highway but allowed in the desert and
    // the arena, while 3 is refused in the arena but allowed on the highway.
    for (const Case& c : {Case{"Town_Highway_Night", 5, false}, Case{"Town_Highway", 8, false}, Case{"Desert", 5, true},
                          Case{"Arena", 3, false}, Case{"Arena", 5, true}, Case{"Town_Highway", 3, true}}) {
        // A fresh engine for each case keeps ownership stored by one case from leaking into the
        // next.
        startEngine();
        store().setString("SceneIndex", c.scene);
        store().setInt("OwnedCarIndex" + std::to_string(c.index), 0);  // presence is ownership, whatever the value
        open();
        // Setting the index directly skips the half-second wait, and the buttons follow it after
        // one frame.
        room().carIndex = c.index;
        frames(1);
        EXPECT_EQ(shown("UI/Select"), c.selectable) << c.scene << " " << c.index;
        EXPECT_EQ(shown("UI/Not Allowed"), !c.selectable) << c.scene << " " << c.index;
        EXPECT_FALSE(shown("UI/Buy"));
    }
}

TEST_F(ShowroomTest, TheShowroomCameraFlaresOnlyWhenLensFlaresAreOn) {
    open();
    EXPECT_FALSE(component<FlareLayer>("Showroom Camera").enabled()) << "absent reads 0";
    startEngine();
    store().setInt("LensFlares", 1);
    open();
    EXPECT_TRUE(component<FlareLayer>("Showroom Camera").enabled());
}

TEST_F(ShowroomTest, CheckReportsPricesAndForbiddenListsThatDoNotFitTheCatalogue) {
    // PRICES and IDS are placeholders that each case replaces with its own list.
    const std::string scene = R"({"objects": [{"name": "G", "components": [
        {"type": "ShowroomHandler", "vehiclePrices": [PRICES], "highwayForbiddenCarIDs": [IDS]}]}]})";
    struct Case {
        const char* prices;
        const char* ids;
        const char* fault;
    };
    // Three prices do not fit eleven vehicles, and 11 is the first index past the last one, 10.
    // The fault names the entry's place in the list, so 4 at [0] passes and 11 at [1] is reported.
    // The last case fits and must load, which catches a check that complains about everything.
    for (const Case& c : {Case{"1, 2, 3", "", "vehiclePrices has 3 prices"},
                          Case{"0,1,2,3,4,5,6,7,8,9,10", "4, 11", "highwayForbiddenCarIDs[1] = 11"},
                          Case{"0,1,2,3,4,5,6,7,8,9,10", "", ""}}) {
        std::string text = scene;
        // The counts 6 and 3 are the lengths of the placeholder words. The search is
        // case-sensitive, so the field names vehiclePrices and highwayForbiddenCarIDs are not
        // matched.
        text.replace(text.find("PRICES"), 6, c.prices);
        text.replace(text.find("IDS"), 3, c.ids);
        const auto file = data->path() / "bad_showroom.json";
        std::ofstream(file) << text;
        // Stays empty when nothing is thrown, which is what the fitting case expects.
        std::string error;
        try {
            engine->loadSceneFile(file);
            engine->applyPendingLoad();
        } catch (const ContentError& e) {
            error = e.what();
        }
        if (*c.fault) {
            EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        } else {
            EXPECT_EQ(error, "");
        }
    }
}

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

TEST_F(ShowroomTest, TheTurntableSpinsIdleTurnsAgainstADragAndCarriesTheVehicle) {
    open();
    GameObject* table = engine->world().createObject("Table");
    table->transform().localPosition = {2, 0, 3};  // under the spawn point, standing proud of the floor
    table->addComponent<BoxCollider>()->size = {14, 0.2f, 14};
    table->addComponent<Rigidbody>()->isKinematic = true;
    table->addComponent<rotateCar>()->sensitivity = 2;
    frames(2);
    // Turns are measured from a recorded angle, so the table's absolute yaw does not matter.
    const float start = table->transform().eulerAngles().y;
    frames(10);
    EXPECT_NEAR(deltaAngle(start, table->transform().eulerAngles().y), 20, 0.01f) << "2 degrees a frame";

    Input& in = engine->input();
    in.setPointer({100, 100});
    in.setMouseButton(0, true);
    frames(1);  // the press: the reference point
    const float held = table->transform().eulerAngles().y;
    in.setPointer({105, 103});  // right and up: the negative way
    frames(1);
    // The pointer moved 5 across and 3 up, and (5 + 3) * 2 gives 16 degrees the negative way. The
    // idle turn must pause during a drag, or its 2 degrees would make this -14.
    EXPECT_NEAR(deltaAngle(held, table->transform().eulerAngles().y), -16, 0.01f);
    in.setMouseButton(0, false);

    // The vehicle on show stands on the table and turns with it.
    table->getComponent<rotateCar>()->sensitivity = 0.5f;
    seconds(0.5);
    room().positiveCarIndex();
    // The new vehicle gets 20 frames on the table before its heading is recorded.
    frames(20);
    const float carStart = player()->transform().eulerAngles().y;
    frames(40);
    // At sensitivity 0.5 the table turns 40 * 0.5 = 20 degrees. The tolerance is wide because the
    // vehicle is carried by the table, not rotated by the script itself.
    EXPECT_NEAR(deltaAngle(carStart, player()->transform().eulerAngles().y), 20, 4);
}

}  // namespace
}  // namespace hunt::test
