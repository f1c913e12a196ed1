// The main menu: its first frame, the loading screen and adverts, the level list with its
// lock rule and the rewarded unlock, settings, web pages and the back key.
#include <gtest/gtest.h>

#include <limits>

#include "engine/media/Audio.h"
#include "engine/media/Device.h"
#include "engine/media/MediaSystem.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/frontend/Menus_Script_Handler.h"
#include "game/frontend/MyStoreHandler.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/frontend/FrontendFixture.h"

namespace game {
namespace {

using engine::DeviceRequest;
using Strings = std::vector<std::string>;

// Builds the fixture with the store prepared before the menu loads.
FrontendFixture::Options notLoaded() {
    FrontendFixture::Options o;
    o.firstScene = -1;
    return o;
}

// The fixture starts without a scene, so each test can prepare the store through the reference
// below and then load the menu. The reference needs f to be declared first.
struct MenuTest : ::testing::Test {
    FrontendFixture f{notLoaded()};
    engine::Store& store = f.world.store();

    // The first frame asks for a banner and may leave device requests or a click behind. All three
    // are drained here, so later checks see only what the test itself causes. Tests about the
    // first frame's requests call f.load instead.
    void loadMenu() {
        f.load(1);
        f.adRequests();
        f.deviceRequests();
        f.clicked();
    }
    Menus_Script_Handler& menu() { return f.menu(); }
    // Reads the object's own flag, not that of its parents, so something on a hidden screen can
    // still count as active.
    bool active(const std::string& name) { return f.object(name).activeSelf(); }
    bool locked(int level) { return f.levelButton(level).child(0)->activeSelf(); }
    bool interactable(int level) { return f.levelButton(level).getComponent<engine::Button>()->interactable; }
    // Adds up bools, each open level counting 1.
    int openLevels() {
        int n = 0;
        for (int level = 1; level <= FrontendFixture::kLevelButtons; ++level) n += !locked(level);
        return n;
    }
    int pressableLevels() {
        int n = 0;
        for (int level = 1; level <= FrontendFixture::kLevelButtons; ++level) n += interactable(level);
        return n;
    }
    // Goes to the advert service directly, not through the menu's button, so it stands for a video
    // started anywhere. The step afterwards gives the menu its frame to react.
    void completeRewardedVideo() {
        auto& ads = f.world.system<engine::AdService>();
        ads.showRewardedVideo();
        ads.rewardedCompleted();
        f.step();
    }
};

// The loaded menu must set the time scale back to 1, or its own timed overlay would practically
// stand still.
TEST_F(MenuTest, CreationFreesTimeAndBuildsTheLevelListInOrder) {
    f.world.setTimeScale(0.0000001f);  // as a result dialog leaves it
    loadMenu();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 1.0f);
    ASSERT_EQ(menu().level.size(), size_t(FrontendFixture::kLevelButtons));
    // Level n must sit at index n - 1, compared by address, because the buttons differ only by
    // their place in the list.
    for (int level = 1; level <= FrontendFixture::kLevelButtons; ++level)
        EXPECT_EQ(menu().level[size_t(level - 1)].get(), &f.levelButton(level));
    EXPECT_EQ(&menu().gameObject(), &f.object("MenuRoot"));
}

// The two volumes differ so that mixing them up would show. The general one must reach the
// listener, and the music one only the music source.
TEST_F(MenuTest, FirstFramePlaysMenuMusicAndAppliesSavedVolumesToTheMenuSliders) {
    store.setFloat(keys::savedVolume, 0.3f);
    store.setFloat(keys::savedMusicVolume, 0.7f);
    loadMenu();
    SoundManager_Script& sound = *f.soundManager();
    EXPECT_EQ(sound.musicSource()->clip, sound.mmSound);
    EXPECT_TRUE(sound.musicSource()->isPlaying());
    EXPECT_EQ(sound.volumeSilder, menu().volumeSilder_ref);
    EXPECT_EQ(sound.musicSilder, menu().musicSilder_ref);
    EXPECT_FLOAT_EQ(menu().volumeSilder_ref->value(), 0.3f);
    EXPECT_FLOAT_EQ(menu().musicSilder_ref->value(), 0.7f);
    EXPECT_FLOAT_EQ(f.world.system<engine::MediaSystem>().listenerVolume(), 0.3f);
    EXPECT_FLOAT_EQ(sound.musicSource()->volume, 0.7f);

    // Moving a slider afterwards is the sound manager's, which saves it.
    menu().musicSilder_ref->setValue(0.2f);
    // The manager reads the slider it was handed and writes 0.2 to the store, which shows that it
    // holds the menu's slider and not a copy.
    sound.changeMusic_Vol();
    EXPECT_FLOAT_EQ(store.getFloat(keys::savedMusicVolume), 0.2f);
}

// Missing volumes are read as 1.0, and that default is not written back, as the missing key shows.
TEST_F(MenuTest, AnEmptyStorePlaysAtFullVolume) {
    loadMenu();
    EXPECT_FLOAT_EQ(menu().volumeSilder_ref->value(), 1.0f);
    EXPECT_FLOAT_EQ(menu().musicSilder_ref->value(), 1.0f);
    EXPECT_FLOAT_EQ(f.soundManager()->musicSource()->volume, 1.0f);
    EXPECT_FALSE(store.hasKey(keys::savedVolume));
}

// Only an owed value of exactly 1 is paid, with one interstitial after the overlay has gone; a
// missing key, 0 and 2 ask for nothing.
TEST_F(MenuTest, LoadingScreenShowsFiveSecondsUnderABannerThenPaysAnOwedAdvert) {
    struct Case {
        int owed;  // "ChartBoastPart"; -1: missing
        Strings afterLoading;
    };
    const Case cases[] = {{-1, {}}, {0, {}}, {1, {"Interstitial 1"}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owed);
        // A world and store of its own for each case, so an advert paid in one cannot affect the
        // next.
        FrontendFixture g{notLoaded()};
        if (c.owed >= 0) g.world.store().setInt(keys::menuAdvertOwed, c.owed);
        g.load(1);
        EXPECT_EQ(g.adRequests(), Strings{"Banner"});
        EXPECT_TRUE(g.logged("Banner Call Sent Now Show Ad = Banner"));
        EXPECT_TRUE(g.object("LoadingScreen").activeSelf());
        // 4.9 s and then 0.2 s more bracket the five-second mark without depending on the exact
        // frame.
        g.advance(4.9);
        EXPECT_TRUE(g.object("LoadingScreen").activeSelf());
        EXPECT_TRUE(g.adRequests().empty());
        g.advance(0.2);
        EXPECT_FALSE(g.object("LoadingScreen").activeSelf());
        EXPECT_EQ(g.adRequests(), c.afterLoading);
        if (c.owed == 1) {
            // The default of -1 tells a debt written back as 0 from a key that was deleted.
            EXPECT_EQ(g.world.store().getInt(keys::menuAdvertOwed, -1), 0);
        }
    }
}

// The marker "Yes" opens the level list straight away and is then deleted, so the next start
// begins at the main menu. Opening the list asks for an interstitial at once and records a debt of
// 1, which the end of the loading screen pays and sets back to 0.
TEST_F(MenuTest, ComingBackThroughNextOpensTheLevelListAndOwesTheNextAdvert) {
    store.setString(keys::comingFromGameplay, "Yes");
    store.setInt(keys::menuAdvertOwed, 0);
    f.load(1);
    EXPECT_TRUE(menu().inLevelSelection);
    EXPECT_TRUE(active("LevelSelection"));
    EXPECT_FALSE(active("MainMenu"));
    EXPECT_TRUE(active("LoadingScreen"));  // the list opens under the overlay
    EXPECT_EQ(f.adRequests(), (Strings{"Banner", "Interstitial 1"}));
    EXPECT_FALSE(store.hasKey(keys::comingFromGameplay));
    EXPECT_EQ(store.getInt(keys::menuAdvertOwed), 1);

    // The load already ran one step, so five more seconds are enough to pass the end of the
    // overlay.
    f.advance(5.0);
    EXPECT_EQ(f.adRequests(), Strings{"Interstitial 1"});
    EXPECT_EQ(store.getInt(keys::menuAdvertOwed, -1), 0);
}

// The comparison is case sensitive. A value that does not match is neither acted on nor removed,
// and no advert becomes owed.
TEST_F(MenuTest, OnlyYesMeansComingBackAndOtherValuesStay) {
    store.setString(keys::comingFromGameplay, "yes");
    loadMenu();
    EXPECT_FALSE(menu().inLevelSelection);
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_EQ(store.getString(keys::comingFromGameplay), "yes");
    EXPECT_FALSE(store.hasKey(keys::menuAdvertOwed));
}

// Opening the list asks for its interstitial each time. Going back asks for one only when a debt
// of 1 is stored, and clears it.
TEST_F(MenuTest, PlayAndBackSwitchScreensWithTheirAdverts) {
    loadMenu();
    menu().playButton();
    EXPECT_TRUE(f.clicked());
    EXPECT_TRUE(menu().inLevelSelection);
    EXPECT_FALSE(active("MainMenu"));
    EXPECT_TRUE(active("LevelSelection"));
    EXPECT_EQ(f.adRequests(), Strings{"Interstitial 1"});

    menu().backButton();
    EXPECT_TRUE(f.clicked());
    EXPECT_FALSE(menu().inLevelSelection);
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_FALSE(active("LevelSelection"));
    EXPECT_TRUE(f.adRequests().empty()) << "nothing owed";

    store.setInt(keys::menuAdvertOwed, 1);
    menu().playButton();
    menu().backButton();
    // The first comes from opening the list, the second from the debt paid on the way back.
    EXPECT_EQ(f.adRequests(), (Strings{"Interstitial 1", "Interstitial 1"}));
    EXPECT_EQ(store.getInt(keys::menuAdvertOwed, -1), 0);
}

TEST_F(MenuTest, OpeningTheListFreesTime) {
    loadMenu();
    f.world.setTimeScale(0.5f);
    menu().playButton();
    EXPECT_FLOAT_EQ(f.world.timeScale(), 1.0f);
}

// A level is open when its number is at most the stored value: with 5, Level5 is open and Level6
// locked. A missing key counts as 1, while a stored 0 or a negative value opens none. The rewarded
// button goes once the value reaches 12, the number of buttons.
TEST_F(MenuTest, LockRuleFollowsUnlockLevel) {
    struct Case {
        int unlock;  // -100: missing
        int open;
        bool rewardedButton;
    };
    const Case cases[] = {
        {-100, 1, true}, {0, 0, true},   {-3, 0, true},   {1, 1, true},
        {5, 5, true},    {11, 11, true}, {12, 12, false}, {20, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlock);
        FrontendFixture g{notLoaded()};
        if (c.unlock != -100) g.world.store().setInt(keys::unlockLevel, c.unlock);
        g.load(1);
        g.menu().playButton();
        for (int level = 1; level <= FrontendFixture::kLevelButtons; ++level) {
            // The lock marker and the button's interactable flag are separate switches, so both
            // are checked for every level.
            EXPECT_EQ(!g.levelButton(level).child(0)->activeSelf(), level <= c.open) << "level " << level;
            EXPECT_EQ(g.levelButton(level).getComponent<engine::Button>()->interactable, level <= c.open)
                << "level " << level;
        }
        EXPECT_EQ(g.object("RewardedAds").activeSelf(), c.rewardedButton);
        // The menu keeps the stored number as it is: 20 stays 20 although only twelve buttons
        // exist.
        EXPECT_EQ(g.menu().playerPrefUnlockValue, c.unlock == -100 ? 1 : c.unlock);
    }
}

// The level is saved and the overlay shown within the call, but the gameplay scene comes only with
// the next step.
TEST_F(MenuTest, AnOpenLevelButtonSavesTheLevelAndLoadsGameplay) {
    store.setInt(keys::unlockLevel, 3);
    loadMenu();
    menu().playButton();
    f.adRequests();
    f.clicked();

    menu().PlayLevel(3);
    EXPECT_EQ(f.adRequests(), Strings{"Interstitial 5"});
    EXPECT_TRUE(f.clicked());
    EXPECT_TRUE(active("LoadingScreen"));
    EXPECT_EQ(store.getInt(keys::selectedLevel), 3);
    f.step();
    EXPECT_EQ(f.sceneLoads, (std::vector<int>{1, 2}));
}

// With nothing stored only level 1 is open, so 2 and 12 are locked, while 0, 13 and -1 have no
// button at all. The interstitial is asked for before the level is checked, so it appears in every
// case.
TEST_F(MenuTest, ALockedOrMissingLevelOnlyAsksForTheAdvert) {
    loadMenu();
    menu().playButton();
    // Otherwise the start-up overlay would still be showing and the check that PlayLevel did not
    // raise it would fail.
    f.advance(5.0);  // the overlay goes
    f.adRequests();
    f.clicked();
    for (int levelNumber : {2, 12, 0, 13, -1}) {
        SCOPED_TRACE(levelNumber);
        menu().PlayLevel(levelNumber);
        EXPECT_EQ(f.adRequests(), Strings{"Interstitial 5"});
        EXPECT_FALSE(f.clicked());
        EXPECT_FALSE(active("LoadingScreen"));
        EXPECT_FALSE(store.hasKey(keys::selectedLevel));
        f.step();
        EXPECT_EQ(f.sceneLoads, std::vector<int>{1});
    }
    // Written for level 13, which looks for index 12 in a list whose last index is 11.
    EXPECT_TRUE(f.logged("Menus_Script_Handler: no entry 12 in level"));
}

// The missing value counts as 1, so one finished video stores 2. The list is already on screen and
// must be refreshed in place, without being opened again.
TEST_F(MenuTest, ACompletedRewardedVideoOpensOneMoreLevelAtOnce) {
    loadMenu();
    menu().playButton();
    f.clicked();
    f.adRequests();
    menu().showRewardedAd();
    EXPECT_FALSE(f.clicked()) << "the rewarded button has no click";
    EXPECT_EQ(f.adRequests(), Strings{"RewardedVideo"});
    f.world.system<engine::AdService>().rewardedCompleted();
    f.step();
    EXPECT_EQ(store.getInt(keys::unlockLevel), 2);
    EXPECT_EQ(menu().playerPrefUnlockValue, 2);
    EXPECT_FALSE(locked(2));
    EXPECT_TRUE(interactable(2)) << "the level just opened can be pressed";
    EXPECT_TRUE(locked(3));
    EXPECT_FALSE(interactable(3));

    menu().PlayLevel(2);
    EXPECT_EQ(store.getInt(keys::selectedLevel), 2);
}

// Going from 11 to 12 opens the last level and hides the rewarded button. A further video still
// raises the stored number to 13, which changes nothing on the twelve buttons.
TEST_F(MenuTest, RewardedUnlocksAreNotCappedAndHideTheButtonAtTwelve) {
    store.setInt(keys::unlockLevel, 11);
    loadMenu();
    menu().playButton();
    EXPECT_TRUE(active("RewardedAds"));
    completeRewardedVideo();
    EXPECT_EQ(store.getInt(keys::unlockLevel), 12);
    EXPECT_FALSE(active("RewardedAds"));
    EXPECT_EQ(openLevels(), 12);
    // Any other button's video still counts while the menu is up.
    completeRewardedVideo();
    EXPECT_EQ(store.getInt(keys::unlockLevel), 13);
    EXPECT_EQ(pressableLevels(), 12);
}

// A video finished while the menu object is inactive gives nothing, and is not made up for later:
// the one after reactivation leads to 2, not 3.
TEST_F(MenuTest, RewardedUnlockFollowsTheMenuWhileItIsActive) {
    loadMenu();
    f.object("MenuRoot").setActive(false);
    completeRewardedVideo();
    EXPECT_FALSE(store.hasKey(keys::unlockLevel));
    f.object("MenuRoot").setActive(true);
    completeRewardedVideo();
    EXPECT_EQ(store.getInt(keys::unlockLevel), 2);
}

// Adding 1 to the largest 32-bit value would overflow, so the reward must leave it as it is. The
// list then opens like any value of 12 or more.
TEST_F(MenuTest, AStoredUnlockAtTheTopOfTheRangeStaysThere) {
    store.setInt(keys::unlockLevel, std::numeric_limits<int32_t>::max());
    loadMenu();
    completeRewardedVideo();
    EXPECT_EQ(store.getInt(keys::unlockLevel), std::numeric_limits<int32_t>::max());
    menu().playButton();
    EXPECT_EQ(openLevels(), 12);
}

// 0 hides the dialog, and both 1 and -2 show it, so the argument works as a zero or non-zero
// switch. The screen underneath is not changed.
TEST_F(MenuTest, SettingsDialogShowsAndHidesOverEitherScreen) {
    loadMenu();
    menu().settingsDialoug(1);
    EXPECT_TRUE(f.clicked());
    EXPECT_TRUE(active("Settings"));
    EXPECT_FALSE(menu().inLevelSelection);
    menu().settingsDialoug(0);
    EXPECT_FALSE(active("Settings"));
    menu().settingsDialoug(-2);
    EXPECT_TRUE(active("Settings"));
}

// The rows 1, 2 and 3 map to device levels 1, 3 and 5, and only the third turns anti-aliasing on.
// Exactly one button is lit at a time.
TEST_F(MenuTest, QualityRowsSetTheDeviceAndLightTheirButton) {
    struct Case {
        int temp;
        int level;
        int antiAliasing;
        Strings looks;  // low, medium, high
    };
    const Case cases[] = {
        {1, 1, 0, {"low_on", "medium_off", "high_off"}},
        {2, 3, 0, {"low_off", "medium_on", "high_off"}},
        {3, 5, 1, {"low_off", "medium_off", "high_on"}},
    };
    loadMenu();
    auto& device = f.world.system<engine::Device>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temp);
        // Set to 1 first, so the change to 0 is a real one in every row. The request this makes is
        // drained on the next line and does not mix with the menu's own.
        device.setVSyncCount(1);
        f.deviceRequests();
        menu().changeQuality_Settings(c.temp);
        EXPECT_TRUE(f.clicked());
        EXPECT_EQ(device.qualityLevel(), c.level);
        EXPECT_EQ(device.antiAliasing(), c.antiAliasing);
        EXPECT_EQ(device.vSyncCount(), 0);
        using K = DeviceRequest::Kind;
        // Comparing whole vectors also fixes the order of the three requests and rules out a
        // fourth.
        EXPECT_EQ(f.deviceRequests(),
                  (std::vector<DeviceRequest>{
                      {K::QualityLevel, "", c.level}, {K::VSyncCount, "", 0}, {K::AntiAliasing, "", c.antiAliasing}}));
        EXPECT_EQ(
            (Strings{menu().lowButton->sprite.name, menu().mediumButton->sprite.name, menu().highButton->sprite.name}),
            c.looks);
    }
}

