"""The mini-game screens: the vault (keypad, fingerprint, eye scanner), the maths quiz, the
homework sheet and the apple-catching game. Each lives in its level's interface layer."""
from lib import (button, call, comp, ctl, group, hold_button, image, mesh, obj, panel, rect, show, text)

SHADE = "#0b1a33f0"


def screen(name, id, *children, active=False, colour=SHADE, comps=()):
    """A full-screen panel that keeps presses from reaching what lies under it."""
    return panel(name, *children, id=id, active=active, stretch=True, size=(0, 0), colour=colour, comps=comps)


# ---- The vault (level 10) -------------------------------------------------------------------
# The three screens lie on top of each other, keypad on top: each one that closes itself
# uncovers the next, and the last uncovers the open vault.

# The keypad's middle column and the wall of notes beside it (from the screen's middle).
KEYPAD_X = -220
WALL_X = 330


def keypad():
    def key(d, x, y):
        return button(f"Key{d}", str(d), [call("l10Keypad", "keyCodePressed", d, component="KeyCodePress")],
                      id=f"l10Key{d}", pos=(x, y), size=(90, 80), colour="#34495e", font=34)
    digits = [key(d, KEYPAD_X - 110 + 110 * ((d - 1) % 3), 100 - 90 * ((d - 1) // 3)) for d in range(1, 10)]
    digits.append(key(0, KEYPAD_X, -170))
    hints = [text(f"Hint{k}", prefix, id=f"l10Hint{k}", pos=(WALL_X, 120 - 90 * k), size=(420, 60), font=24,
                  colour="#202020", align="middle-left")
             for k, prefix in enumerate(["Sticky note on the monitor: ", "Scribbled on the calendar: ",
                                         "Written under the desk: "])]
    return screen("Keypad", "l10Keypad", text("Title", "VAULT KEYPAD", pos=(KEYPAD_X, 300), size=(500, 60), font=40),
                  obj("CodeBox", id="l10CodeBox", comps=[rect((KEYPAD_X, 210), (330, 70)), image("#ffffff")], children=[
                      obj("Entered", id="l10Entered", comps=[rect((0, 0), (320, 60)),
                                                             comp("InputField", characterLimit=4)])]),
                  digits,
                  button("Cancel", "C", [call("l10Keypad", "flushMemory", component="KeyCodePress")],
                         pos=(KEYPAD_X - 110, -170), size=(90, 80), colour="#c0392b", font=34),
                  button("Confirm", "OK", [call("l10Keypad", "confirmButton", component="KeyCodePress")],
                         id="l10Confirm", pos=(KEYPAD_X + 110, -170), size=(90, 80), colour="#27ae60", font=30,
                         interactable=False),
                  panel("Wall", pos=(WALL_X, 30), size=(460, 330), colour="#f9e79f", raycast=False), hints,
                  obj("WrongSound", id="l10Wrong", comps=[comp("AudioSource", clip="keypad_wrong", playOnAwake=False)]),
                  obj("RightSound", id="l10Right", comps=[comp("AudioSource", clip="keypad_right", playOnAwake=False)]),
                  active=True, colour="#1c2833", comps=[
        comp("KeyCodePress", keysPressed=[0, 0, 0, 0], vaultkeyCode=[0, 0, 0, 0], fakeKeyCodes_1=[0, 0, 0, 0],
             fakeKeyCodes_2=[0, 0, 0, 0], keys=[f"l10Key{d}" for d in range(10)], arrayLength=4,
             confirmButton_Scene="l10Confirm", keyCodeHint=[f"l10Hint{k}" for k in range(3)],
             textkeyCodeEnteredTextField="l10Entered", wrongKeyCode="l10Wrong", rightKeyCode="l10Right",
             CodeBox="l10CodeBox")])


def fingerprint():
    pad_down = [call("l10Finger", "fingerPrintScanner_State", "Down", component="FingerPrint_Handler"),
                # The eye scanner comes up underneath, ready for when this screen closes.
                ctl("EyeScannerCoroutine")]
    pad_up = [call("l10Finger", "fingerPrintScanner_State", "Up", component="FingerPrint_Handler")]
    return obj("FingerprintScanner", id="l10Finger", comps=[
        rect(stretch=True, size=(0, 0)),
        comp("FingerPrint_Handler", maxFingerDetectors=10, greenBar="l10ScanBar", redLight="l10RedLight",
             accessButton="l10Badge", fadedFinger="l10FingerImage", redOn="light_red_on", redOFF="light_red_off",
             accessDenied="badge_denied", accessGranted="badge_granted", scanningText="l10ScanText",
             upperLimit=1, lowerLimit=3)], children=[
        screen("Panel", "l10FingerPanel", text("Title", "FINGERPRINT SCANNER", pos=(0, 300), size=(700, 60), font=40),
               text("Hint", "Hold your finger on the pad until it decides.", pos=(0, 240), size=(800, 50), font=26),
               hold_button("Pad", "", pad_down, pad_up, pos=(0, 0), size=(220, 280), colour="#17202a"),
               obj("Finger", comps=[rect((0, 0), (160, 220)), image("#7f8c8d", sprite="fingerprint", raycast=False),
                                    comp("Outline", enabled=False, effectColour="#2ecc71", effectDistance=[4, 4])],
                   id="l10FingerImage"),
               # Child of the panel: closing after a grant hides the panel through it.
               panel("ScanBar", id="l10ScanBar", pos=(0, 0), size=(220, 12), colour="#2ecc71", active=False,
                     raycast=False),
               obj("RedLight", id="l10RedLight", comps=[rect((180, 120), (40, 40)), image("#ffffff", "light_red_off",
                                                                                        raycast=False)]),
               obj("Badge", id="l10Badge", active=False, comps=[rect((0, -210), (360, 70)),
                                                                image("#ffffff", "badge_denied", raycast=False)]),
               text("Scanning", "SCANNING.", pos=(0, -280), size=(400, 50), font=30, id="l10ScanText",
                    active=False),
               active=True, colour="#1c2833"),
    ])


def eye_scanner():
    return obj("EyeScanner", id="eyeScanner", active=False, comps=[
        rect(stretch=True, size=(0, 0)), image("#1c2833"),
        comp("EyeScanner_Handler", scannerButton="l10EyeButton", scannerBar="l10EyeBar", scanBlinker="l10Blinker",
             scannerLookAt="l10LookAt", scanningEye="l10Eye", accessType="l10EyeBadge", randomAccessUpperLimit=0,
             randmoAccessLowerLimit=3, accessGranted="badge_granted", accessDenied="badge_denied")], children=[
        text("Title", "EYE SCANNER", pos=(0, 300), size=(600, 60), font=40),
        text("Hint", "Look into the lens and press SCAN.", pos=(0, 240), size=(700, 50), font=26),
        button("Scan", "SCAN", [call("eyeScanner", "startScanner", component="EyeScanner_Handler")],
               id="l10EyeButton", pos=(0, -220), size=(240, 80), colour="#2f6fd0"),
        panel("ScanBar", id="l10EyeBar", pos=(0, 60), size=(420, 10), colour="#3fa7ff", active=False, raycast=False),
        obj("Blinker", id="l10Blinker", active=False, comps=[
            rect((240, 160), (40, 40)), image("#ffffff", "light_red_off", raycast=False),
            comp("Eye_BlinkEffect_Handler", lightOn_Off="l10Blinker", lightOn_Image="light_red_on",
                 lightOff_Image="light_red_off", lightBlinkingDelay=0.25)]),
        obj("Lens", comps=[rect((0, 60), (300, 160)), image("#ffffff", "eye_scan", raycast=False)]),
        panel("LookAt", id="l10LookAt", pos=(0, 60), size=(60, 60), colour="#e74c3c80", active=False, raycast=False),
        obj("Eye", id="l10Eye", active=False, comps=[rect((0, 60), (300, 160)), image("#ffffff", "eye_scan",
                                                                                   raycast=False)]),
        obj("Badge", id="l10EyeBadge", active=False, comps=[rect((0, -120), (360, 70)),
                                                            image("#ffffff", "badge_denied", raycast=False)]),
    ])


def vault_open():
    enter = [show("l10VaultScreens", False), show("l10VaultDoor", False), ctl("enableLevelCompleteTrigger"),
             # The action zone took the joystick away; walking in needs it back.
             show("joystickHolder"), {"target": "joystick", "component": "Joystick", "field": "stopMovement",
                                      "arg": False},
             ctl("SecObjecPopup")]
    return screen("VaultOpen", "l10VaultOpen", text("Title", "ACCESS GRANTED", pos=(0, 120), size=(700, 80), font=48,
                                                    colour="#2ecc71"),
                  text("Line", "The vault door is open.", pos=(0, 40), size=(700, 50), font=30),
                  button("Enter", "WALK IN", enter, pos=(0, -100), size=(260, 80), colour="#27ae60"), active=True)


def vault_screens():
    return group("VaultScreens", id="l10VaultScreens", active=False,
                 children=[vault_open(), eye_scanner(), fingerprint(), keypad()])


# ---- The quiz (level 11) --------------------------------------------------------------------

def quiz():
    def option(name, id, x):
        return button(name, "?", [call("quizCanvas", "CheckAnswer", f"{id}Label", component="QuizScreenHandler")],
                      id=id, pos=(x, -80), size=(220, 120), colour="#2f6fd0", font=48)
    o1, o2 = option("Option1", "quizOpt1", -160), option("Option2", "quizOpt2", 160)
    for o, id in ((o1, "quizOpt1"), (o2, "quizOpt2")):
        o["children"][0]["id"] = f"{id}Label"
    # The quiz lives beside its screen, so hiding the screen at the end leaves its fade running.
    return obj("QuizCanvas", id="quizCanvas", active=False, comps=[
        rect(stretch=True, size=(0, 0)),
        comp("QuizScreenHandler", EquationText="quizEquation", RightAnwerByUserText="quizRight",
             WrongAnswerByUserText="quizWrong", Option1="quizOpt1", Option2="quizOpt2", AlertRight="quizAlertRight",
             AlertWrong="quizAlertWrong", QuestionPanel="quizQuestion", mQuizScreen="quizScreen")], children=[
        screen("QuizScreen", "quizScreen",
               text("Title", "MATHS HOMEWORK", pos=(0, 300), size=(700, 60), font=40),
               text("Right", "RIGHT ANSWERS 0/6", id="quizRight", pos=(-300, 230), size=(420, 50), font=26,
                    colour="#2ecc71"),
               text("Wrong", "WRONG ANSWERS 0/6", id="quizWrong", pos=(300, 230), size=(420, 50), font=26,
                    colour="#e74c3c"),
               obj("QuestionPanel", id="quizQuestion", comps=[rect((0, 0), (700, 360)), image("#fdfefe")], children=[
                   text("Equation", "", id="quizEquation", pos=(0, 90), size=(600, 100), font=64, colour="#202020"),
                   o1, o2]),
               panel("AlertRight", text("Line", "RIGHT!", size=(400, 100), font=64, colour="#ffffff"),
                     id="quizAlertRight", size=(500, 200), colour="#27ae60", active=False),
               panel("AlertWrong", text("Line", "WRONG!", size=(400, 100), font=64, colour="#ffffff"),
                     id="quizAlertWrong", size=(500, 200), colour="#c0392b", active=False),
               active=True),
    ])


# ---- The homework sheet (level 12) ----------------------------------------------------------
# Both forms of the sheet on one page: questions 0 and 2 answer through the sheet's own
# behaviour, question 1 through a behaviour on each of its two buttons. Both count into the
# controller's one counter, so the third right answer may come through either form, and each
# form has its finishing button: the per-button form's OK stands greyed from the start and
# becomes usable at three; the sheet's own OK lies on top of it, hidden until three. Either
# way one usable OK shows in the same place.

QUESTIONS = [("7 + 8 = ?", "15", "13", False), ("Capital of France?", "Paris", "Rome", True),
             ("Plural of mouse?", "mice", "mouses", False)]
PER_BUTTON_QUESTION = 1
PER_BUTTON_RIGHT_VALUE = 1


def answer_calls(q, right):
    """What an answer button calls: the sheet with the answer's code, or its own behaviour."""
    if q == PER_BUTTON_QUESTION:
        return [call(f"l12{'Right' if right else 'Wrong'}{q}", "CompareClickedValues",
                     component="CompareHomeWorkOptions")]
    return [call("l12Sheet", "CompareAnswer", q if right else 3 + q, component="HomeWorkHandler")]


def answer_behaviour(q, right):
    """The per-button question's behaviour; its value matches the right value only on the right button."""
    if q != PER_BUTTON_QUESTION:
        return ()
    return [comp("CompareHomeWorkOptions", value=PER_BUTTON_RIGHT_VALUE if right else PER_BUTTON_RIGHT_VALUE + 1,
                 selectedValue=PER_BUTTON_RIGHT_VALUE, btn=f"l12Right{q}", btn2=f"l12Wrong{q}", correct="mark_right",
                 wrong="mark_wrong", Canavs="l12Sheet", ok_button="l12Finish")]


def homework():
    rows = []
    for q, (line, right, wrong, right_first) in enumerate(QUESTIONS):
        y = 170 - 130 * q
        xr, xw = (-20, 220) if right_first else (220, -20)
        rows += [text(f"Question{q}", line, pos=(-330, y), size=(360, 60), font=28, colour="#202020",
                      align="middle-left"),
                 button(f"Right{q}", right, answer_calls(q, True), id=f"l12Right{q}", pos=(xr, y), size=(200, 70),
                        colour="#d6eaf8", font=28, comps=answer_behaviour(q, True)),
                 button(f"Wrong{q}", wrong, answer_calls(q, False), id=f"l12Wrong{q}", pos=(xw, y), size=(200, 70),
                        colour="#d6eaf8", font=28, comps=answer_behaviour(q, False))]
    for r in rows:
        if r["name"].startswith(("Right", "Wrong")):
            r["children"][0]["components"][1]["colour"] = "#202020"
    # The sheet's lists hold all three pairs; question 1's codes are never sent, its buttons call their own.
    return obj("HomeworkSheet", id="l12Sheet", active=False, comps=[
        rect(stretch=True, size=(0, 0)), image("#fdf2e9f8"),
        comp("HomeWorkHandler", RightTexture=["mark_right"] * 3, WrongTextures=["mark_wrong"] * 3,
             RightButtons=[f"l12Right{q}" for q in range(3)], WrongButtons=[f"l12Wrong{q}" for q in range(3)],
             Ok_Button="l12Ok", mStudyCanvas="l12Sheet")], children=[
        text("Title", "HOMEWORK SHEET", pos=(0, 290), size=(700, 60), font=40, colour="#202020"),
        rows,
        button("Finish", "OK", [call("l12Right1", "ok_btn", component="CompareHomeWorkOptions")], id="l12Finish",
               pos=(0, -260), size=(220, 70), colour="#27ae60", interactable=False),
        button("Ok", "OK", [call("l12Sheet", "Complete_Pressed", component="HomeWorkHandler")], id="l12Ok",
               pos=(0, -260), size=(220, 70), colour="#27ae60", active=False),
    ])


# ---- The apple game (level 13) --------------------------------------------------------------
# Played high above the city with its own camera: apples fall from the tree, the basket is
# dragged along x. The basket, the catcher, carries the "Toys" tag: each apple it stops counts.

TOYS_Y = 300


def apple_game():
    return obj("ToyGame", id="toyGame", active=False, children=[
        obj("ToyCamera", id="toyCamera", pos=(0, TOYS_Y, 0), comps=[
            comp("Camera", enabled=False, depth=5, orthographic=True, orthographicSize=6.0)]),
        obj("Tree", pos=(0, TOYS_Y + 5.5, 12), comps=[mesh("sphere", (22, 2.5, 2), "#2f8f4a", model="apple_tree")]),
        obj("Apples", id="toyApples", pos=(0, TOYS_Y + 5, 10), rot=(90, 0, 0), comps=[
            comp("ParticleSystem", rate=1.6, speed=3.0, range=12, spread=8.0, size=0.45, colour="#e74c3c",
                 sendCollisions=True)]),
        # No rect: it fills the screen, so a drag anywhere moves it.
        obj("Basket", tag="Toys", pos=(0, TOYS_Y - 4, 10), comps=[
            mesh("box", (2.6, 0.8, 1.2), "#a0522d", model="basket"), comp("BoxCollider", size=[2.6, 0.8, 18]),
            comp("AppleCollisionDetection", miniGameCamera="toyCamera", part="toyApples", CountText="toyCount")]),
        text("Count", "Collected : 0/30", id="toyCount", pos=(0, -50), size=(500, 60), anchor=(0.5, 1), font=34),
        text("Hint", "Drag the basket under the apples", pos=(0, 40), size=(700, 50), anchor=(0.5, 0), font=26),
    ])
