"""The gameplay scene's interface: HUD groups and control sets, the timer, the parking ring,
the dialogs, the fade overlay and the loading screen."""
from lib import (anim, button, call, canvas, comp, control_button, ctl, dialog, group, hold_button, image, key,
                 obj, panel, rect, text)

GREEN, GREY, BLUE, RED, GOLD = "#2e9e4f", "#505866", "#2f6fd0", "#c0392b", "#d4a017"
STEER = "#1d4f9ae6"
FADE_CANVAS_ORDER, LOADING_CANVAS_ORDER, DIALOGS_CANVAS_ORDER = 20, 30, 40
# The smallest side of anything a thumb presses: 44 CSS pixels on a phone 390 pixels high.
TOUCH = 88


def pulse():
    """The label pulse the timers switch on once they run low."""
    return anim("pulse", [key(0, scale=(1, 1, 1)), key(0.25, scale=(1.15, 1.15, 1)), key(0.5, scale=(1, 1, 1))],
                loop=True)


def walking_controls():
    """The stick at the bottom left, crouching above it; nothing on the right but the pause."""
    return group("WalkingControls", id="walkControls", children=[
        # The joystick's parent: an action zone hides it while its button is offered.
        group("JoystickHolder", id="joystickHolder", children=[
            obj("Joystick", id="joystick", comps=[rect((150, 150), (220, 220), anchor=(0, 0)), image("#ffffff40"),
                                                  comp("Joystick", radius=80.0)],
                children=[obj("Knob", comps=[rect((0, 0), (90, 90)), image("#ffffffa0", raycast=False)])]),
        ]),
        button("Crouch", "CROUCH", [call("player", "toggleCrouch", component="ThirdPersonController")],
               id="crouchBtn", pos=(150, 335), size=(150, TOUCH), anchor=(0, 0), colour=GREY, font=22),
    ])


def minigun_controls():
    """Shown when the player takes the minigun car: the aim pad well above the steering, in the
    gun's orange on its own round pad so it is never taken for the wheel, FIRE and AUTO AIM above
    the pedals and the siren."""
    pad_x, pad_y, step = 175, 360, 92

    def aim(name, label, dx, dy, down, up):
        return hold_button(name, label, [call("weaponRig", down, component="WeaponSetupScript")],
                           [call("weaponRig", up, component="WeaponSetupScript")],
                           pos=(pad_x + dx * step, pad_y + dy * step), size=(TOUCH, TOUCH), anchor=(0, 0),
                           colour="#d35400e0")
    return group("MinigunControls", id="minigunControls", active=False, children=[
        obj("Fire", id="fireButton", children=[text("Label", "FIRE", size=(150, 150), font=30)], comps=[
            rect((-105, 395), (150, 150), anchor=(1, 0)), image("#c0392bc0"), comp("EventTrigger"),
            comp("fire_control_script", gun_object="weaponRig")]),
        button("AutoAim", "AUTO AIM", [call("turretLeft", "AutoAimPressed", component="MiniGunScript"),
                                       call("turretRight", "AutoAimPressed", component="MiniGunScript")],
               pos=(-275, 345), size=(150, TOUCH), anchor=(1, 0), colour="#d4a017c0", font=22),
        panel("AimPad", text("Label", "AIM", size=(80, 40), font=20), pos=(pad_x, pad_y), size=(80, 80),
              anchor=(0, 0), colour="#00000080", sprite="round_pad", raycast=False),
        aim("AimUp", "\u25b2", 0, 1, "UpKeyDown", "UpKeyUp"),
        aim("AimDown", "\u25bc", 0, -1, "DownKeyDown", "DownKeyUp"),
        aim("AimLeft", "\u25c0", -1, 0, "LeftKeyDown", "LeftKeyUp"),
        aim("AimRight", "\u25b6", 1, 0, "RightKeyDown", "RightKeyUp"),
        panel("CrossGreen", id="crossGreen", size=(60, 60), colour="#2ecc71a0", raycast=False),
        panel("CrossRed", id="crossRed", size=(60, 60), colour="#e74c3cc0", raycast=False, active=False),
    ])


