#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

namespace game {

// The main menu scene's controller: the 5 s loading screen and the menu music, the main
// screen with its web pages, the level list of twelve buttons with its lock state and the
// rewarded unlock, the settings dialog, the back key and the menu's advert requests.
//
// The level grid: child i of `levelParent` is the button of level i + 1; its child 0 is the
// lock marker, active while the level is locked.
class Menus_Script_Handler : public engine::Behaviour {
public:
    ENGINE_TYPE(Menus_Script_Handler)
    static void describe(engine::Describe<Menus_Script_Handler>& d);

    // The controller of the loaded menu scene; the garage reaches the loading overlay here.
    static inline engine::Ref<Menus_Script_Handler> msh;

    static constexpr int kLevelButtons = 12;

    using ObjectRef = engine::Ref<engine::GameObject>;

    // ---- Fields, in the scene's order
    ObjectRef loadingScreenObject;
    ObjectRef main_menu_screen;
    ObjectRef level_selection;
    ObjectRef rewardedAdsButton;
    ObjectRef settings_Dialoug;
    engine::Ref<engine::Image> lowButton, mediumButton, highButton;
    engine::Sprite lowButton_ON, mediumButton_ON, highButton_ON;
    engine::Sprite lowButton_OFF, mediumButton_OFF, highButton_OFF;
    std::string fb_Link, youTube_Link, gPlus_Link, twitterLink;
    // The maker's site that holds "privacypolicy.html".
    std::string privacyPolicySite;
    std::vector<ObjectRef> level;  // built from `levelParent` when the controller wakes
    ObjectRef levelParent;
    int32_t playerPrefUnlockValue = 0;
    bool inLevelSelection = false;
    engine::Ref<engine::Slider> volumeSilder_ref, musicSilder_ref;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    // ---- Bound to the scene's controls
    void playButton();
    void backButton();
    void PlayLevel(int32_t levelNumber);
    void showRewardedAd();
    void settingsDialoug(int32_t temp);
    // The settings sliders' change events: they reach the sound manager that survives scene
    // loads, which a binding in this scene cannot name (its own copy is destroyed).
    void changeVolume();
    void changeMusic_Vol();
    void changeQuality_Settings(int32_t temp);
    void rateUSButton();
    void moreAppsButton();
    void PrivacyButton();
    void visitFacebook();
    void visitYoutube();
    void visitTwitter();
    void visitGooglePlus();

    // ---- Used inside the menu
    void levelCheck();
    void level_selection_initaliztion();
    void showMainMenuAds();
    void rewardedAdCompleted();
    engine::Sequence loadScreenDisplay();

private:
    void hideRewardedButtonWhenAllUnlocked(int32_t unlocked);
    void openPage(const std::string& url);
    void showQualityLooks(const engine::Sprite& low, const engine::Sprite& medium, const engine::Sprite& high);

    int rewardedCompletedToken_ = 0;
};

}  // namespace game
