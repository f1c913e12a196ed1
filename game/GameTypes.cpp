/*
 * Makes the game's behaviours known to the engine by name and declares how a level is started. It
 * runs through one typeOf call per behaviour, then hands the engine the store key, the scene and
 * the object name that together locate the chosen level. The other end of that agreement is the
 * menu's PlayLevel, which writes the same key before it loads the same scene.
 */
#include "game/GameTypes.h"

#include "engine/core/Registry.h"
#include "engine/scene/LevelStart.h"
#include "game/frontend/CoinCounter.h"
#include "game/frontend/Menus_Script_Handler.h"
#include "game/frontend/MyStoreHandler.h"
#include "game/frontend/PaintChoice.h"
#include "game/frontend/SplashVideo.h"
#include "game/frontend/VehicleSelection_Handler.h"
#include "game/levelscripts/ActiveOthers.h"
#include "game/levelscripts/ButtonHandlerAction.h"
#include "game/levelscripts/ChosenVehicle.h"
#include "game/levelscripts/FireHoseRaycast_Detector.h"
#include "game/levelscripts/FollowGangsterCar.h"
#include "game/levelscripts/GTimer.h"
#include "game/levelscripts/HoseAim.h"
#include "game/levelscripts/LevelTaskHandler.h"
#include "game/levelscripts/MomTask.h"
#include "game/levelscripts/MomTask1.h"
#include "game/levelscripts/Passthroughsiound.h"
#include "game/levelscripts/PlayerEntering_Car.h"
#include "game/levelscripts/Prison_Caught_Detection.h"
#include "game/levelscripts/WaterTrigger.h"
#include "game/levelscripts/catch_gangster.h"
#include "game/levelscripts/fireHandler.h"
#include "game/levelscripts/trafficcarScript.h"
#include "game/levelscripts/turnYourSelfOff.h"
#include "game/minigames/AppleCollisionDetection.h"
#include "game/minigames/CompareHomeWorkOptions.h"
#include "game/minigames/EyeScanner_Handler.h"
#include "game/minigames/Eye_BlinkEffect_Handler.h"
#include "game/minigames/FingerPrint_Handler.h"
#include "game/minigames/HomeWorkHandler.h"
#include "game/minigames/KeyCodePress.h"
#include "game/minigames/QuizScreenHandler.h"
#include "game/mission/Gameplay_Script_Handler.h"
#include "game/mission/Protocol_Detection_Script.h"
#include "game/mission/SecondaryObjective_Assign.h"
#include "game/mission/TimeScript.h"
#include "game/state/Playsound.h"
#include "game/state/SavedKeys.h"
#include "game/state/Scenes.h"
#include "game/state/SoundManager_Script.h"
#include "game/weapons/MiniGunScript.h"
#include "game/weapons/ShellRemover_Handler.h"
#include "game/weapons/WeaponSetupScript.h"
#include "game/weapons/allowShooting.h"
#include "game/weapons/fire_control_script.h"

namespace game {

// The result of each typeOf call is dropped; the call is made for its registration. A behaviour
// added to the game needs its header included above and a line here. Scene files refer to these
// types by name, so check the scenes before renaming a class.
void registerGameTypes() {
    // The menu and the shared button click reach this one through its static _instance and carry
    // on without it when that is empty.
    engine::typeOf<SoundManager_Script>();
    engine::typeOf<Playsound>();
    engine::typeOf<Gameplay_Script_Handler>();
    engine::typeOf<SecondaryObjective_Assign>();
    engine::typeOf<TimeScript>();
    engine::typeOf<Protocol_Detection_Script>();
    // From here to HoseAim come the behaviours of game/levelscripts; ChosenVehicle, from the same
    // folder, is registered further down, beside the garage types.
    engine::typeOf<GTimer>();
    engine::typeOf<LevelTaskHandler>();
    engine::typeOf<PlayerEntering_Car>();
    engine::typeOf<trafficcarScript>();
    engine::typeOf<catch_gangster>();
    engine::typeOf<fireHandler>();
    engine::typeOf<FollowGangsterCar>();
    engine::typeOf<Prison_Caught_Detection>();
    engine::typeOf<MomTask>();
    engine::typeOf<MomTask1>();
    engine::typeOf<ButtonHandlerAction>();
    engine::typeOf<WaterTrigger>();
    engine::typeOf<Passthroughsiound>();
    engine::typeOf<turnYourSelfOff>();
    engine::typeOf<ActiveOthers>();
    engine::typeOf<FireHoseRaycast_Detector>();
    engine::typeOf<HoseAim>();
    // The minigames run from here to AppleCollisionDetection, and the weapons follow up to
    // allowShooting.
    engine::typeOf<QuizScreenHandler>();
    engine::typeOf<KeyCodePress>();
    engine::typeOf<FingerPrint_Handler>();
    engine::typeOf<EyeScanner_Handler>();
    engine::typeOf<Eye_BlinkEffect_Handler>();
    engine::typeOf<HomeWorkHandler>();
    engine::typeOf<CompareHomeWorkOptions>();
    engine::typeOf<AppleCollisionDetection>();
    engine::typeOf<MiniGunScript>();
    engine::typeOf<ShellRemover_Handler>();
    engine::typeOf<fire_control_script>();
    engine::typeOf<WeaponSetupScript>();
    engine::typeOf<allowShooting>();
    engine::typeOf<SplashVideo>();
    engine::typeOf<CoinCounter>();
    // Writes keys::selectedLevel, counted from 1, so pressing the third level button stores 3,
    // matching the child numbering used by the level start below.
    engine::typeOf<Menus_Script_Handler>();
    engine::typeOf<VehicleSelection_Handler>();
    engine::typeOf<PaintChoice>();
    engine::typeOf<ChosenVehicle>();
    // CoinCounter reads its balance from this wallet through myStoreInstance.
    engine::typeOf<MyStoreHandler>();
    // The gameplay scene reads the level to play from the store, as the level list leaves it;
    // child N of its "levels" object is level N's root.
    engine::declareLevelStart(engine::LevelStart{keys::selectedLevel, kGameplayScene, "levels"});
}

}  // namespace game
