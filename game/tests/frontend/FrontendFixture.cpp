/*
 * Builds the splash and menu scenes from code and gives tests the means to drive them and read
 * what they asked for. The constructor registers build() as the world's scene loader, so a load
 * requested by a test or by the game itself ends there, is recorded in sceneLoads and is wired up
 * between beginBuild and endBuild. The menu is made from the wallet, the controller with its
 * screens, the garage and the loading screen, in that order. Requests for adverts and device
 * changes are drained when read, so each reading covers only what came after the one before.
 */
#include "game/tests/frontend/FrontendFixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/media/Audio.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/Menus_Script_Handler.h"
#include "game/frontend/MyStoreHandler.h"
#include "game/frontend/SplashVideo.h"
#include "game/frontend/VehicleSelection_Handler.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/GameplayFixture.h"
#include "game/tests/Stepping.h"

namespace game {

using engine::GameObject;
using engine::World;

namespace {

// A null parent puts the object at the top of the scene. The active flag is always written, so a
// screen starts shown or hidden exactly as the call says.
GameObject* make(World& world, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = world.createObject(name, parent);
    o->setActive(active);
    return o;
}

// For example "Level" and 3 give "Level3", the name levelButton(3) looks up.
std::string numbered(const std::string& name, int n) { return name + std::to_string(n); }

// Flags are matched by position, so this order has to agree with the one listed beside
// Options::splashFlags.
void buildSplash(World& world, const std::array<bool, 5>& flags) {
    auto& splash = *make(world, "Splash")->addComponent<SplashVideo>();
    splash.corvaneSplash = flags[0];
    splash.pellithSplash = flags[1];
    splash.quillonSplash = flags[2];
    splash.braskenSplash = flags[3];
    splash.ondrelSplash = flags[4];
}

// The price list comes from the test's options and may have any length; with the defaults, entry 0
// costs 0 and entry 3 costs 500.
void buildWallet(World& world, const std::vector<int>& prices) {
    auto& store = *make(world, "Store")->addComponent<MyStoreHandler>();
    store.costOfProduct.assign(prices.begin(), prices.end());
    store.totalRewardsPerLevel = {0, 10, 20, 30};
    store.inMyStoreRewardedAds = true;
    store.videoReward = 50;
}

// Level n's button: a button with its lock marker as child 0, locked as the scene starts.
GameObject* makeLevelButton(World& world, GameObject* parent, int level) {
    GameObject* button = make(world, numbered("Level", level), parent);
    button->addComponent<engine::Button>();
    // Must stay the button's first child, because the tests read the lock state from child(0).
    make(world, "Lock", button);
    return button;
}

engine::Image* makeQualityButton(World& world, GameObject* parent, const std::string& name) {
    auto* image = make(world, name, parent)->addComponent<engine::Image>();
    // Named unlike the on and off looks, "Low_start" against "low_on" and "low_off", so a button
    // nobody has set can be told from one that was switched off.
    image->sprite = {name + "_start"};
    return image;
}

// Wires every screen, button and link the controller refers to except the loading screen, which
// buildMenu adds later. The controller's object sits beside the canvas, not in it, so a test can
// switch it off without hiding the screens.
Menus_Script_Handler& buildMenuController(World& world, GameObject* canvas) {
    GameObject* root = make(world, "MenuRoot");
    auto& ads = *root->addComponent<engine::AdSettings>();
    ads.rateUsUrl = "https://ads.example/rate";
    ads.moreAppsUrl = "https://ads.example/more";
    auto& m = *root->addComponent<Menus_Script_Handler>();

    m.main_menu_screen = make(world, "MainMenu", canvas);
    // Starts hidden with the level buttons below it. Tests still look those buttons up by name, so
    // World::find has to reach inactive objects.
    m.level_selection = make(world, "LevelSelection", canvas, false);
    m.levelParent = make(world, "LevelParent", m.level_selection.get());
    // Counted from 1 and created in ascending order, since the controller's level list is expected
    // to hold Level1 at index 0 and Level12 at index 11.
    for (int level = 1; level <= FrontendFixture::kLevelButtons; ++level)
        makeLevelButton(world, m.levelParent.get(), level);
    // A sibling of the level parent, not a child of it, so it is not taken for a thirteenth level
    // button.
    m.rewardedAdsButton = make(world, "RewardedAds", m.level_selection.get());

    m.settings_Dialoug = make(world, "Settings", canvas, false);
    m.lowButton = makeQualityButton(world, m.settings_Dialoug.get(), "Low");
    m.mediumButton = makeQualityButton(world, m.settings_Dialoug.get(), "Medium");
    m.highButton = makeQualityButton(world, m.settings_Dialoug.get(), "High");
    m.lowButton_ON = {"low_on"};
    m.mediumButton_ON = {"medium_on"};
    m.highButton_ON = {"high_on"};
    m.lowButton_OFF = {"low_off"};
    m.mediumButton_OFF = {"medium_off"};
    m.highButton_OFF = {"high_off"};
    m.volumeSilder_ref = make(world, "VolumeSlider", m.settings_Dialoug.get())->addComponent<engine::Slider>();
    m.musicSilder_ref = make(world, "MusicSlider", m.settings_Dialoug.get())->addComponent<engine::Slider>();

    // Each link is different, so a test can tell which of them a button opened.
    m.fb_Link = "https://social.example/facebook";
    m.youTube_Link = "https://social.example/youtube";
    m.gPlus_Link = "https://social.example/plus";
    m.twitterLink = "https://social.example/twitter";
    m.privacyPolicySite = "https://maker.example/";
    return m;
}

// Four vehicles, each with its stats panel, colour picker and engine sound.
void buildGarage(World& world, GameObject* canvas) {
    // Hidden until openGarage shows it. The handler sits on the same panel it is told to show and
    // hide.
    GameObject* panel = make(world, "Garage", canvas, false);
    auto& g = *panel->addComponent<VehicleSelection_Handler>();
    g.vehicleSelectionObject = panel;
    // One position per vehicle, so vehicle 2 has 20. A larger kVehicles needs more entries here.
    g.cameraLookAt_ZAxis = {0.0f, 10.0f, 20.0f, 30.0f};
    g.leftButton = make(world, "Left", panel);
    g.rightButton = make(world, "Right", panel);
    g.selectButton = make(world, "Select", panel);
    g.carLocked = make(world, "CarLocked", panel, false);
    make(world, "Price", g.carLocked.get())->addComponent<engine::Text>();
    g.unlockButton = make(world, "Unlock", panel, false);
    g.insufficientCoins = make(world, "InsufficientCoins", panel, false);
    g.videoCoins = make(world, "VideoCoins", panel);
    g.coinBar = make(world, "CoinBar", panel);
    g.showStats = true;
    for (int v = 0; v < FrontendFixture::kVehicles; ++v) {
        g.vehicleStats.emplace_back(make(world, numbered("Stats", v), panel));
        // The colour pickers start hidden while the stats panels start shown, so both kinds of
        // change can be seen when the garage is set up.
        g.colorPicker.emplace_back(make(world, numbered("ColorPicker", v), panel, false));
        GameObject* rev = make(world, numbered("Rev", v), panel);
        auto* sound = rev->addComponent<engine::AudioSource>();
        sound->loop = true;
        // Only vehicle 0's engine sound starts enabled, matching the vehicle in front when the
        // garage opens.
        sound->setEnabled(v == 0);
        g.vehicleRev.emplace_back(rev);
    }
    // The mountains are shown and the city hidden, so a switch of surroundings changes both.
    g.mountains = make(world, "Mountains", panel);
    g.City = make(world, "City", panel, false);
    g.citySkybox = world.material("CitySky");
    g.MountainSkybox = world.material("MountainSky");
}

void buildMenu(World& world, const std::vector<int>& prices) {
    buildWallet(world, prices);
    GameObject* canvas = make(world, "Canvas");
    Menus_Script_Handler& menu = buildMenuController(world, canvas);
    buildGarage(world, canvas);
    // Last, so it lies over everything.
    menu.loadingScreenObject = make(world, "LoadingScreen", canvas, false);
}

const char* kindName(engine::AdRequest::Kind kind) {
    using K = engine::AdRequest::Kind;
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later. A value without a case falls through to "?".
    switch (kind) {
        case K::Interstitial: return "Interstitial";
        case K::Banner: return "Banner";
        case K::BigBanner: return "BigBanner";
        case K::HideBanner: return "HideBanner";
        case K::HideBigBanner: return "HideBigBanner";
        case K::ExitFlow: return "ExitFlow";
        case K::RewardedVideo: return "RewardedVideo";
        case K::Notice: return "Notice";
    }
    return "?";
}

// Only the interstitial's number and the notice's text go into the string. Other kinds give their
// bare name, so comparing these strings says nothing about further fields of such requests.
std::string describeRequest(const engine::AdRequest& r) {
    std::string s = kindName(r.kind);
    if (r.kind == engine::AdRequest::Kind::Interstitial) s += " " + std::to_string(r.number);
    if (r.kind == engine::AdRequest::Kind::Notice) s += " " + r.text;
    return s;
}

}  // namespace

FrontendFixture::FrontendFixture(Options options) : options_(std::move(options)) {
    // The loader captures this, which is why the fixture cannot be copied. It reads options_ only
    // when a scene loads, after all members have been initialised.
    world.setSceneLoader([this](World&, int index) { return build(index); }, 3);
    // A negative index leaves the world empty, which lets a test fill the store before the menu
    // reads it.
    if (options_.firstScene >= 0) load(options_.firstScene);
}

bool FrontendFixture::build(int buildIndex) {
    // Recorded on every build, also for loads the game asks for itself, so going from the menu to
    // gameplay reads {1, 2}.
    sceneLoads.push_back(buildIndex);
    world.beginBuild();
    if (buildIndex == 0) buildSplash(world, options_.splashFlags);
    if (buildIndex == 1) {
        // Made ahead of the menu, whose controller looks for it in its first frame. A reload makes
        // another copy here, and that copy has to remove itself.
        if (options_.soundManager) GameplayFixture::buildSoundManager(world);
        buildMenu(world, options_.prices);
    }
    world.endBuild();
    // Index 2 reaches this point with nothing built, which counts as a successful load of an empty
    // scene.
    return true;
}

void FrontendFixture::load(int buildIndex) {
    // This only places the request; the step that follows carries it out, and runs the new scene's
    // first frame.
    world.loadScene(buildIndex);
    step();
}

void FrontendFixture::step(int frames) { test::stepFrames(world, frames); }

void FrontendFixture::advance(double seconds) { test::advanceSeconds(world, seconds); }

void FrontendFixture::pressBack() { test::pressBackKey(world); }

// Press and release of the same pointer at the same spot are queued before the step, so one frame
// receives the whole tap.
void FrontendFixture::touch() {
    world.input().push({engine::InputEvent::Type::PointerDown, 0, {640.0f, 360.0f}, ""});
    world.input().push({engine::InputEvent::Type::PointerUp, 0, {640.0f, 360.0f}, ""});
    step();
}

// Keeps the order in which the requests were made, so tests can compare the sequence as well as
// the content.
std::vector<std::string> FrontendFixture::adRequests() {
    std::vector<std::string> out;
    for (const auto& r : world.system<engine::AdService>().takeRequests()) out.push_back(describeRequest(r));
    return out;
}

std::vector<engine::DeviceRequest> FrontendFixture::deviceRequests() {
    return world.system<engine::Device>().takeRequests();
}

// The instance is a static of the class, not a member of this fixture. A test with two fixtures
// should therefore have the menu loaded in only one of them. Without a menu it throws, so a test
// stops with a message instead of a null access.
Menus_Script_Handler& FrontendFixture::menu() const {
    if (!Menus_Script_Handler::msh) throw std::logic_error("no menu controller");
    return *Menus_Script_Handler::msh;
}

// Found by object name rather than through a static, so it works while the garage panel is still
// hidden.
VehicleSelection_Handler& FrontendFixture::garage() const {
    return *object("Garage").getComponent<VehicleSelection_Handler>();
}

MyStoreHandler& FrontendFixture::wallet() const {
    if (!MyStoreHandler::myStoreInstance) throw std::logic_error("no coin wallet");
    return *MyStoreHandler::myStoreInstance;
}

// The one accessor here that may return null: scenes can be built without a sound manager, and
// clicked() allows for it.
SoundManager_Script* FrontendFixture::soundManager() const { return SoundManager_Script::_instance.get(); }

GameObject& FrontendFixture::object(const std::string& pathOrName) const {
    GameObject* o = world.find(pathOrName);
    if (!o) throw std::logic_error("no object " + pathOrName);
    return *o;
}

// A number without a button, such as 0 or 13, throws from object().
GameObject& FrontendFixture::levelButton(int level) const { return object(numbered("Level", level)); }

// Stopping the source makes each click count once. Without a manager or a click source the answer
// is simply false.
bool FrontendFixture::clicked() {
    SoundManager_Script* sound = soundManager();
    engine::AudioSource* click = sound ? sound->clickSource() : nullptr;
    if (!click || !click->isPlaying()) return false;
    click->stop();
    return true;
}

void FrontendFixture::openGarage() {
    object("Garage").setActive(true);
    garage().initializeData();
}

}  // namespace game