def driving_controls():
    """The wheel at the bottom left; GO, BRAKE, the handbrake and the siren at the bottom right."""
    return group("DrivingControls", id="driveControls", active=False, children=[
        control_button("Throttle", "GO", "throttle", 1.0, (-105, 105), size=(150, 150), colour="#2e9e4fa0"),
        control_button("Brake", "BRAKE", "brake", 1.0, (-275, 90), size=(150, 120), colour="#c0392ba0"),
        control_button("Handbrake", "HANDBRAKE", "handbrake", 1.0, (-275, 215), size=(150, TOUCH),
                       colour="#8e44ada0", font=19),
        # Solid and outlined, so they read on asphalt, grass and pavement alike.
        control_button("SteerLeft", "<", "steer", -1.0, (95, 100), anchor=(0, 0), colour=STEER, outlined=True),
        control_button("SteerRight", ">", "steer", 1.0, (245, 100), anchor=(0, 0), colour=STEER, outlined=True),
        button("SirenOn", "SIREN", [ctl("PlaySirenSound", 1)], id="sirenOn", pos=(-105, 250), size=(150, TOUCH),
               anchor=(1, 0), colour=BLUE, font=22),
        button("SirenOff", "SIREN OFF", [ctl("PlaySirenSound", 0)], id="sirenOff", pos=(-105, 250),
               size=(150, TOUCH), anchor=(1, 0), colour=RED, font=20, active=False),
        minigun_controls(),
    ])


def hud():
    return canvas("HUD", id="hud", order=0, children=[
        group("TopBar", id="gp1", active=False, children=[
            button("Pause", "II", [ctl("pause_game_play")], pos=(-64, -56), size=(TOUCH, TOUCH), anchor=(1, 1),
                   colour=GREY, font=34),
        ]),
        # The controller shows and hides it with the others; what each mode offers lives in
        # its own control set below.
        group("Extras", id="gp2", active=False),
        group("Controls", id="gp3", active=False, children=[walking_controls(), driving_controls()]),
        obj("TimerPanel", id="timerBg", active=False, comps=[
            rect((0, -50), (220, 70), anchor=(0.5, 1)), image("#000000a0", raycast=False),
            comp("TimeScript", TimerText="timerText", mm_ss=True)], children=[
            text("Time", "", size=(220, 70), font=40, id="timerText", comps=[pulse() | {"enabled": False}])]),
        # The protocol countdown of the fire-truck level; its line shows only outside the zone.
        text("ProtocolCountdown", "", pos=(0, -120), size=(900, 60), anchor=(0.5, 1), font=32, colour="#ffffff",
             id="protocolText", comps=[pulse() | {"enabled": False}]),
        # The parking ring: a dark ring that fills gold round the clock, shown while a vehicle
        # stands in a parking volume.
        obj("ParkingRing", id="ringFrame", active=False, comps=[rect((0, 150), (140, 140)), image("#10203ac0",
                                                                                             "ring", raycast=False)],
            children=[obj("Fill", id="ringFill", active=False, comps=[
                rect((0, 0), (130, 130)), image("#ffd21e", "ring", filled="radial", fill=0.0, raycast=False)]),
                      text("Caption", "PARKING", size=(120, 30), font=20)]),
        # The fire meter of the hose.
        obj("FireMeter", id="fireMeter", active=False, children=[
            text("Label", "FIRE", pos=(-260, 0), size=(120, 40), font=26)], comps=[
            rect((0, -190), (400, 36), anchor=(0.5, 1)), image("#401010"),
            comp("Slider", value=1.0, minValue=0.0, maxValue=1.0, interactable=False)]),
    ])


def result_listener():
    """The level's end switches off the sound manager's listener; the result dialog brings
    its own, so the result sound and the buttons' clicks are still heard."""
    return comp("AudioListener")


