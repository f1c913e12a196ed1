// Level complete and fail with the latch, the freeze and advert, pause and resume, and the
// dialogs' buttons.
#include <gtest/gtest.h>

#include "engine/media/Audio.h"
#include "engine/media/Device.h"
#include "engine/services/AdService.h"
#include "game/mission/MissionTesting.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::AdRequest;
using engine::DeviceRequest;

// Runs the controller's end, pause and dialog methods and reads back what they leave in the saved
// store, the dialogs, the sounds, the time scale and the queued advert and device requests. Most
// tests begin with start, which loads a level and empties the advert queue, so that only later
// requests are seen. Delays run in game time at 60 frames to the second and practically stand
// still once the scale drops to this value.
constexpr float kFrozen = 0.0000001f;

struct LevelEndTest : ::testing::Test {
    std::unique_ptr<GameplayFixture> fixture;
    GameplayFixture& start(int level, int unlocked = 0) {
        // Loading is held back so that the unlocked level can be saved before the gameplay scene
        // starts.
        fixture = std::make_unique<GameplayFixture>(GameplayFixture::Options{.level = level, .load = false});
        // Zero leaves the key as it is, for tests that do not depend on it.
        if (unlocked) fixture->world.store().setInt(keys::unlockLevel, unlocked);
        fixture->loadGameplay();
        fixture->world.system<engine::AdService>().takeRequests();
        return *fixture;
    }
    Gameplay_Script_Handler& c() { return fixture->controller(); }
    engine::Store& store() { return fixture->world.store(); }
    // Taking the requests also empties the queue, so a second call returns only what was added
    // since the first. Some tests call this just to discard earlier requests.
    std::vector<AdRequest> adverts() { return fixture->world.system<engine::AdService>().takeRequests(); }
    std::vector<DeviceRequest> deviceRequests() { return fixture->world.system<engine::Device>().takeRequests(); }
};

// The lists are compared in order, so the interstitial must be requested before the banner. The
// result and pause lists differ only in the interstitial's number, 2 or 3.
const std::vector<AdRequest> kResultAdvert = {{AdRequest::Kind::Interstitial, "", 2},
                                              {AdRequest::Kind::BigBanner, "right", 0}};
const std::vector<AdRequest> kPauseAdvert = {{AdRequest::Kind::Interstitial, "", 3},
                                             {AdRequest::Kind::BigBanner, "right", 0}};

TEST_F(LevelEndTest, CompletionUnlocksShowsTheDialogAndFreezesOneSecondLater) {
    // Level 4 is also the highest one unlocked, so completing it must raise the saved value to 5.
    GameplayFixture& g = start(4, 4);
    SoundManager_Script& sound = *g.soundManager();
    c().level_complete_dailoug();

    EXPECT_EQ(store().getInt(keys::unlockLevel), 5);
    EXPECT_EQ(deviceRequests(), (std::vector<DeviceRequest>{{DeviceRequest::Kind::Vibrate, "", 0}}));
    EXPECT_TRUE(g.logged("Inlevdialog"));
    EXPECT_FALSE(sound.musicSource()->isPlaying());
    EXPECT_EQ(sound.resultSource()->clip, sound.levelComplete);
    EXPECT_TRUE(sound.resultSource()->isPlaying());
    EXPECT_TRUE(fieldsOf(c()).level_complete->activeSelf());
    EXPECT_FALSE(fieldsOf(c()).rate_us_dialoug->activeSelf());
    EXPECT_FALSE(sound.gameObject().getComponent<engine::AudioListener>()->enabled());
    EXPECT_FALSE(g.levelRoot(4).activeSelf());

    // Cleared here so that the 1 found below must have been written during the frames that follow,
    // not by the completion call itself.
    store().setInt(keys::menuAdvertOwed, 0);
    // The freeze and the advert are due on frame 60, so neither may show after 59.
    g.step(59);
    EXPECT_FLOAT_EQ(g.world.timeScale(), 1.0f);
    EXPECT_TRUE(adverts().empty());
    g.step();
    EXPECT_FLOAT_EQ(g.world.timeScale(), kFrozen);
    EXPECT_EQ(adverts(), kResultAdvert);
    EXPECT_EQ(store().getInt(keys::menuAdvertOwed), 1);
    EXPECT_TRUE(g.logged("Interstitial Call Sent Now Show Ad = Gameplay(Fail/Complete) Interstitial"));
}

