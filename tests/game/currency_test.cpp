/*
 * Checks that the wallet keeps its balance in the settings store under "coins", through plain
 * arithmetic, scene changes and app restarts. A wallet reads the store on its first frame and
 * writes back on each change, so a stored balance has to be in place before newWallet runs that
 * frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/currency.h"
#include "game_fixture.h"

namespace hunt::test {
namespace {

class CurrencyTest : public GameTest {
protected:
    currency& newWallet() {
        auto* w = engine->world().createObject("Wallet")->addComponent<currency>();
        frames(1);
        return *w;
    }
};

TEST_F(CurrencyTest, EveryChangeIsStoredAndNothingIsChecked) {
    struct Op {
        bool increase;
        int amount;
    };
    struct Case {
        const char* name;
        int stored;  // -1: key absent
        std::vector<Op> ops;
        int expect;
    } cases[] = {
        {"fresh install reads 0", -1, {}, 0},
        {"loads the stored balance", 120, {}, 120},
        {"earn", 0, {{true, 200}, {true, 50}}, 250},
        {"spend more than the balance goes negative", 100, {{false, 350}}, -250},
        {"negative amounts are not refused", 10, {{true, -30}, {false, -5}}, -15},
        {"sums wrap instead of overflowing", 2147483647, {{true, 1}}, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty data dir per row, so the key is absent unless the row stores it.
        startEngine();
        if (c.stored >= 0) store().setInt("coins", c.stored);
        currency& wallet = newWallet();
        for (const Op& op : c.ops) op.increase ? wallet.increaseCoins(op.amount) : wallet.reduceCoins(op.amount);
        EXPECT_EQ(wallet.coins, c.expect);
        if (c.stored >= 0 || !c.ops.empty()) {
            EXPECT_EQ(store().getInt("coins"), c.expect);
        } else {
            EXPECT_FALSE(store().hasKey("coins"));  // reading writes nothing
        }
    }
}

TEST_F(CurrencyTest, NextWalletStartsAtTheNewBalance) {
    loadFixture("hunt_level");
    frames(1);
    // From an empty store: 0 + 200 - 500 = -300, the balance that both the scene change and the
    // restart must bring back.
    currency::Instance->increaseCoins(200);
    currency::Instance->reduceCoins(500);

    // A scene change...
    loadFixture("hunt_level");
    frames(1);
    ASSERT_TRUE(currency::Instance);
    EXPECT_EQ(currency::Instance->coins, -300);

    // ...and a restart of the app.
    restartApp();
    // The restart drops the old world and its wallet but keeps the data dir, so Instance is empty
    // until newWallet creates one.
    EXPECT_FALSE(currency::Instance);
    EXPECT_EQ(newWallet().coins, -300);
}

TEST_F(CurrencyTest, InstanceIsTheWalletThatStartedLast) {
    auto* first = engine->world().createObject("A")->addComponent<currency>();
    EXPECT_FALSE(currency::Instance);  // set before the first frame, not at creation
    frames(1);
    EXPECT_EQ(currency::Instance.get(), first);
    auto* second = engine->world().createObject("B")->addComponent<currency>();
    frames(1);
    EXPECT_EQ(currency::Instance.get(), second);
    second->increaseCoins(5);
    // The first wallet read the store on its own first frame and does not read it again when
    // another wallet changes it.
    EXPECT_EQ(first->coins, 0);  // wallets do not share memory, only the store
    EXPECT_EQ(store().getInt("coins"), 5);
}

}  // namespace
}  // namespace hunt::test