def dialogs():
    ok = lambda method: button("OK", "OK", [ctl(method)], pos=(0, -140), size=(220, TOUCH), colour=GREEN)
    # Above the fade and the loading screen: a dialog opened under either (a task's fade, the
    # result after a frozen fade, back during loading) must still be seen and tapped.
    return canvas("Dialogs", order=DIALOGS_CANVAS_ORDER, children=[
        dialog("BriefingDialog", "BRIEFING", "", [ok("Ok_dailoug_pressed")], id="briefing"),
        dialog("ObjectiveDialog", "OBJECTIVE", "", [button("OK", "GOT IT", [ctl("Ok_dailoug_pressedSec")],
                                                           pos=(0, -120), size=(220, TOUCH), colour=GREEN)],
               id="objective", size=(720, 360)),
        dialog("LevelFailDialog", "MISSION FAILED", "Try again, officer.", [
            button("Restart", "RESTART", [ctl("restart_game_play")], pos=(-130, -140), size=(220, TOUCH), colour=GREEN),
            button("Home", "HOME", [ctl("home")], pos=(130, -140), size=(220, TOUCH), colour=GREY)],
               id="levelFail", colour="#3a1010f0", comps=[result_listener()]),
        dialog("LevelCompleteDialog", "MISSION COMPLETE", "Well done, officer!", [
            button("Next", "NEXT", [ctl("next_button_pressed")], pos=(-240, -140), size=(200, TOUCH), colour=GREEN),
            button("Restart", "REPLAY", [ctl("restart_game_play")], pos=(0, -140), size=(200, TOUCH), colour=BLUE),
            button("Home", "HOME", [ctl("home")], pos=(240, -140), size=(200, TOUCH), colour=GREY)],
               id="levelComplete", colour="#103a1af0", comps=[result_listener()]),
        dialog("RateUsDialog", "ENJOYING PRECINCT?", "Rate the game and tell us what you think.", [
            button("Rate", "RATE US", [ctl("rateUSButton")], pos=(-130, -120), size=(220, TOUCH), colour=GOLD),
            button("NotNow", "NOT NOW", [ctl("not_now_rate")], pos=(130, -120), size=(220, TOUCH), colour=GREY)],
               # Opaque and as large as the result it opens over, so no line of the result
               # shows through or round it.
               id="rateUs", colour="#10203aff"),
        dialog("PauseDialog", "PAUSED", "", [
            button("Resume", "RESUME", [ctl("resume_game_play")], pos=(-240, -140), size=(200, TOUCH), colour=GREEN),
            button("Restart", "RESTART", [ctl("restart_game_play")], pos=(0, -140), size=(200, TOUCH), colour=BLUE),
            button("Home", "HOME", [ctl("home")], pos=(240, -140), size=(200, TOUCH), colour=GREY)], id="pause"),
    ])


def overlays():
    return [
        canvas("FadeCanvas", order=FADE_CANVAS_ORDER, children=[
            # Darkens when shown and clears once its "fadeToBlack" flag turns true.
            obj("FadeToBlack", id="fadeToBlack", active=False, comps=[
                rect(stretch=True, size=(0, 0)), image("#000000", raycast=False),
                comp("Animator", controller="fade_to_black", parameters=["fadeToBlack"])]),
        ]),
        canvas("LoadingCanvas", order=LOADING_CANVAS_ORDER, children=[
            panel("LoadingScreen", text("Label", "LOADING...", pos=(0, -220), size=(600, 80), font=40),
                  text("Tip", "Tip: park inside the ring and wait for it to fill.", pos=(0, -290), size=(900, 50),
                       font=24),
                  text("Title", "PRECINCT", pos=(0, 60), size=(800, 140), font=96, colour="#ffd21e"),
                  id="loading", stretch=True, size=(0, 0), colour="#000000", active=False),
        ]),
    ]