TEST_F(MenuTest, QualityThreeThenOneLeavesOnlyLowLitAndNothingSaved) {
    loadMenu();
    // Plain auto takes a copy, so it still holds the earlier entries if the quality buttons write
    // to the store.
    const auto savedBefore = store.entries();
    menu().changeQuality_Settings(3);
    menu().changeQuality_Settings(1);
    auto& device = f.world.system<engine::Device>();
    EXPECT_EQ(device.qualityLevel(), 1);
    EXPECT_EQ(device.antiAliasing(), 0);
    EXPECT_EQ(menu().lowButton->sprite.name, "low_on");
    EXPECT_EQ(menu().mediumButton->sprite.name, "medium_off");
    EXPECT_EQ(menu().highButton->sprite.name, "high_off");
    EXPECT_EQ(store.entries(), savedBefore);

    f.deviceRequests();
    // 4 has no row, so the device gets no request and the button lit before stays lit.
    menu().changeQuality_Settings(4);
    EXPECT_TRUE(f.deviceRequests().empty());
    EXPECT_EQ(menu().lowButton->sprite.name, "low_on");
}

// Each row calls one handler through a member pointer and expects a single request to open its
// address. The last one is the exception that plays no click.
TEST_F(MenuTest, EveryWebPageOpensItsAddress) {
    struct Case {
        const char* name;
        void (Menus_Script_Handler::*open)();
        const char* url;
        bool click;
    };
    const Case cases[] = {
        {"rate", &Menus_Script_Handler::rateUSButton, "https://ads.example/rate", true},
        {"more apps", &Menus_Script_Handler::moreAppsButton, "https://ads.example/more", true},
        {"privacy", &Menus_Script_Handler::PrivacyButton, "https://maker.example/privacypolicy.html", true},
        {"facebook", &Menus_Script_Handler::visitFacebook, "https://social.example/facebook", true},
        {"youtube", &Menus_Script_Handler::visitYoutube, "https://social.example/youtube", true},
        {"twitter", &Menus_Script_Handler::visitTwitter, "https://social.example/twitter", true},
        {"google plus", &Menus_Script_Handler::visitGooglePlus, "https://social.example/plus", false},
    };
    loadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (menu().*c.open)();
        // Reading the click also stops it, so the silent last row is not mistaken for the click of
        // the row before.
        EXPECT_EQ(f.clicked(), c.click);
        EXPECT_EQ(f.deviceRequests(), (std::vector<DeviceRequest>{{DeviceRequest::Kind::OpenUrl, c.url}}));
    }
}

