#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Joystick;
class Slider;
}  // namespace engine

namespace game {

class Protocol_Detection_Script;

// The mission controller's registered fields, in the scene's order: the scene objects it
// drives and the few values the scene sets. The controller holds them privately; a level's
// row names the objects it switches by their member here, and tests reach them through
// game/mission/MissionTesting.h.
struct MissionFields {
    using ObjectRef = engine::Ref<engine::GameObject>;
    using ObjectList = std::vector<ObjectRef>;

    ObjectRef objective_dailoug;
    ObjectRef secObjective_dailoug;
    std::vector<std::string> objectiveText;  // entry N - 1 for level N
    std::vector<std::string> secObjective;   // by objective number
    ObjectRef gp_1, gp_2, gp_3;
    ObjectRef loadingScreenObject;
    ObjectRef pause_dailoug;
    ObjectRef level_fail, level_complete;
    ObjectList totalLevels;  // entry N is level N's root
    ObjectRef totalLevels_Parent;
    ObjectRef CityMap;
    ObjectRef EyeScanner;
    bool level_complete_or_fail_event = false;  // the level-end latch
    bool displayAdsOnce = false;
    bool level_complete_test = false, level_fail_test = false;
    ObjectRef rate_us_dialoug;
    int32_t selectedLevel_Prefs = 0;
    int32_t levelTasks = 0;
    ObjectRef fadeToBlack;
    ObjectRef vehicleControls, thirdPersonControl;
    ObjectRef thirdPersonPlayerCam;
    ObjectRef vehicleCam;
    ObjectRef thirdPersonPlayer;
    ObjectRef thirdPersonPlayer2;
    ObjectRef thirdPersonPlayer2Cam;
    ObjectRef playerCar;
    ObjectRef policeShootingCar;
    ObjectRef playerFireTruck;
    ObjectRef playerCarEnter, policeCarEnter, playerTruckEnter;
    ObjectRef fireFighterClothes, civilClothes;
    ObjectRef timerBg;
    ObjectRef sprayWater;
    ObjectRef ActionButton;
    engine::Texture civilClothes_tex, firefighterClothes_tex;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Material> pantsMaterial;
    engine::Ref<engine::Image> imageParent, imageFiller;
    engine::Ref<engine::Slider> fireSlider;
    ObjectList Cutscene_level_1;
    ObjectList levelEndingCutScenes;
    engine::Ref<engine::Joystick> PlayerMovementAnalog;
    ObjectRef mSirenOff, mSirenOn;
    // Qualified: the field carries the name of its type.
    engine::Ref<game::Protocol_Detection_Script> Protocol_Detection_Script;
    ObjectRef Tempcamera;
    ObjectRef mBreakfast, mCrouchBtn, mBreakFastOnStove;
    ObjectRef mThief;
    ObjectRef mQuizCanvas;
    ObjectRef CollectingToys;
    ObjectList SirenLights;
    ObjectRef miniMap;
    ObjectList cutscenePosition;
    ObjectRef Traffic;
    std::vector<engine::Clip> RadioSounds;
    std::vector<engine::Clip> BackgroundSounds;  // entry 0: the music of task steps
    int32_t option = 0;
};

}  // namespace game
