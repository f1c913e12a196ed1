/*
 * Runs the main menu: a timed loading screen, the level list with its locks, the settings, web
 * pages and adverts. What must outlive the scene sits in the store: unlockLevel says how many
 * levels are open, selectedLevel carries the choice into gameplay, and comingFromGameplay and
 * menuAdvertOwed bring a returning player to the level list with an advert due. awake has to fill
 * `level` before levelCheck or PlayLevel can use it. A completed rewarded video raises unlockLevel
 * and then refreshes the list through levelCheck.
 */
#include "game/frontend/Menus_Script_Handler.h"

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/Device.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/frontend/FrontendCommon.h"
#include "game/state/SavedKeys.h"
#include "game/state/Scenes.h"
#include "game/state/SoundManager_Script.h"

namespace game {

using engine::GameObject;
using engine::checked::setActive;
using frontend::playButtonClick;
using Self = Menus_Script_Handler;

namespace {

constexpr int kMenuAdvertPlacement = 1;
constexpr int kLevelButtonPlacement = 5;

engine::AdService& ads(engine::World& world) { return world.system<engine::AdService>(); }

// The lock marker is the button's first child. Null comes back, after a log, for an empty button
// reference or a missing child, so callers must test the result.
GameObject* lockMarkerOf(const Self& menu, const Self::ObjectRef& button) {
    GameObject* marker = button ? button->child(0) : nullptr;
    if (!marker) engine::checked::logOnce(menu, "a level button has no lock marker");
    return marker;
}

engine::Button* buttonOf(const Self& menu, const Self::ObjectRef& object) {
    engine::Button* button = object ? object->getComponent<engine::Button>() : nullptr;
    if (!button) engine::checked::logOnce(menu, "a level button has no button component");
    return button;
}

void showLook(const Self& menu, const engine::Ref<engine::Image>& image, const engine::Sprite& look) {
    if (image) image->sprite = look;
    else engine::checked::logOnce(menu, "a quality button has no image");
}

}  // namespace

void Self::describe(engine::Describe<Self>& d) {
    ENGINE_FIELD(d, loadingScreenObject);
    ENGINE_FIELD(d, main_menu_screen);
    ENGINE_FIELD(d, level_selection);
    ENGINE_FIELD(d, rewardedAdsButton);
    ENGINE_FIELD(d, settings_Dialoug);
    ENGINE_FIELD(d, lowButton);
    ENGINE_FIELD(d, mediumButton);
    ENGINE_FIELD(d, highButton);
    ENGINE_FIELD(d, lowButton_ON);
    ENGINE_FIELD(d, mediumButton_ON);
    ENGINE_FIELD(d, highButton_ON);
    ENGINE_FIELD(d, lowButton_OFF);
    ENGINE_FIELD(d, mediumButton_OFF);
    ENGINE_FIELD(d, highButton_OFF);
    ENGINE_FIELD(d, fb_Link);
    ENGINE_FIELD(d, youTube_Link);
    ENGINE_FIELD(d, gPlus_Link);
    ENGINE_FIELD(d, twitterLink);
    ENGINE_FIELD(d, privacyPolicySite);
    // Loaded entries do not last: awake clears the list and refills it from levelParent's
    // children.
    ENGINE_FIELD(d, level);
    ENGINE_FIELD(d, levelParent);
    ENGINE_FIELD(d, playerPrefUnlockValue);
    ENGINE_FIELD(d, inLevelSelection);
    ENGINE_FIELD(d, volumeSilder_ref);
    ENGINE_FIELD(d, musicSilder_ref);
    ENGINE_METHOD(d, playButton);
    ENGINE_METHOD(d, backButton);
    ENGINE_METHOD(d, PlayLevel);
    ENGINE_METHOD(d, showRewardedAd);
    ENGINE_METHOD(d, settingsDialoug);
    ENGINE_METHOD(d, changeVolume);
    ENGINE_METHOD(d, changeMusic_Vol);
    ENGINE_METHOD(d, changeQuality_Settings);
    ENGINE_METHOD(d, rateUSButton);
    ENGINE_METHOD(d, moreAppsButton);
    ENGINE_METHOD(d, PrivacyButton);
    ENGINE_METHOD(d, visitFacebook);
    ENGINE_METHOD(d, visitYoutube);
    ENGINE_METHOD(d, visitTwitter);
    ENGINE_METHOD(d, visitGooglePlus);
    ENGINE_METHOD(d, levelCheck);
    ENGINE_METHOD(d, level_selection_initaliztion);
    ENGINE_METHOD(d, showMainMenuAds);
    ENGINE_METHOD(d, rewardedAdCompleted);
    ENGINE_METHOD(d, loadScreenDisplay);
}

// ---- Lifecycle ---------------------------------------------------------------------------

void Self::awake() {
    world().setTimeScale(1.0f);
    msh = this;
    level.clear();
    if (!levelParent) {
        engine::checked::log(*this, "no levelParent; the level list is empty");
        return;
    }
    // Child order is level order: element i is the button of level i + 1, which levelCheck and
    // PlayLevel both rely on.
    for (size_t i = 0; i < levelParent->childCount(); ++i) level.emplace_back(levelParent->child(i));
}

void Self::onEnable() {
    // The callback tests its Ref before the call, in case the menu is gone when a video completes.
    engine::Ref<Self> self(this);
    rewardedCompletedToken_ = ads(world()).onRewardedCompleted([self] {
        if (self) self->rewardedAdCompleted();
    });
}

// Pairs with onEnable. Without it, each re-enable would add another callback, and one video would
// open several levels.
void Self::onDisable() {
    ads(world()).unsubscribe(rewardedCompletedToken_);
    rewardedCompletedToken_ = 0;
}

void Self::start() {
    SoundManager_Script* sound = SoundManager_Script::_instance.get();
    if (sound) sound->playMusic_Sound(sound->mmSound);
    else engine::checked::log(*this, "no sound manager; menu music and volumes skipped");

    // The sequence reaches its advert check only after a five second wait, by which time the code
    // below has recorded any advert owed.
    startSequence("loadScreenDisplay", loadScreenDisplay());

    engine::Store& store = world().store();
    // A player returning from a level lands on the level list at once. The key is deleted so that
    // this happens for one visit only. The advert owed is then shown by whichever comes first, the
    // end of the loading wait or backButton.
    if (store.getString(keys::comingFromGameplay) == "Yes") {
        playButton();
        store.deleteKey(keys::comingFromGameplay);
        store.setInt(keys::menuAdvertOwed, 1);
    }

    if (!sound) return;
    sound->volumeSilder = volumeSilder_ref;
    sound->musicSilder = musicSilder_ref;
    // A volume that was never saved reads as 1.
    sound->set_AudioListinerVolume(store.getFloat(keys::savedVolume, 1.0f));
    sound->set_AudioListinerMusic(store.getFloat(keys::savedMusicVolume, 1.0f));
}

void Self::update() {
    if (!world().input().backDown()) return;
    // playButton and backButton keep this flag in step with the visible screen; it decides whether
    // the back key returns to the main menu or starts the exit flow.
    if (inLevelSelection) {
        backButton();
        return;
    }
    engine::log("Interstitial Call Sent Now Show Ad = AppExit Interstitial");
    ads(world()).exitFlow();
}

engine::Sequence Self::loadScreenDisplay() {
    engine::log("Banner Call Sent Now Show Ad = Banner");
    ads(world()).showBanner();
    setActive(loadingScreenObject, true);
    co_await wait(5.0f);
    setActive(loadingScreenObject, false);
    showMainMenuAds();
}

// A debt paid once: 1 means an advert is owed, and showing it writes 0, so loadScreenDisplay and
// backButton show one between them however often they call.
void Self::showMainMenuAds() {
    engine::Store& store = world().store();
    if (store.getInt(keys::menuAdvertOwed, 0) != 1) return;
    ads(world()).showInterstitial(kMenuAdvertPlacement);
    store.setInt(keys::menuAdvertOwed, 0);
}

// ---- Screens -----------------------------------------------------------------------------

void Self::playButton() {
    playButtonClick();
    setActive(main_menu_screen, false);
    setActive(level_selection, true);
    inLevelSelection = true;
    ads(world()).showInterstitial(kMenuAdvertPlacement);
    // The saved unlock count is read afresh each time the list opens.
    level_selection_initaliztion();
}

void Self::backButton() {
    playButtonClick();
    setActive(main_menu_screen, true);
    setActive(level_selection, false);
    inLevelSelection = false;
    showMainMenuAds();
}

void Self::changeVolume() {
    if (SoundManager_Script* sound = SoundManager_Script::_instance.get()) sound->changeVolume();
    else engine::checked::logOnce(*this, "no sound manager; volume not changed");
}

void Self::changeMusic_Vol() {
    if (SoundManager_Script* sound = SoundManager_Script::_instance.get()) sound->changeMusic_Vol();
    else engine::checked::logOnce(*this, "no sound manager; music volume not changed");
}

// Zero closes the dialog; a nonzero argument opens it.
void Self::settingsDialoug(int32_t temp) {
    playButtonClick();
    setActive(settings_Dialoug, temp != 0);
}

// ---- Level list --------------------------------------------------------------------------

void Self::level_selection_initaliztion() {
    world().setTimeScale(1.0f);
    // A missing key reads as 0 here, so a first start keeps the button.
    hideRewardedButtonWhenAllUnlocked(world().store().getInt(keys::unlockLevel, 0));
    levelCheck();
}

// Both sides are widened to signed 64 bits, so a negative saved count is not taken for a huge
// unsigned one. With 12 levels, a count of 12 hides the button and 11 leaves it as it is; nothing
// here shows it again.
void Self::hideRewardedButtonWhenAllUnlocked(int32_t unlocked) {
    if (int64_t(unlocked) >= int64_t(level.size())) setActive(rewardedAdsButton, false);
}

// Level n is open when n <= "unlockLevel". Lock markers are only ever hidden. The twelve
// buttons are set interactable exactly when their level is open, so a level that a rewarded
// video opens while the list is showing can be pressed at once.
void Self::levelCheck() {
    // A missing key counts as 1 here, so the first level is open on a first start.
    const int32_t unlocked = world().store().getInt(keys::unlockLevel, 1);
    playerPrefUnlockValue = unlocked;
    // The index counts from 0 and levels from 1: a count of 3 hides the markers of elements 0 to
    // 2, levels 1 to 3. A count above the list's length stops at its end.
    for (int64_t i = 0; i < unlocked && i < int64_t(level.size()); ++i)
        if (GameObject* marker = lockMarkerOf(*this, level[size_t(i)])) marker->setActive(false);

    if (level.size() < size_t(kLevelButtons))
        engine::checked::log(
            *this, std::to_string(kLevelButtons) + " level buttons expected, found " + std::to_string(level.size()));
    // Children past kLevelButtons keep their interactable setting, though the loop above still
    // hides their markers.
    for (size_t i = 0; i < size_t(kLevelButtons) && i < level.size(); ++i)
        if (engine::Button* button = buttonOf(*this, level[i])) button->interactable = int64_t(i) < unlocked;
}

void Self::PlayLevel(int32_t levelNumber) {
    ads(world()).showInterstitial(kLevelButtonPlacement);
    // Level 3 is element 2. Widening before the subtraction keeps the smallest 32-bit argument
    // from overflowing.
    const ObjectRef* button = engine::checked::at(*this, level, int64_t(levelNumber) - 1, "level");
    GameObject* marker = button ? lockMarkerOf(*this, *button) : nullptr;
    // The marker itself is the lock: while it is active the level counts as closed and the press
    // ends here, as it does when there is no marker. levelCheck must therefore have run since the
    // count last changed.
    if (!marker || marker->activeSelf()) return;

    playButtonClick();
    setActive(loadingScreenObject, true);
    // Stored before the load, because the gameplay scene takes its level from this key.
    world().store().setInt(keys::selectedLevel, levelNumber);
    world().loadScene(kGameplayScene);
}

// The reward does not come from this call but through the subscription made in onEnable.
void Self::showRewardedAd() { ads(world()).showRewardedVideo(); }

// Follows every completed rewarded video while the menu is active, whichever button
// started it. The count is not capped at the number of levels.
void Self::rewardedAdCompleted() {
    engine::Store& store = world().store();
    // A missing key counts as 1, so the first video stores 2 and opens level 2. The write comes
    // before levelCheck, which reads the count back from the store.
    store.setInt(keys::unlockLevel, frontend::clampedSum(store.getInt(keys::unlockLevel, 1), 1));
    hideRewardedButtonWhenAllUnlocked(store.getInt(keys::unlockLevel, 1));
    levelCheck();
}

// ---- Settings ----------------------------------------------------------------------------

// The choice is not saved: each start of the game runs with the engine's default quality.
void Self::changeQuality_Settings(int32_t temp) {
    playButtonClick();
    struct Row {
        int engineLevel;
        int antiAliasing;
    };
    static constexpr Row rows[] = {{1, 0}, {3, 0}, {5, 1}};
    // Choices run from 1 to 3, so choice 2 takes rows[1]: quality level 3, anti-aliasing 0.
    // Outside that range only the click is heard, and the table is not touched.
    if (temp < 1 || temp > 3) return;
    const Row& row = rows[temp - 1];
    auto& device = world().system<engine::Device>();
    device.setQualityLevel(row.engineLevel);
    device.setVSyncCount(0);
    device.setAntiAliasing(row.antiAliasing);
    // The range check above ensures that exactly one button gets its ON look and the other two
    // their OFF looks.
    showQualityLooks(temp == 1 ? lowButton_ON : lowButton_OFF, temp == 2 ? mediumButton_ON : mediumButton_OFF,
                     temp == 3 ? highButton_ON : highButton_OFF);
}

void Self::showQualityLooks(const engine::Sprite& low, const engine::Sprite& medium, const engine::Sprite& high) {
    showLook(*this, lowButton, low);
    showLook(*this, mediumButton, medium);
    showLook(*this, highButton, high);
}

// ---- Web pages ---------------------------------------------------------------------------

void Self::openPage(const std::string& url) {
    playButtonClick();
    world().system<engine::Device>().openURL(url);
}

// These two addresses come from the ad service, while the other pages use fields of this menu.
void Self::rateUSButton() { openPage(ads(world()).rateUsUrl); }
void Self::moreAppsButton() { openPage(ads(world()).moreAppsUrl); }

void Self::PrivacyButton() {
    std::string url = privacyPolicySite;
    // The site may be given with or without its final slash; the page name is joined by a single
    // one either way.
    if (!url.empty() && url.back() != '/') url += '/';
    openPage(url + "privacypolicy.html");
}

void Self::visitFacebook() { openPage(fb_Link); }
void Self::visitYoutube() { openPage(youTube_Link); }
void Self::visitTwitter() { openPage(twitterLink); }
void Self::visitGooglePlus() { world().system<engine::Device>().openURL(gPlus_Link); }

}  // namespace game
