// The garage: paging and stats, owned and locked vehicles with their prices, buying, the
// colour-picker step, the delayed start of the gameplay scene and the backdrops.
#include <gtest/gtest.h>

#include <functional>

#include "engine/media/Audio.h"
#include "engine/media/MediaSystem.h"
#include "engine/ui/Text.h"
#include "game/frontend/Menus_Script_Handler.h"
#include "game/frontend/MyStoreHandler.h"
#include "game/frontend/VehicleSelection_Handler.h"
#include "game/state/SavedKeys.h"
#include "game/tests/frontend/FrontendFixture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Drives the garage through its button handlers and reads the outcome from the active flags of
// named objects, the saved store and the wallet. Vehicles run from 0 to 3. The constructor lets
// the menu settle and drains the ad requests, so a test sees only those it caused itself. Tests
// either page with SelectionButtonEvent or jump with show(), and look() folds three objects into
// one verdict. Reading clicked() also clears it, so a leftover click has to be drained before the
// next one is checked.
struct GarageTest : ::testing::Test {
    FrontendFixture f;
    engine::Store& store = f.world.store();
    VehicleSelection_Handler& garage = f.garage();

    GarageTest() {
        f.advance(5.0);  // past the menu's loading screen
        f.adRequests();
    }
    bool active(const std::string& name) { return f.object(name).activeSelf(); }
    std::string price() { return f.object("Price").getComponent<engine::Text>()->text; }
    bool engineSound(int vehicle) {
        return f.object("Rev" + std::to_string(vehicle)).getComponent<engine::AudioSource>()->enabled();
    }
    // Jumps straight to a vehicle without paging. The id has to be set first because the refresh
    // works from shownId, and nothing here limits its range. It also works while the garage has
    // not been opened.
    void show(int vehicle) {
        garage.shownId = vehicle;
        garage.leftRight_Button_Activity();
    }
    // What the player sees for the vehicle on show.
    enum class Look { Owned, Locked };
    // Owned needs Select on with CarLocked and Unlock off; Locked needs the exact reverse. With
    // any mixture both flags are false, so the expectation fails, and Locked is still returned to
    // let the test go on.
    Look look() {
        const bool owned = active("Select") && !active("CarLocked") && !active("Unlock");
        const bool locked = !active("Select") && active("CarLocked") && active("Unlock");
        EXPECT_NE(owned, locked) << "a mixed look";
        return owned ? Look::Owned : Look::Locked;
    }
};

TEST_F(GarageTest, OpeningHidesTheBannerAndShowsTheFirstVehicle) {
    f.openGarage();
    EXPECT_EQ(f.adRequests(), Strings{"HideBanner"});
    EXPECT_FALSE(active("Left"));
    EXPECT_TRUE(active("Right"));
    EXPECT_EQ(look(), Look::Owned);
    EXPECT_TRUE(active("Stats0"));
    EXPECT_FALSE(active("Stats1"));
}

TEST_F(GarageTest, PagingMovesTheButtonsStatsAndEngineSound) {
    f.openGarage();
    garage.SelectionButtonEvent("Right");
    EXPECT_TRUE(f.clicked());
    EXPECT_EQ(garage.shownId, 1);
    EXPECT_TRUE(active("Left"));
    EXPECT_TRUE(active("Right"));
    EXPECT_FALSE(engineSound(0));
    EXPECT_TRUE(engineSound(1));
    EXPECT_FALSE(active("Stats0"));
    EXPECT_TRUE(active("Stats1"));

    // Two more presses go from vehicle 1 to 3, where the right button has to disappear.
    garage.SelectionButtonEvent("Right");
    garage.SelectionButtonEvent("Right");
    EXPECT_EQ(garage.shownId, 3);
    EXPECT_FALSE(active("Right")) << "the last vehicle";
    EXPECT_TRUE(engineSound(3));

    garage.SelectionButtonEvent("Up");  // any other text leaves it
    EXPECT_EQ(garage.shownId, 3);
    EXPECT_TRUE(engineSound(3));

    for (int i = 0; i < 3; ++i) garage.SelectionButtonEvent("Left");
    EXPECT_EQ(garage.shownId, 0);
    EXPECT_FALSE(active("Left"));
    EXPECT_TRUE(active("Right"));
    EXPECT_TRUE(engineSound(0));
    EXPECT_FALSE(engineSound(3));
}

TEST_F(GarageTest, StatsStayUntouchedWhenTheyAreNotShown) {
    garage.showStats = false;
    show(2);
    // Both panels stay on although vehicle 2 is on show; a refresh of the stats would have turned
    // Stats0 off.
    EXPECT_TRUE(active("Stats0"));
    EXPECT_TRUE(active("Stats2"));
}

