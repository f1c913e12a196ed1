// The coin wallet: one instance across scene loads, the saved balance as the only truth,
// prices, and coins paid when a rewarded video starts showing.
#include <gtest/gtest.h>

#include <limits>

#include "engine/services/AdService.h"
#include "engine/ui/Text.h"
#include "game/frontend/CoinCounter.h"
#include "game/frontend/Menus_Script_Handler.h"
#include "game/frontend/MyStoreHandler.h"
#include "game/state/SavedKeys.h"
#include "game/tests/frontend/FrontendFixture.h"

namespace game {
namespace {

struct WalletTest : ::testing::Test {
    FrontendFixture f;
    engine::Store& store = f.world.store();
    MyStoreHandler& wallet = f.wallet();
    engine::AdService& ads = f.world.system<engine::AdService>();

    // Plays a rewarded video through and runs the frame in which its events arrive.
    void showVideo() {
        ads.showRewardedVideo();
        ads.rewardedCompleted();
        f.step();
    }
    int wallets() {
        int n = 0;
        f.world.forEachObject([&](engine::GameObject& o) { n += o.getComponent<MyStoreHandler>() != nullptr; });
        return n;
    }
};

TEST_F(WalletTest, TheFirstWalletSurvivesSceneLoadsAndCopiesRemoveThemselves) {
    EXPECT_TRUE(wallet.gameObject().dontDestroyOnLoad);
    wallet.setTotalCoins(40);
    f.load(2);
    EXPECT_EQ(&f.wallet(), &wallet);
    f.load(1);
    f.step();  // the copy goes at the end of the frame that brought it
    EXPECT_EQ(&f.wallet(), &wallet);
    EXPECT_EQ(wallets(), 1);
    EXPECT_EQ(f.wallet().getTotalCoins(), 40);
}

TEST_F(WalletTest, TheStoredBalanceIsTheOnlyTruth) {
    EXPECT_EQ(wallet.getTotalCoins(), 0);
    wallet.setTotalCoins(30);
    EXPECT_EQ(wallet.totalCoins, 30);
    EXPECT_EQ(store.getInt(keys::totalCoins), 30);
    store.setInt(keys::totalCoins, 70);
    EXPECT_EQ(wallet.getTotalCoins(), 70);
    wallet.totalCoins = 5;
    EXPECT_EQ(wallet.getTotalCoins(), 70);
    wallet.setTotalCoins(-20);  // no bound is applied
    EXPECT_EQ(wallet.getTotalCoins(), -20);
}

TEST_F(WalletTest, PricesAndThePriceTestComeFromTheTable) {
    struct Case {
        int product;
        int price;
        bool affordable;  // with 100 coins
    };
    const Case cases[] = {
        {0, 0, true}, {1, 100, true}, {2, 250, false}, {3, 500, false}, {4, 0, false}, {-1, 0, false},
    };
    wallet.setTotalCoins(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        EXPECT_EQ(wallet.returnCostOfProduct(c.product), c.price);
        EXPECT_EQ(wallet.returnCheckTotalCoinsForProduct(c.product), c.affordable);
        EXPECT_EQ(wallet.buyProduct(c.product), c.affordable);
        EXPECT_EQ(wallet.getTotalCoins(), 100) << "testing takes no coins";
    }
    EXPECT_TRUE(f.logged("MyStoreHandler: no entry 4 in costOfProduct"));
}

TEST_F(WalletTest, AnEmptyWalletAffordsOnlyFreeProducts) {
    EXPECT_TRUE(wallet.returnCheckTotalCoinsForProduct(0));
    EXPECT_FALSE(wallet.returnCheckTotalCoinsForProduct(1));
}

TEST_F(WalletTest, LevelCoinsIndexTheTableDirectly) {
    EXPECT_EQ(wallet.assignCoinsPerLevel(0), 0);
    EXPECT_EQ(wallet.assignCoinsPerLevel(1), 10);
    EXPECT_EQ(wallet.assignCoinsPerLevel(3), 30);
    EXPECT_EQ(wallet.assignCoinsPerLevel(4), 0);
    EXPECT_TRUE(f.logged("MyStoreHandler: no entry 4 in totalRewardsPerLevel"));
}

TEST_F(WalletTest, AShownRewardedVideoPaysTheRewardWhileTheFlagIsSet) {
    wallet.setTotalCoins(15);
    wallet.showRewardedAd();
    EXPECT_TRUE(f.clicked());
    ads.rewardedShown();
    f.step();
    EXPECT_EQ(wallet.getTotalCoins(), 65);
    ads.rewardedCompleted();  // completion pays nothing more
    f.step();
    EXPECT_EQ(wallet.getTotalCoins(), 65);

    wallet.inMyStoreRewardedAds = false;
    showVideo();
    EXPECT_EQ(wallet.getTotalCoins(), 65);
}

TEST_F(WalletTest, AVideoFromTheLevelListPaysToo) {
    f.menu().showRewardedAd();
    ads.rewardedCompleted();  // shown, then completed
    f.step();
    EXPECT_EQ(wallet.getTotalCoins(), 50);
    EXPECT_EQ(store.getInt(keys::unlockLevel), 2);
}

TEST_F(WalletTest, NoVideoMeansANoticeAndNoCoins) {
    ads.videoAvailable = false;
    f.adRequests();
    wallet.showRewardedAd();
    EXPECT_EQ(f.adRequests(), std::vector<std::string>{"Notice No Video is Availble, Please Try Later."});
    ads.rewardedShown();
    f.step();
    EXPECT_EQ(wallet.getTotalCoins(), 0);
}

TEST_F(WalletTest, OnlyAnActiveWalletListensAndAReloadNeverPaysTwice) {
    wallet.gameObject().setActive(false);
    showVideo();
    EXPECT_EQ(wallet.getTotalCoins(), 0);
    wallet.gameObject().setActive(true);
    showVideo();
    EXPECT_EQ(wallet.getTotalCoins(), 50);

    // The video's shown event arrives in the frame that brings the menu's copy of the wallet.
    ads.showRewardedVideo();
    ads.rewardedCompleted();
    f.load(1);
    EXPECT_EQ(wallet.getTotalCoins(), 100);
}

TEST_F(WalletTest, PayingAtTheTopOfTheRangeStaysThere) {
    wallet.setTotalCoins(std::numeric_limits<int32_t>::max() - 10);
    showVideo();
    EXPECT_EQ(wallet.getTotalCoins(), std::numeric_limits<int32_t>::max());
}

// The balance on screen follows the saved balance, however it changed, and a panel shown
// again shows the balance of now.
TEST_F(WalletTest, TheCoinCounterShowsTheSavedBalance) {
    engine::GameObject* label = f.world.createObject("CoinLabel");
    auto* text = label->addComponent<engine::Text>();
    label->addComponent<CoinCounter>();
    store.setInt(keys::totalCoins, 120);
    f.step();
    EXPECT_EQ(text->text, "COINS: 120");
    showVideo();
    f.step();
    EXPECT_EQ(text->text, "COINS: " + std::to_string(120 + wallet.videoReward));
    label->setActive(false);
    store.setInt(keys::totalCoins, 7);
    text->text = "stale";
    label->setActive(true);
    f.step();
    EXPECT_EQ(text->text, "COINS: 7");
}

}  // namespace
}  // namespace game
