// The sound manager that lives across scenes, its sliders and saved volumes, and Playsound.
#include <gtest/gtest.h>

#include "engine/media/Audio.h"
#include "engine/media/MediaSystem.h"
#include "engine/ui/Slider.h"
#include "game/mission/MissionTesting.h"
#include "game/state/Playsound.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/GameplayFixture.h"

namespace game {
namespace {

using engine::GameObject;

// Each comparison adds 1 or 0 to the count, so a leftover copy of the manager would show up as 2.
int soundManagersIn(engine::World& world) {
    int count = 0;
    world.forEachObject([&](GameObject& o) { count += o.getComponent<SoundManager_Script>() != nullptr; });
    return count;
}

// The order of the members matters: sound and media are bound from g during construction, so g has
// to be declared before them.
struct SoundManagerTest : ::testing::Test {
    GameplayFixture g;
    SoundManager_Script& sound = *g.soundManager();
    engine::MediaSystem& media = g.world.system<engine::MediaSystem>();

    // Each slider gets an object of its own. The manager does not find it by name; a test has to
    // assign it to volumeSilder or musicSilder.
    engine::Slider* makeSlider(const std::string& name) {
        return g.world.createObject(name)->addComponent<engine::Slider>();
    }
};

TEST_F(SoundManagerTest, TheFirstManagerSurvivesReloadsAndCopiesGo) {
    // The address is kept from before the reload, so that the survivor can be told from a fresh
    // copy that merely looks the same.
    SoundManager_Script* first = &sound;
    ASSERT_TRUE(first->gameObject().dontDestroyOnLoad);
    engine::AudioSource* music = first->musicSource();
    ASSERT_TRUE(music->isPlaying());

    // The restart only asks for the load; the scene is loaded during the next step.
    g.controller().restart_game_play();
    g.step();  // the scene loads again, with its own copy of the manager
    // Scene 2 appears twice: once for the fixture's own start and once for the restart.
    EXPECT_EQ(g.sceneLoads, (std::vector<int>{2, 2}));
    EXPECT_EQ(g.soundManager(), first);
    EXPECT_EQ(soundManagersIn(g.world), 1);
    EXPECT_TRUE(first->musicSource()->isPlaying());
    EXPECT_EQ(first->musicSource()->clip, first->gpSound);
}

TEST_F(SoundManagerTest, MovingSlidersAppliesAndSavesTheirValues) {
    sound.volumeSilder = makeSlider("Volume");
    sound.musicSilder = makeSlider("Music");
    // The values are set first because the two change calls take no argument and read whatever the
    // sliders hold.
    sound.volumeSilder->setValue(0.25f);
    sound.musicSilder->setValue(0.0f);
    sound.changeVolume();
    sound.changeMusic_Vol();

    EXPECT_FLOAT_EQ(media.listenerVolume(), 0.25f);
    // The default of -1 lies outside the volumes used here, so a missing key cannot pass for a
    // stored one; this matters most for the music, whose saved value is 0.
    EXPECT_FLOAT_EQ(g.world.store().getFloat(keys::savedVolume, -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(g.world.store().getFloat(keys::savedMusicVolume, -1.0f), 0.0f);
    // Music at 0 silences only the music; clicks and results keep the overall volume.
    EXPECT_FLOAT_EQ(media.audibleVolume(*sound.musicSource()), 0.0f);
    EXPECT_FLOAT_EQ(media.audibleVolume(*sound.clickSource()), 0.25f);
    EXPECT_FLOAT_EQ(media.audibleVolume(*sound.resultSource()), 0.25f);
}

TEST_F(SoundManagerTest, StoredVolumesMoveTheSlidersWithoutSavingAgain) {
    sound.volumeSilder = makeSlider("Volume");
    sound.musicSilder = makeSlider("Music");
    // This is the opposite direction to changeVolume(): the value comes in as an argument and
    // moves the slider. The overall volume goes to the listener, the music volume to the music
    // source alone.
    sound.set_AudioListinerVolume(0.4f);
    sound.set_AudioListinerMusic(0.6f);

    EXPECT_FLOAT_EQ(sound.volumeSilder->value(), 0.4f);
    EXPECT_FLOAT_EQ(sound.musicSilder->value(), 0.6f);
    EXPECT_FLOAT_EQ(media.listenerVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sound.musicSource()->volume, 0.6f);
    // The store has to stay untouched here; only the change calls write the keys.
    EXPECT_FALSE(g.world.store().hasKey(keys::savedVolume));
    EXPECT_FALSE(g.world.store().hasKey(keys::savedMusicVolume));
}

// The manager outlives its scene while the sliders do not, so it must cope with having none.
// Skipping also means that no volume is written, which keeps a saved one from being replaced.
TEST_F(SoundManagerTest, SlidersOfAnUnloadedSceneAreSkipped) {
    sound.changeVolume();  // no slider: nothing to read
    sound.changeMusic_Vol();
    EXPECT_FALSE(g.world.store().hasKey(keys::savedVolume));
    EXPECT_FALSE(g.world.store().hasKey(keys::savedMusicVolume));
}

TEST_F(SoundManagerTest, ResumedMusicStartsAgainFromItsBeginning) {
    engine::AudioSource& music = *sound.musicSource();
    // One second of play moves the position past 0.5, so that a return to 0 can be told from music
    // that never advanced.
    g.advance(1.0);
    ASSERT_GT(music.time(), 0.5f);
    sound.gp_Sound_Stop();
    EXPECT_FALSE(music.isPlaying());
    sound.gp_Sound_Resume();
    EXPECT_TRUE(music.isPlaying());
    // No frame runs between the resume and this check, so the position is still exactly 0.
    EXPECT_FLOAT_EQ(music.time(), 0.0f);
    EXPECT_EQ(music.clip, sound.gpSound);
}

// With separate sources, a click or a result does not replace the clip of the music. The result
// clip is passed in by the caller, and so is the music's in playMusic_Sound().
TEST_F(SoundManagerTest, ClickAndResultPlayOnTheirOwnSources) {
    sound.buttonClickSound();
    EXPECT_EQ(sound.clickSource()->clip, sound.buttonClick);
    EXPECT_TRUE(sound.clickSource()->isPlaying());

    sound.levelFail_Or_CompleteSound(sound.levelComplete);
    EXPECT_EQ(sound.resultSource()->clip, sound.levelComplete);
    EXPECT_TRUE(sound.resultSource()->isPlaying());
    sound.Stop_levelFail_Or_CompleteSound();
    EXPECT_FALSE(sound.resultSource()->isPlaying());

    sound.playMusic_Sound({"other"});
    EXPECT_EQ(sound.musicSource()->clip.name, "other");
    EXPECT_TRUE(sound.musicSource()->isPlaying());
}

TEST(PlaysoundTest, ClickyPlaysTheSourceOnItsOwnObject) {
    engine::World world;
    GameObject* o = world.createObject("Speaker");
    auto* source = o->addComponent<engine::AudioSource>();
    // With playing on awake switched off, only Clicky() can have started the sound. The world is
    // never stepped, so the call has to take effect at once.
    source->playOnAwake = false;
    source->clip = {"beep"};
    o->addComponent<Playsound>()->Clicky();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace game