TEST_F(LevelEndTest, FailureSavesNothingAndFreezesOneSecondLater) {
    GameplayFixture& g = start(4, 4);
    SoundManager_Script& sound = *g.soundManager();
    c().level_fail_dailoug();

    // Still the value saved by start: failing level 4 does not unlock level 5.
    EXPECT_EQ(store().getInt(keys::unlockLevel), 4);
    EXPECT_EQ(deviceRequests(), (std::vector<DeviceRequest>{{DeviceRequest::Kind::Vibrate, "", 0}}));
    EXPECT_EQ(sound.resultSource()->clip, sound.levelFail);
    EXPECT_FALSE(sound.musicSource()->isPlaying());
    EXPECT_TRUE(fieldsOf(c()).level_fail->activeSelf());
    EXPECT_FALSE(fieldsOf(c()).level_complete->activeSelf());
    EXPECT_FALSE(g.levelRoot(4).activeSelf());
    EXPECT_FALSE(sound.gameObject().getComponent<engine::AudioListener>()->enabled());
    g.step(60);
    EXPECT_FLOAT_EQ(g.world.timeScale(), kFrozen);
    EXPECT_EQ(adverts(), kResultAdvert);
    // The advert is requested once per run.
    c().showAds();
    EXPECT_TRUE(adverts().empty());
}

TEST_F(LevelEndTest, TheFirstEndCallOfARunWins) {
    GameplayFixture& g = start(2, 2);
    c().level_complete_dailoug();
    c().level_fail_dailoug();
    c().level_complete_dailoug();
    EXPECT_TRUE(fieldsOf(c()).level_complete->activeSelf());
    EXPECT_FALSE(fieldsOf(c()).level_fail->activeSelf());
    // Raised once, from 2 to 3. The second completion call neither unlocks again nor, as checked
    // below, logs or vibrates again.
    EXPECT_EQ(store().getInt(keys::unlockLevel), 3);
    EXPECT_EQ(g.loggedCount("Inlevdialog"), 1);
    EXPECT_EQ(g.soundManager()->resultSource()->clip, g.soundManager()->levelComplete);
    EXPECT_EQ(deviceRequests().size(), 1u);

    // A delayed completion that comes due after a failure does nothing.
    start(2, 2);
    c().level_complete_dailoug_delay();
    c().level_fail_dailoug();
    fixture->step(60);                  // the freeze
    fixture->world.setTimeScale(1.0f);  // as a resume behind the dialog would
    // Needs the time scale restored above. In frozen time the delayed completion would not come
    // due, and the checks below would pass without testing it.
    fixture->advance(3.0);
    EXPECT_FALSE(fieldsOf(c()).level_complete->activeSelf());
    EXPECT_EQ(store().getInt(keys::unlockLevel), 2);
}

TEST_F(LevelEndTest, TheRateUsDialogComesOnceAtTheFirstCompletionOfLevelThree) {
    start(3, 3);
    c().level_complete_dailoug();
    EXPECT_TRUE(fieldsOf(c()).rate_us_dialoug->activeSelf());
    EXPECT_TRUE(fieldsOf(c()).level_complete->activeSelf());
    EXPECT_EQ(store().getInt(keys::rateDialogShown), 1);
    c().not_now_rate();
    EXPECT_FALSE(fieldsOf(c()).rate_us_dialoug->activeSelf());
    EXPECT_TRUE(fieldsOf(c()).level_complete->activeSelf());

    // The restart reloads the scene on the next frame, hence the step. The saved store outlives
    // the reload, so the rate dialog still counts as shown.
    c().restart_game_play();
    fixture->step();
    c().level_complete_dailoug();
    EXPECT_FALSE(fieldsOf(c()).rate_us_dialoug->activeSelf());
    EXPECT_EQ(store().getInt(keys::unlockLevel), 4);  // a replay unlocks nothing more
}

TEST_F(LevelEndTest, RateUsOpensTheServicesAddress) {
    start(3);
    // Set on the service so that the request below can be traced back to it.
    fixture->world.system<engine::AdService>().rateUsUrl = "https://example.com/rate";
    c().rateUSButton();
    EXPECT_EQ(deviceRequests(),
              (std::vector<DeviceRequest>{{DeviceRequest::Kind::OpenUrl, "https://example.com/rate", 0}}));
    EXPECT_TRUE(fixture->soundManager()->clickSource()->isPlaying());
}