TEST_F(MenuTest, ThePrivacySiteIsJoinedToItsPageAndOnlyWebAddressesOpen) {
    loadMenu();
    menu().privacyPolicySite = "https://maker.example/legal";
    menu().PrivacyButton();
    const DeviceRequest page{DeviceRequest::Kind::OpenUrl, "https://maker.example/legal/privacypolicy.html"};
    EXPECT_EQ(f.deviceRequests(), std::vector<DeviceRequest>{page});
    menu().fb_Link = "javascript:alert(1)";
    menu().visitFacebook();
    EXPECT_TRUE(f.deviceRequests().empty());
}

// The key acts by screen: on the level list it does the same as the back button, click included,
// and on the main menu it asks for the exit flow. An open settings dialog makes no difference and
// stays open.
TEST_F(MenuTest, BackKeyLeavesTheListOrStartsTheExitFlow) {
    loadMenu();
    f.pressBack();  // under the loading overlay of a fresh start
    EXPECT_EQ(f.adRequests(), Strings{"ExitFlow"});
    EXPECT_TRUE(f.logged("Interstitial Call Sent Now Show Ad = AppExit Interstitial"));

    menu().playButton();
    // Drops the interstitial and the click from opening the list, so what follows belongs to the
    // back key.
    f.adRequests();
    f.clicked();
    f.pressBack();
    EXPECT_TRUE(f.clicked());
    EXPECT_FALSE(menu().inLevelSelection);
    EXPECT_TRUE(active("MainMenu"));
    EXPECT_TRUE(f.adRequests().empty());

    menu().settingsDialoug(1);
    f.pressBack();
    EXPECT_EQ(f.adRequests(), Strings{"ExitFlow"});
    EXPECT_TRUE(active("Settings"));
}

