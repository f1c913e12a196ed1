/*
 * Builds a gameplay world in code for tests and drives it frame by frame. The constructor installs
 * a scene loader, stores the chosen level and, unless told otherwise, loads scene 2; the loader
 * records each index asked for and builds the objects. A restart passes through the same loader,
 * so whatever a test adds through its options is built again too. Names and the order of creation
 * matter as much as the fields, because objects are also reached by path and by child number.
 */
#include "game/tests/GameplayFixture.h"

#include <cmath>
#include <stdexcept>

#include "engine/actors/FollowCamera.h"
#include "engine/actors/ThirdPersonController.h"
#include "engine/actors/VehicleController.h"
#include "engine/media/Animator.h"
#include "engine/media/Audio.h"
#include "engine/media/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionTesting.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/mission/SecondaryObjective_Assign.h"
#include "game/mission/TimeScript.h"
#include "game/state/SavedKeys.h"
#include "game/state/SoundManager_Script.h"
#include "game/tests/Stepping.h"

namespace game {

using engine::GameObject;
using engine::World;

namespace {

// Without a parent the object lands at the top of the scene, which is what makes paths such as
// "/Levels/Level3" work.
GameObject* make(World& world, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = world.createObject(name, parent);
    o->setActive(active);
    return o;
}

// A sound source that stays quiet until the game plays it.
engine::AudioSource* addSource(GameObject& object) {
    auto* s = object.addComponent<engine::AudioSource>();
    s->playOnAwake = false;
    return s;
}

// A dialog with its text on child 0 of child 1, as the controller writes it.
GameObject* makeDialog(World& world, const std::string& name, GameObject* canvas) {
    GameObject* dialog = make(world, name, canvas, false);
    // Fills child 0, so that the panel becomes child 1, where dialogText looks.
    make(world, "Title", dialog);
    GameObject* panel = make(world, "Panel", dialog);
    make(world, "Text", panel)->addComponent<engine::Text>();
    return dialog;
}

GameObject* makeVehicle(World& world, const std::string& name) {
    GameObject* car = make(world, name, nullptr, false);
    car->tag = "Player";
    car->addComponent<engine::VehicleController>();
    // Kinematic, so gravity and collisions do not move the vehicle until something turns that off.
    car->addComponent<engine::Rigidbody>()->isKinematic = true;
    addSource(*car);  // the police car's radio
    return car;
}

// Level N's root: vehicle mark, walker mark, a prop, the briefing object (child 3), the
// secondary-objective object (child 4) and the level-complete trigger (last child).
GameObject* makeLevelRoot(World& world, GameObject* parent, int level) {
    GameObject* root = make(world, "Level" + std::to_string(level), parent, false);
    // Each level gets its own place and turn, so a pose shows which level's mark it came from:
    // level 3 has its vehicle mark at (300, 0, 10) turned 30 degrees about y, and its walker mark
    // at (300, 0, 20) turned -30.
    const float x = 100.0f * float(level);
    GameObject* vehicleMark = make(world, "VehicleSpawn", root);
    vehicleMark->setLocalPosition({x, 0.0f, 10.0f});
    vehicleMark->setLocalRotation(glm::angleAxis(glm::radians(float(level) * 10.0f), glm::vec3(0, 1, 0)));
    GameObject* walkerMark = make(world, "PlayerSpawn", root);
    walkerMark->setLocalPosition({x, 0.0f, 20.0f});
    walkerMark->setLocalRotation(glm::angleAxis(glm::radians(float(level) * -10.0f), glm::vec3(0, 1, 0)));
    // Holds the place of child 2; without it the briefing and secondary objects would each move
    // down by one number.
    make(world, "Prop", root);
    make(world, "BriefingObject", root, false);
    make(world, "SecondaryObject", root, false);
    // Keep this the last object made under the root, since the trigger is found as the last child
    // and not by a number.
    make(world, "LevelCompleteTrigger", root, false);
    auto* follow = root->addComponent<SecondaryObjective_Assign>();
    // The text carries both level and index, as in "L3 follow-up 1", so a wrong pick of either
    // shows in the dialog.
    follow->objectives = {"L" + std::to_string(level) + " follow-up 0", "L" + std::to_string(level) + " follow-up 1"};
    return root;
}

}  // namespace

void GameplayFixture::buildSoundManager(World& world) {
    GameObject* root = make(world, "SoundManager");
    root->addComponent<engine::AudioListener>();
    // This order gives the child numbers that SoundManager_Script reads: music 0, click 2, result
    // 3. "Unused" keeps the gap at 1.
    const char* children[] = {"Music", "Unused", "Click", "Result"};
    // The name is made a string so that == compares the text and not two addresses. Only the music
    // source loops.
    for (const char* name : children) addSource(*make(world, name, root))->loop = std::string(name) == "Music";
    auto* sound = root->addComponent<SoundManager_Script>();
    // Each clip has its own name, so a test can tell from the source which one was chosen.
    sound->mmSound = {"menu_music"};
    sound->gpSound = {"gameplay_music"};
    sound->buttonClick = {"click"};
    sound->levelFail = {"level_fail"};
    sound->levelComplete = {"level_complete"};
}

void GameplayFixture::buildGameplayScene(World& world) {
    GameObject* root = make(world, "GameplayController");
    addSource(*root);                                                     // the siren
    addSource(*make(world, "BriefingSound", root))->clip = {"briefing"};  // child 0
    MissionFields& f = fieldsOf(*root->addComponent<Gameplay_Script_Handler>());

    GameObject* canvas = make(world, "Canvas");
    f.objective_dailoug = makeDialog(world, "ObjectiveDialog", canvas);
    f.secObjective_dailoug = makeDialog(world, "SecObjectiveDialog", canvas);
    // Thirteen texts starting with level 1, so level N sits at index N - 1: "Briefing 3" is at
    // index 2.
    for (int level = 1; level <= 13; ++level) f.objectiveText.push_back("Briefing " + std::to_string(level));
    // Here the number in the text is the index itself, from "Objective 0" to "Objective 10".
    for (int n = 0; n <= 10; ++n) f.secObjective.push_back("Objective " + std::to_string(n));
    f.gp_1 = make(world, "HUD1", canvas, false);
    f.gp_2 = make(world, "HUD2", canvas, false);
    f.gp_3 = make(world, "HUD3", canvas, false);
    f.loadingScreenObject = make(world, "LoadingScreen", canvas, false);
    f.pause_dailoug = make(world, "PauseDialog", canvas, false);
    f.level_fail = make(world, "LevelFailDialog", canvas, false);
    f.level_complete = make(world, "LevelCompleteDialog", canvas, false);
    f.rate_us_dialoug = make(world, "RateUsDialog", canvas, false);
    f.fadeToBlack = make(world, "FadeToBlack", canvas, false);
    auto* fade = f.fadeToBlack->addComponent<engine::Animator>();
    fade->parameters = {"fadeToBlack"};
    f.vehicleControls = make(world, "VehicleControls", canvas, false);
    f.thirdPersonControl = make(world, "ThirdPersonControls", canvas);
    GameObject* stickHolder = make(world, "JoystickHolder", f.thirdPersonControl.get());
    f.joystick = make(world, "Joystick", stickHolder)->addComponent<engine::Joystick>();
    // Both fields share one stick, and the walker below is given the same one, so input set on it
    // reaches all three.
    f.PlayerMovementAnalog = f.joystick;
    f.ActionButton = make(world, "ActionButton", canvas, false);
    f.mSirenOn = make(world, "SirenOnButton", canvas);
    f.mSirenOff = make(world, "SirenOffButton", canvas, false);
    f.mCrouchBtn = make(world, "CrouchButton", canvas);
    f.imageParent = make(world, "ParkingRing", canvas, false)->addComponent<engine::Image>();
    // The ring must be set first, as its object is the parent of the fill.
    f.imageFiller = make(world, "ParkingFill", &f.imageParent->gameObject())->addComponent<engine::Image>();
    f.fireSlider = make(world, "FireSlider", canvas, false)->addComponent<engine::Slider>();
    f.timerBg = make(world, "TimerPanel", canvas, false);
    // It gets no label here: the time still counts once the panel is shown, but its start logs the
    // missing TimerText, which lands in the captured log.
    f.timerBg->addComponent<TimeScript>();
    f.mQuizCanvas = make(world, "QuizCanvas", nullptr, false);
    f.EyeScanner = make(world, "EyeScanner", nullptr, false);

    f.totalLevels_Parent = make(world, "Levels");
    // Takes child 0, so that level N is child N of the parent. The loop then makes levels 1 to 13,
    // which fills the fourteen places.
    make(world, "NotALevel", f.totalLevels_Parent.get(), false);
    for (int level = 1; level < kLevelRoots; ++level) makeLevelRoot(world, f.totalLevels_Parent.get(), level);

    f.CityMap = make(world, "CityMap");
    f.miniMap = make(world, "MiniMap");
    f.miniMap->addComponent<engine::Camera>();
    f.Traffic = make(world, "Traffic", nullptr, false);
    f.CollectingToys = make(world, "CollectingToys", nullptr, false);
    f.mThief = make(world, "Thief", nullptr, false);
    f.mBreakfast = make(world, "Breakfast", nullptr, false);
    f.mBreakFastOnStove = make(world, "BreakfastOnStove");
    for (int i = 0; i < 2; ++i)
        f.SirenLights.emplace_back(make(world, "SirenLight" + std::to_string(i), nullptr, false));

    f.thirdPersonPlayer = make(world, "Player");
    // The vehicles carry this tag too, so the tag alone does not tell the walker from a car.
    f.thirdPersonPlayer->tag = "Player";
    auto* walker = f.thirdPersonPlayer->addComponent<engine::ThirdPersonController>();
    walker->joystick = f.joystick;
    // Part0 to Part8, all active but the last. They come before the clothes, which therefore
    // become children 9 and 10.
    for (int i = 0; i <= 8; ++i) make(world, "Part" + std::to_string(i), f.thirdPersonPlayer.get(), i != 8);
    f.civilClothes = make(world, "CivilClothes", f.thirdPersonPlayer.get());
    f.fireFighterClothes = make(world, "FireFighterClothes", f.thirdPersonPlayer.get(), false);
    f.thirdPersonPlayerCam = make(world, "PlayerCamera");
    f.thirdPersonPlayerCam->addComponent<engine::Camera>();
    walker->cameraObject = f.thirdPersonPlayerCam;
    f.thirdPersonPlayer2 = make(world, "Player2", nullptr, false);
    // A place and turn unlike the defaults, so a test can tell this pose from one that was never
    // set.
    f.thirdPersonPlayer2->setLocalPosition({7.0f, 0.0f, -3.0f});
    f.thirdPersonPlayer2->setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    f.thirdPersonPlayer2Cam = make(world, "Player2Camera", nullptr, false);
    f.thirdPersonPlayer2Cam->addComponent<engine::Camera>();
    f.sprayWater = make(world, "SprayWater", nullptr, false);
    f.Tempcamera = make(world, "TempCamera");
    f.Tempcamera->addComponent<engine::Camera>();
    f.vehicleCam = make(world, "VehicleCamera", nullptr, false);
    f.vehicleCam->addComponent<engine::Camera>();
    auto* follow = f.vehicleCam->addComponent<engine::FollowCamera>();
    follow->distance = 9.0f;
    follow->height = 5.0f;

    f.playerCar = makeVehicle(world, "PoliceCar");
    f.policeShootingCar = makeVehicle(world, "MinigunCar");
    f.playerFireTruck = makeVehicle(world, "FireTruck");
    // Each entry object is a child of its vehicle, so it goes wherever the vehicle is placed.
    f.playerCarEnter = make(world, "PoliceCarEntry", f.playerCar.get(), false);
    f.policeCarEnter = make(world, "MinigunCarEntry", f.policeShootingCar.get(), false);
    f.playerTruckEnter = make(world, "FireTruckEntry", f.playerFireTruck.get(), false);

    GameObject* cutscenes = make(world, "Cutscenes");
    // Index and name agree, so Cutscene5 is entry 5 of the list. The shots are switched off
    // themselves, so showing a root does not yet show a shot.
    for (int i = 0; i < kCutsceneRoots; ++i) {
        GameObject* cut = make(world, "Cutscene" + std::to_string(i), cutscenes, false);
        make(world, "Shot0", cut, false);
        make(world, "Shot1", cut, false);
        f.Cutscene_level_1.emplace_back(cut);
    }
    GameObject* markParent = make(world, "CutsceneMarks");
    GameObject* mark = make(world, "CutsceneMark0", markParent);
    mark->setLocalPosition({-5.0f, 0.0f, 5.0f});
    f.cutscenePosition.emplace_back(mark);
    // Counted from 0 like the level roots, so LevelEnding5 sits at index 5 and entry 0 belongs to
    // no level.
    for (int level = 0; level < kLevelRoots; ++level)
        f.levelEndingCutScenes.emplace_back(make(world, "LevelEnding" + std::to_string(level), cutscenes, false));

    f.Protocol_Detection_Script =
        make(world, "ProtocolZone", nullptr, false)->addComponent<Protocol_Detection_Script>();
    f.pantsMaterial = world.material("Pants");
    f.civilClothes_tex = {"civil_pants"};
    f.firefighterClothes_tex = {"firefighter_pants"};
    // The clip name gives its index, so a test of a random pick can check that it lies in the
    // range asked for.
    for (int i = 0; i < 5; ++i) f.RadioSounds.push_back({"radio" + std::to_string(i)});
    f.BackgroundSounds = {{"background0"}};
}

GameplayFixture::GameplayFixture(Options options) : options_(std::move(options)) {
    // The loader holds `this`, so a copied fixture would have its world calling back into the old
    // one; the deleted copy operations prevent that.
    world.setSceneLoader([this](World&, int index) { return load(index); }, 3);
    // Stored before the load, so the scene's scripts already find it when they wake. With 0 the
    // key stays unset and each reader falls back on its own default.
    if (options_.level != 0) world.store().setInt(keys::selectedLevel, options_.level);
    if (options_.load) loadGameplay();
}

bool GameplayFixture::load(int buildIndex) {
    sceneLoads.push_back(buildIndex);
    // Other indices count as loaded with nothing built, so a jump to the menu is checked through
    // sceneLoads.
    if (buildIndex != 2) return true;
    // Nothing wakes before endBuild, so references filled in late, and objects added by `extend`,
    // are in place when the first awake runs.
    world.beginBuild();
    // A reload builds a second manager as well; its awake finds the first one and destroys the
    // copy.
    if (options_.soundManager) buildSoundManager(world);
    buildGameplayScene(world);
    if (options_.extend) options_.extend(world);
    world.endBuild();
    return true;
}

void GameplayFixture::loadGameplay() {
    world.loadScene(2);
    // Until this frame has run, the lookups below find nothing of the new scene.
    step();
}

void GameplayFixture::step(int frames) { test::stepFrames(world, frames); }

void GameplayFixture::advance(double seconds) { test::advanceSeconds(world, seconds); }

void GameplayFixture::pressBack() { test::pressBackKey(world); }

Gameplay_Script_Handler& GameplayFixture::controller() const {
    // Throws instead of handing back null, so a test that built the fixture with load = false and
    // forgot loadGameplay stops with a clear message.
    if (!Gameplay_Script_Handler::gsh) throw std::logic_error("no mission controller");
    return *Gameplay_Script_Handler::gsh;
}

// Gives null instead of throwing, since a fixture made with soundManager = false has no manager to
// return.
SoundManager_Script* GameplayFixture::soundManager() const { return SoundManager_Script::_instance.get(); }

GameObject& GameplayFixture::object(const std::string& pathOrName) const {
    // A bare name gives the first match only. "VehicleSpawn" exists under each level root, so ask
    // for it by its full path.
    GameObject* o = world.find(pathOrName);
    if (!o) throw std::logic_error("no object " + pathOrName);
    return *o;
}

// Valid for 1 to 13; the fixture builds no Level0, so 0 ends in the exception from object().
GameObject& GameplayFixture::levelRoot(int level) const { return object("/Levels/Level" + std::to_string(level)); }

std::string GameplayFixture::dialogText(const GameObject& dialog) const {
    // Pass only a dialog laid out by makeDialog, such as the objective dialogs. PauseDialog and
    // the result dialogs are built without children, so there is no text to reach.
    return dialog.child(1)->child(0)->getComponent<engine::Text>()->text;
}

}  // namespace game