TEST_F(GarageTest, OwnershipAndPricesFollowTheSavedKeysAndTheWallet) {
    store.setInt(keys::carBought(0), 0);  // never read
    store.setInt(keys::carBought(2), 1);
    // Seven counts as owned, so ownership must not be narrowed to a stored value of exactly 1.
    store.setInt(keys::carBought(3), 7);
    struct Case {
        int vehicle;
        Look look;
        const char* price;
    };
    // Vehicle 0 comes last and is owned in spite of its stored 0.
    const Case cases[] = {{1, Look::Locked, "100"}, {2, Look::Owned, ""}, {3, Look::Owned, ""}, {0, Look::Owned, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        // Removes the 100 left by vehicle 1, so an owned row is judged only on what its own
        // refresh writes.
        f.object("Price").getComponent<engine::Text>()->text = "";
        show(c.vehicle);
        EXPECT_EQ(look(), c.look);
        EXPECT_EQ(price(), c.price);
    }
}

TEST_F(GarageTest, BuyingWithExactlyEnoughCoinsOwnsTheVehicleAtOnce) {
    // Exactly the price of vehicle 2, so 250 - 250 leaves 0: a balance equal to the price is
    // enough.
    f.wallet().setTotalCoins(250);
    show(2);
    garage.unlockCar();
    EXPECT_TRUE(f.clicked());
    EXPECT_EQ(f.wallet().getTotalCoins(), 0);
    EXPECT_EQ(store.getInt(keys::carBought(2)), 1);
    // No show() runs in between, so unlockCar() itself has to refresh the buttons after the sale.
    EXPECT_EQ(look(), Look::Owned);
    EXPECT_FALSE(active("InsufficientCoins"));
}

TEST_F(GarageTest, TooFewCoinsShowThePopupAndWriteNothing) {
    // One coin short of the 100 that vehicle 1 costs.
    f.wallet().setTotalCoins(99);
    show(1);
    // Copies the whole store just before the attempt, so a changed balance, an ownership key or
    // any other write would show up.
    const auto saved = store.entries();
    garage.unlockCar();
    EXPECT_TRUE(active("InsufficientCoins"));
    EXPECT_EQ(store.entries(), saved);
    EXPECT_EQ(look(), Look::Locked);

    // Plain functions, not member pointers: GCC 12's undefined-behaviour checker misreads
    // calls through those.
    const std::function<void()> closers[] = {[&] { garage.openStore(); }, [&] { garage.notOpenStore(); }};
    for (const auto& close : closers) {
        f.object("InsufficientCoins").setActive(true);
        // Drains the click left by unlockCar() or by the previous closer, so the check below
        // proves that this closer clicks.
        f.clicked();
        close();
        EXPECT_TRUE(f.clicked());
        EXPECT_FALSE(active("InsufficientCoins"));
    }
}

TEST_F(GarageTest, AVehicleOutsideThePriceTableIsLockedWithNoPriceAndNotSold) {
    // Three entries cover indices 0 to 2, which puts vehicle 3 just past the end. The 1000 coins
    // rule out lack of money as the reason for the refusal.
    f.wallet().costOfProduct = {0, 100, 250};  // no price for vehicle 3
    f.wallet().setTotalCoins(1000);
    f.object("Price").getComponent<engine::Text>()->text = "stale";
    show(3);
    EXPECT_EQ(look(), Look::Locked);
    EXPECT_EQ(price(), "");

    garage.unlockCar();
    EXPECT_EQ(f.wallet().getTotalCoins(), 1000);
    EXPECT_FALSE(store.hasKey(keys::carBought(3)));
    // A missing price is a different refusal from too few coins: it is logged and opens no popup.
    EXPECT_FALSE(active("InsufficientCoins"));
    EXPECT_TRUE(f.logged("VehicleSelection_Handler: vehicle 3 has no price; not sold"));

    // A vehicle bought before its price left the table is still owned.
    store.setInt(keys::carBought(3), 1);
    show(3);
    EXPECT_EQ(look(), Look::Owned);
}

TEST_F(GarageTest, FirstSelectOpensTheColourPickerAndTheSecondStartsTheLevelAfterTwoSeconds) {
    store.setInt(keys::selectedLevel, 4);
    store.setInt(keys::carBought(1), 1);
    f.openGarage();
    garage.SelectionButtonEvent("Right");
    f.clicked();

    garage.selectCurrentCar();
    EXPECT_FALSE(f.clicked()) << "the colour step has no click";
    EXPECT_TRUE(garage.inColorPicker);
    EXPECT_TRUE(active("ColorPicker1"));
    EXPECT_FALSE(active("ColorPicker0"));
    for (const char* hidden : {"Left", "Right", "VideoCoins", "CoinBar"}) EXPECT_FALSE(active(hidden)) << hidden;
    EXPECT_TRUE(active("Select"));
    // Opening the picker already stores colour 1 for this vehicle, while the choice of vehicle is
    // not saved until the second press.
    EXPECT_EQ(store.getInt(keys::carColour(1)), 1);
    EXPECT_FALSE(store.hasKey(keys::selectedCar));

    garage.selectCurrentCar();
    const double pressedAt = f.world.time();
    EXPECT_TRUE(f.clicked());
    EXPECT_EQ(store.getInt(keys::selectedCar, -1), 1);
    EXPECT_FALSE(active("Select"));
    // Stops at the pending load, or after three seconds so that a load that never comes fails the
    // time check below instead of looping forever. Until then the loading screen has to stay off
    // in every frame.
    while (!f.world.sceneLoadPending() && f.world.time() - pressedAt < 3.0) {
        EXPECT_FALSE(active("LoadingScreen"));
        f.step();
    }
    // Time moves in whole frames, so the load may be seen up to one step away from two seconds.
    EXPECT_NEAR(f.world.time() - pressedAt, 2.0, FrontendFixture::kStep);
    EXPECT_TRUE(active("LoadingScreen"));
    f.step();
    EXPECT_EQ(f.sceneLoads, (std::vector<int>{1, 2}));
    EXPECT_EQ(store.getInt(keys::selectedLevel), 4);
}

TEST_F(GarageTest, ReopeningWithThePickerOpenBringsBackOnlyThePagingButtons) {
    f.openGarage();
    garage.SelectionButtonEvent("Right");
    store.setInt(keys::carBought(1), 1);
    // The key was written behind the garage's back after paging, so ownership has to be checked
    // again before the vehicle is selected.
    garage.checkCarUnlock();
    garage.selectCurrentCar();
    garage.backVehicleSelection();
    EXPECT_TRUE(f.clicked());
    EXPECT_FALSE(active("Garage"));

    f.openGarage();
    EXPECT_TRUE(active("Left"));
    EXPECT_TRUE(active("Right"));
    EXPECT_TRUE(active("ColorPicker1"));
    EXPECT_FALSE(active("VideoCoins"));
    EXPECT_FALSE(active("CoinBar"));
    // Leaving and reopening does not reset the picker step, which is why the coin bar and the
    // video button stay hidden.
    EXPECT_TRUE(garage.inColorPicker);
}

TEST_F(GarageTest, BackdropAndSkyFollowTheSavedLevel) {
    struct Case {
        int level;  // 0: missing
        bool city;
    };
    // Levels 6, 7, 9 and 10 get the city, while 8 between them and 11 after them get the
    // mountains. The -6 row shows that the sign counts.
    const Case cases[] = {{0, false}, {1, false}, {6, true},   {7, true},   {8, false},
                          {9, true},  {10, true}, {11, false}, {-6, false}, {13, false}};
    auto& media = f.world.system<engine::MediaSystem>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.level == 0) store.deleteKey(keys::selectedLevel);
        else store.setInt(keys::selectedLevel, c.level);
        f.openGarage();
        // With the key deleted the garage falls back to level 1; other values, even -6, are kept
        // as saved.
        EXPECT_EQ(garage.selectedLevel_Prefs, c.level == 0 ? 1 : c.level);
        EXPECT_EQ(active("City"), c.city);
        EXPECT_EQ(active("Mountains"), !c.city);
        // Compares pointers, so the sky must be the garage's own material and not an equal copy.
        EXPECT_EQ(media.skyMaterial.get(), c.city ? garage.citySkybox.get() : garage.MountainSkybox.get());
    }
}

TEST_F(GarageTest, PagingPastTheListIsCheckedAndSkipped) {
    show(3);
    garage.SelectionButtonEvent("Right");  // the button is hidden, but a binding could still call
    // The id is not clamped: 3 + 1 gives 4, one past the last entry. Each list has to check the
    // index itself, and the vehicle then shows as locked without a price.
    EXPECT_EQ(garage.shownId, 4);
    EXPECT_TRUE(f.logged("VehicleSelection_Handler: no entry 4 in vehicleRev"));
    EXPECT_TRUE(f.logged("VehicleSelection_Handler: no entry 4 in vehicleStats"));
    EXPECT_EQ(look(), Look::Locked);
    EXPECT_EQ(price(), "");
}

}  // namespace
}  // namespace game