// The manager is optional: its absence is logged and skips music and volumes, while opening the
// list and starting a level work as usual.
TEST_F(MenuTest, WithoutASoundManagerTheMenuStillRuns) {
    FrontendFixture::Options o = notLoaded();
    o.soundManager = false;
    FrontendFixture g{o};
    g.load(1);
    EXPECT_TRUE(g.logged("Menus_Script_Handler: no sound manager; menu music and volumes skipped"));
    g.menu().playButton();
    g.world.store().setInt(keys::unlockLevel, 1);
    g.menu().PlayLevel(1);
    g.step();
    EXPECT_EQ(g.sceneLoads, (std::vector<int>{1, 2}));
}

// The second menu scene brings its own manager, which must give way to the first, and the old
// sliders went with the old scene. The survivor therefore has to be given the new ones.
TEST_F(MenuTest, AReloadedMenuKeepsOneSoundManagerHoldingTheNewSliders) {
    loadMenu();
    SoundManager_Script* first = f.soundManager();
    f.load(2);
    f.load(1);
    int managers = 0;
    // Each comparison adds 0 or 1, so the sum counts the managers in the whole world, not just the
    // one the static points to.
    f.world.forEachObject([&](engine::GameObject& o) { managers += o.getComponent<SoundManager_Script>() != nullptr; });
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(f.soundManager(), first);
    EXPECT_EQ(first->volumeSilder.get(), f.object("VolumeSlider").getComponent<engine::Slider>());
    EXPECT_EQ(first->musicSilder.get(), f.object("MusicSlider").getComponent<engine::Slider>());

    // The reloaded menu's sliders still reach the surviving manager, which saves them.
    f.object("VolumeSlider").getComponent<engine::Slider>()->setValueWithoutNotify(0.25f);
    f.object("MusicSlider").getComponent<engine::Slider>()->setValueWithoutNotify(0.5f);
    menu().changeVolume();
    menu().changeMusic_Vol();
    // The default of 1.0 differs from both expected values, so a key that was not written fails
    // the check.
    EXPECT_FLOAT_EQ(f.world.store().getFloat("savedVolume", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(f.world.store().getFloat("savedMusicVolume", 1.0f), 0.5f);
}

}  // namespace
}  // namespace game
