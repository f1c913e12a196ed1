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
    d.field("loadingScreenObject", &Self::loadingScreenObject);
    d.field("main_menu_screen", &Self::main_menu_screen);
    d.field("level_selection", &Self::level_selection);
    d.field("rewardedAdsButton", &Self::rewardedAdsButton);
    d.field("settings_Dialoug", &Self::settings_Dialoug);
    d.field("lowButton", &Self::lowButton);
    d.field("mediumButton", &Self::mediumButton);
    d.field("highButton", &Self::highButton);
    d.field("lowButton_ON", &Self::lowButton_ON);
    d.field("mediumButton_ON", &Self::mediumButton_ON);
    d.field("highButton_ON", &Self::highButton_ON);
    d.field("lowButton_OFF", &Self::lowButton_OFF);
    d.field("mediumButton_OFF", &Self::mediumButton_OFF);
    d.field("highButton_OFF", &Self::highButton_OFF);
    d.field("fb_Link", &Self::fb_Link);
    d.field("youTube_Link", &Self::youTube_Link);
    d.field("gPlus_Link", &Self::gPlus_Link);
    d.field("twitterLink", &Self::twitterLink);
    d.field("privacyPolicySite", &Self::privacyPolicySite);
    d.field("level", &Self::level);
    d.field("levelParent", &Self::levelParent);
    d.field("playerPrefUnlockValue", &Self::playerPrefUnlockValue);
    d.field("inLevelSelection", &Self::inLevelSelection);
    d.field("volumeSilder_ref", &Self::volumeSilder_ref);
    d.field("musicSilder_ref", &Self::musicSilder_ref);
    d.method("playButton", &Self::playButton);
    d.method("backButton", &Self::backButton);
    d.method("PlayLevel", &Self::PlayLevel);
    d.method("showRewardedAd", &Self::showRewardedAd);
    d.method("settingsDialoug", &Self::settingsDialoug);
    d.method("changeVolume", &Self::changeVolume);
    d.method("changeMusic_Vol", &Self::changeMusic_Vol);
    d.method("changeQuality_Settings", &Self::changeQuality_Settings);
    d.method("rateUSButton", &Self::rateUSButton);
    d.method("moreAppsButton", &Self::moreAppsButton);
    d.method("PrivacyButton", &Self::PrivacyButton);
    d.method("visitFacebook", &Self::visitFacebook);
    d.method("visitYoutube", &Self::visitYoutube);
    d.method("visitTwitter", &Self::visitTwitter);
    d.method("visitGooglePlus", &Self::visitGooglePlus);
    d.method("levelCheck", &Self::levelCheck);
    d.method("level_selection_initaliztion", &Self::level_selection_initaliztion);
    d.method("showMainMenuAds", &Self::showMainMenuAds);
    d.method("rewardedAdCompleted", &Self::rewardedAdCompleted);
    d.method("loadScreenDisplay", &Self::loadScreenDisplay);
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
    for (size_t i = 0; i < levelParent->childCount(); ++i) level.emplace_back(levelParent->child(i));
}

void Self::onEnable() {
    engine::Ref<Self> self(this);
    rewardedCompletedToken_ = ads(world()).onRewardedCompleted([self] {
        if (self) self->rewardedAdCompleted();
    });
}

void Self::onDisable() {
    ads(world()).unsubscribe(rewardedCompletedToken_);
    rewardedCompletedToken_ = 0;
}

void Self::start() {
    SoundManager_Script* sound = SoundManager_Script::_instance.get();
    if (sound) sound->playMusic_Sound(sound->mmSound);
    else engine::checked::log(*this, "no sound manager; menu music and volumes skipped");

    startSequence("loadScreenDisplay", loadScreenDisplay());

    engine::Store& store = world().store();
    if (store.getString(keys::comingFromGameplay) == "Yes") {
        playButton();
        store.deleteKey(keys::comingFromGameplay);
        store.setInt(keys::menuAdvertOwed, 1);
    }

    if (!sound) return;
    sound->volumeSilder = volumeSilder_ref;
    sound->musicSilder = musicSilder_ref;
    sound->set_AudioListinerVolume(store.getFloat(keys::savedVolume, 1.0f));
    sound->set_AudioListinerMusic(store.getFloat(keys::savedMusicVolume, 1.0f));
}

void Self::update() {
    if (!world().input().backDown()) return;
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

void Self::hideRewardedButtonWhenAllUnlocked(int32_t unlocked) {
    if (int64_t(unlocked) >= int64_t(level.size())) setActive(rewardedAdsButton, false);
}

// Level n is open when n <= "unlockLevel". Lock markers are only ever hidden. The twelve
// buttons are set interactable exactly when their level is open, so a level that a rewarded
// video opens while the list is showing can be pressed at once.
void Self::levelCheck() {
    const int32_t unlocked = world().store().getInt(keys::unlockLevel, 1);
    playerPrefUnlockValue = unlocked;
    for (int64_t i = 0; i < unlocked && i < int64_t(level.size()); ++i)
        if (GameObject* marker = lockMarkerOf(*this, level[size_t(i)])) marker->setActive(false);

    if (level.size() < size_t(kLevelButtons))
        engine::checked::log(
            *this, std::to_string(kLevelButtons) + " level buttons expected, found " + std::to_string(level.size()));
    for (size_t i = 0; i < size_t(kLevelButtons) && i < level.size(); ++i)
        if (engine::Button* button = buttonOf(*this, level[i])) button->interactable = int64_t(i) < unlocked;
}

void Self::PlayLevel(int32_t levelNumber) {
    ads(world()).showInterstitial(kLevelButtonPlacement);
    const ObjectRef* button = engine::checked::at(*this, level, int64_t(levelNumber) - 1, "level");
    GameObject* marker = button ? lockMarkerOf(*this, *button) : nullptr;
    if (!marker || marker->activeSelf()) return;

    playButtonClick();
    setActive(loadingScreenObject, true);
    world().store().setInt(keys::selectedLevel, levelNumber);
    world().loadScene(kGameplayScene);
}

void Self::showRewardedAd() { ads(world()).showRewardedVideo(); }

// Follows every completed rewarded video while the menu is active, whichever button
// started it. The count is not capped at the number of levels.
void Self::rewardedAdCompleted() {
    engine::Store& store = world().store();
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
    if (temp < 1 || temp > 3) return;
    const Row& row = rows[temp - 1];
    auto& device = world().system<engine::Device>();
    device.setQualityLevel(row.engineLevel);
    device.setVSyncCount(0);
    device.setAntiAliasing(row.antiAliasing);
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

void Self::rateUSButton() { openPage(ads(world()).rateUsUrl); }
void Self::moreAppsButton() { openPage(ads(world()).moreAppsUrl); }

void Self::PrivacyButton() {
    std::string url = privacyPolicySite;
    if (!url.empty() && url.back() != '/') url += '/';
    openPage(url + "privacypolicy.html");
}

void Self::visitFacebook() { openPage(fb_Link); }
void Self::visitYoutube() { openPage(youTube_Link); }
void Self::visitTwitter() { openPage(twitterLink); }
void Self::visitGooglePlus() { world().system<engine::Device>().openURL(gPlus_Link); }

}  // namespace game