TEST_F(LevelEndTest, PauseFreezesHalfASecondLaterAndResumePlaysOn) {
    GameplayFixture& g = start(1);
    SoundManager_Script& sound = *g.soundManager();
    c().pause_game_play();
    EXPECT_TRUE(fieldsOf(c()).pause_dailoug->activeSelf());
    EXPECT_FALSE(sound.musicSource()->isPlaying());
    EXPECT_TRUE(sound.clickSource()->isPlaying());
    // The freeze is due half a second after the pause, on frame 30, so time still runs normally
    // after 29.
    g.step(29);
    EXPECT_FLOAT_EQ(g.world.timeScale(), 1.0f);
    g.step();
    EXPECT_FLOAT_EQ(g.world.timeScale(), kFrozen);
    EXPECT_EQ(adverts(), kPauseAdvert);
    EXPECT_TRUE(g.logged("Interstitial Call Sent Now Show Ad = Pause Interstitial"));

    c().resume_game_play();
    EXPECT_EQ(adverts(), (std::vector<AdRequest>{{AdRequest::Kind::HideBigBanner, "", 0}}));
    EXPECT_FLOAT_EQ(g.world.timeScale(), 1.0f);
    EXPECT_FALSE(fieldsOf(c()).pause_dailoug->activeSelf());
    EXPECT_TRUE(sound.musicSource()->isPlaying());
    // The music stands at its beginning after the resume.
    EXPECT_FLOAT_EQ(sound.musicSource()->time(), 0.0f);
}

TEST_F(LevelEndTest, ResumingWithinHalfASecondDropsThePendingFreeze) {
    GameplayFixture& g = start(1);
    c().pause_game_play();
    // Stops 10 frames short of the 30 that the freeze waits for.
    g.step(20);
    c().resume_game_play();
    // Discards the request made by the resume itself, so that the queue below can only hold a late
    // pause advert.
    adverts();
    g.step(60);
    EXPECT_FLOAT_EQ(g.world.timeScale(), 1.0f);
    EXPECT_TRUE(adverts().empty());
    EXPECT_FALSE(g.logged("Interstitial Call Sent Now Show Ad = Pause Interstitial"));
}

TEST_F(LevelEndTest, PausingHidesTheButtonsOnlyWhenTheWalkerIsAway) {
    for (bool walking : {true, false}) {
        start(3);
        SCOPED_TRACE(walking ? "walking" : "driving");
        c().show_all_game_play_buttons();
        // Whether the walker is active decides if pausing hides the button groups: they stay while
        // it is active and go when it is not.
        fieldsOf(c()).thirdPersonPlayer->setActive(walking);
        c().pause_game_play();
        EXPECT_EQ(fieldsOf(c()).gp_1->activeSelf(), walking);
        EXPECT_EQ(fieldsOf(c()).gp_3->activeSelf(), walking);
        // Switched off by hand to show whether the resume turns the groups back on. It does so
        // only if the walker is away, so while walking this group stays off.
        fieldsOf(c()).gp_2->setActive(false);
        c().resume_game_play();
        EXPECT_EQ(fieldsOf(c()).gp_2->activeSelf(), !walking);
        EXPECT_TRUE(fieldsOf(c()).gp_1->activeSelf());
    }
}

TEST_F(LevelEndTest, APauseDelaysARunningSequenceByItsFrozenLength) {
    GameplayFixture& g = start(6);
    g.step(59);     // one second into the two-second loading screen
    g.pressBack();  // the pause: half a second more of play, then frozen
    ASSERT_TRUE(fieldsOf(c()).pause_dailoug->activeSelf());
    g.step(30);
    ASSERT_FLOAT_EQ(g.world.timeScale(), kFrozen);
    g.step(300);  // five seconds frozen
    EXPECT_TRUE(fieldsOf(c()).loadingScreenObject->activeSelf());
    c().resume_game_play();
    // One second passed before the pause and half a second before the freeze. That leaves half a
    // second of the loading screen, which ends on frame 30 after the resume.
    g.step(29);
    EXPECT_TRUE(fieldsOf(c()).loadingScreenObject->activeSelf());
    g.step();
    EXPECT_FALSE(fieldsOf(c()).loadingScreenObject->activeSelf());
    EXPECT_TRUE(fieldsOf(c()).objective_dailoug->activeSelf());
}

