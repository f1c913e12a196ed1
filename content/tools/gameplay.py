"""Build index 2: the gameplay scene. Every level is a root under Levels; the controller
activates the chosen one."""
import city
import cutscenes
import hud
import levels
import rig
from common import ad_settings, sound_manager, wallet
from lib import audio, comp, obj
from level_list import briefings, ending_cutscenes, level_roots
from texts import SECONDARY


def controller():
    c = comp(
        "Gameplay_Script_Handler",
        objective_dailoug="briefing", secObjective_dailoug="objective", objectiveText=briefings(),
        secObjective=SECONDARY, gp_1="gp1", gp_2="gp2", gp_3="gp3", loadingScreenObject="loading",
        pause_dailoug="pause", level_fail="levelFail", level_complete="levelComplete",
        totalLevels_Parent="levels", CityMap="cityMap", EyeScanner="eyeScanner", rate_us_dialoug="rateUs",
        fadeToBlack="fadeToBlack", vehicleControls="driveControls", thirdPersonControl="walkControls",
        thirdPersonPlayerCam="playerCam", vehicleCam="vehicleCam", thirdPersonPlayer="player",
        thirdPersonPlayer2="player2", thirdPersonPlayer2Cam="player2Cam", playerCar="policeCar",
        policeShootingCar="minigunCar", playerFireTruck="fireTruck", playerCarEnter="policeCarEntry",
        policeCarEnter="minigunCarEntry", playerTruckEnter="fireTruckEntry", fireFighterClothes="fireFighterClothes",
        civilClothes="civilClothes", timerBg="timerBg", sprayWater="sprayWater",
        ActionButton="l6StoveButton", civilClothes_tex="pants_civil", firefighterClothes_tex="pants_firefighter",
        joystick="joystick", pantsMaterial="player_pants", imageParent="ringFrame", imageFiller="ringFill",
        fireSlider="fireMeter", Cutscene_level_1=cutscenes.ROOT_IDS,
        levelEndingCutScenes=ending_cutscenes(), PlayerMovementAnalog="joystick", mSirenOff="sirenOff",
        mSirenOn="sirenOn", Protocol_Detection_Script="protocolZone", Tempcamera="tempCamera",
        mBreakfast="breakfast", mCrouchBtn="crouchBtn", mBreakFastOnStove="breakfastOnStove", mThief="thief",
        mQuizCanvas="quizCanvas", CollectingToys="toyGame",
        SirenLights=["policeSirenRed", "policeSirenBlue", "minigunSirenRed", "minigunSirenBlue"],
        miniMap="miniMap", cutscenePosition=["patrolParkMark"], Traffic="traffic",
        RadioSounds=[f"radio_{k}" for k in range(5)], BackgroundSounds=["music_task"],
    )
    return c


def scene():
    return {
        "name": "gameplay",
        "buildIndex": 2,
        "objects": [
            sound_manager(),
            wallet(),
            ad_settings(),
            # Its own source is the siren (switched by enabling it); child 0 plays the dispatch call.
            obj("GameplayController", id="gsh", comps=[
                controller(), audio("siren_loop", loop=True, play_on_awake=True, enabled=False)],
                children=[obj("DispatchCall", comps=[audio("dispatch_call")])]),
            obj("Sun", rot=(50, -30, 0), comps=[comp("Light", lightType="directional", intensity=1.1)]),
            obj("Sky", comps=[comp("RenderSettings", skybox="sky_city")]),
            city.ground(),
            city.city(),
            levels.traffic(),
            level_roots(),
            rig.walking_player(),
            rig.second_player(levels.BANK_INSIDE),
            rig.police_car(),
            rig.minigun_car(),
            rig.fire_truck(),
            rig.cameras(),
            cutscenes.roots(),
            hud.hud(),
            hud.dialogs(),
            hud.overlays(),
        ],
        "templates": rig.templates(),
    }