TEST_F(LevelEndTest, BackOverAResultDialogPausesAndResumeRunsTimeBehindIt) {
    GameplayFixture& g = start(5);
    c().level_fail_dailoug();
    g.step(60);
    g.pressBack();
    EXPECT_TRUE(fieldsOf(c()).pause_dailoug->activeSelf());
    // At this time scale 120 frames add only about 0.0000002 s of game time, far less than the
    // half second the freeze waits for.
    g.step(120);  // the pause's own freeze never comes due in frozen time
    EXPECT_FALSE(g.logged("Interstitial Call Sent Now Show Ad = Pause Interstitial"));
    c().resume_game_play();
    EXPECT_FLOAT_EQ(g.world.timeScale(), 1.0f);
    EXPECT_TRUE(fieldsOf(c()).level_fail->activeSelf());
}

TEST_F(LevelEndTest, RestartAndHomeReloadWithTimeRunning) {
    struct Case {
        // A pointer to the method lets both buttons go through the same checks. They differ only
        // in the scene they load, 2 for restart and 1 for home.
        void (Gameplay_Script_Handler::*button)();
        int scene;
    } cases[] = {{&Gameplay_Script_Handler::restart_game_play, 2}, {&Gameplay_Script_Handler::home, 1}};
    for (const Case& k : cases) {
        GameplayFixture& g = start(3, 3);
        c().level_complete_dailoug();
        g.step(60);
        // Discards the result adverts, so that the next call returns only what the button
        // requested.
        adverts();
        (c().*k.button)();
        EXPECT_EQ(adverts(), (std::vector<AdRequest>{{AdRequest::Kind::HideBigBanner, "", 0}}));
        // Time runs again at once, before the scene load that follows on the next frame.
        EXPECT_FLOAT_EQ(g.world.timeScale(), 1.0f);
        EXPECT_TRUE(g.soundManager()->clickSource()->isPlaying());
        g.step();
        EXPECT_EQ(g.sceneLoads.back(), k.scene);
    }
    // Restart plays the same level from the start.
    GameplayFixture& g = start(3);
    // A value a fresh level would not have, so the 0 read below shows that the restart reset it.
    fieldsOf(c()).levelTasks = 4;
    c().restart_game_play();
    g.step();
    EXPECT_EQ(fieldsOf(c()).levelTasks, 0);
    EXPECT_EQ(fieldsOf(c()).selectedLevel_Prefs, 3);
    // The latch must be down again, or the new run could be neither completed nor failed.
    EXPECT_FALSE(fieldsOf(c()).level_complete_or_fail_event);
}

TEST_F(LevelEndTest, NextHandsOverToTheMenuAndLeavesTimeFrozen) {
    GameplayFixture& g = start(3, 3);
    SoundManager_Script& sound = *g.soundManager();
    c().level_complete_dailoug();
    g.step(60);
    adverts();
    c().next_button_pressed();
    EXPECT_EQ(adverts(), (std::vector<AdRequest>{{AdRequest::Kind::HideBigBanner, "", 0}}));
    EXPECT_FALSE(sound.resultSource()->isPlaying());
    EXPECT_EQ(store().getString(keys::comingFromGameplay), "Yes");
    // The freeze stored 1 here, so the 0 was written by the button. The default of -1 keeps a
    // missing key from passing as 0.
    EXPECT_EQ(store().getInt(keys::menuAdvertOwed, -1), 0);
    // Unlike restart and home, this button does not restore the time scale.
    EXPECT_FLOAT_EQ(g.world.timeScale(), kFrozen);
    g.step();
    EXPECT_EQ(g.sceneLoads.back(), 1);
}

TEST_F(LevelEndTest, TheDialogsWorkWithoutASoundManager) {
    // Builds the fixture directly, because start has no way to leave out the sound manager. Each
    // call below must get by without one, and the final scene load shows that the sequence ran to
    // its end.
    fixture = std::make_unique<GameplayFixture>(GameplayFixture::Options{.level = 2, .soundManager = false});
    c().pause_game_play();
    c().resume_game_play();
    c().level_complete_dailoug();
    fixture->step(60);
    c().next_button_pressed();
    fixture->step();
    EXPECT_EQ(fixture->sceneLoads.back(), 1);
}

TEST_F(LevelEndTest, OptionsCountReadsAndWritesTheHomeworkCounter) {
    start(13);
    // Adding in place needs both a read and a write of the field. A fresh level 13 starts it at 0,
    // so the result is 3.
    fieldsOf(c()).option += 3;
    EXPECT_EQ(fieldsOf(c()).option, 3);
}

}  // namespace
}  // namespace game
