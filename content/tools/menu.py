"""Build index 1: the main menu with its level list, settings, garage and coin store."""
from common import SWATCHES, VEHICLE_PRICES, VEHICLES, ad_settings, sound_manager, wallet
from cutscenes import look
from hud import TOUCH
from level_list import listed_count
from lib import button, call, camera, canvas, comp, group, image, mesh, menu, obj, panel, rect, show, text
from rig import CLEARANCE, body, siren_lights, wheels

BLUE, GREEN, GREY, RED, GOLD = "#2f6fd0", "#2e9e4f", "#505866", "#c0392b", "#d4a017"



def garage_click(method, arg=None):
    return call("garage", method, arg, "VehicleSelection_Handler")


def main_screen():
    side = [("Rate Us", "rateUSButton"), ("More Games", "moreAppsButton"), ("Privacy", "PrivacyButton")]
    social = [("Facebook", "visitFacebook"), ("YouTube", "visitYoutube"), ("Twitter", "visitTwitter"),
              ("Google+", "visitGooglePlus")]
    return group("MainScreen", id="mainScreen", children=[
        panel("Backdrop", stretch=True, size=(0, 0), colour="#0b1a33", raycast=False),
        text("Title", "PRECINCT", pos=(0, 230), size=(800, 120), font=84, colour="#ffd21e"),
        text("Tagline", "Protect the city. Get home for dinner.", pos=(0, 160), size=(800, 50), font=28),
        button("Play", "PLAY", [menu("playButton")], pos=(0, 40), size=(320, 90), colour=GREEN, font=40),
        button("Garage", "GARAGE", [show("garage"), show("mainScreen", False), garage_click("initializeData")],
               pos=(0, -70), size=(320, TOUCH)),
        button("Store", "COIN STORE", [show("store")], pos=(0, -170), size=(320, TOUCH), colour=GOLD),
        button("Settings", "SETTINGS", [menu("settingsDialoug", 1)], pos=(0, -270), size=(320, TOUCH), colour=GREY),
        [button(label, label, [menu(method)], pos=(-520, 100 - 96 * i), size=(200, TOUCH), colour=GREY, font=22)
         for i, (label, method) in enumerate(side)],
        [button(label, label, [menu(method)], pos=(520, 145 - 96 * i), size=(200, TOUCH), colour=BLUE, font=22)
         for i, (label, method) in enumerate(social)],
    ])


def level_button(n):
    col, row = (n - 1) % 4, (n - 1) // 4
    return button(f"Level {n}", str(n), [menu("PlayLevel", n)], pos=(-300 + 200 * col, 150 - 160 * row),
                  size=(160, 120), colour=BLUE, font=44, children=[
                      # Child 0: the lock marker, shown while the level is locked: the number
                      # stays readable under a shade, a padlock in the corner.
                      panel("Lock", obj("Padlock", comps=[rect((52, 32), (48, 48)),
                                                          image("#ffffff", sprite="lock", raycast=False)]),
                            size=(160, 120), colour="#0b1a33a0", raycast=False)])


def level_selection():
    return group("LevelSelection", id="levelSelection", active=False, children=[
        panel("Backdrop", stretch=True, size=(0, 0), colour="#0b1a33", raycast=False),
        text("Title", "CHOOSE A LEVEL", pos=(0, 290), size=(800, 80), font=52, colour="#ffd21e"),
        group("LevelGrid", id="levelGrid", children=[level_button(n) for n in range(1, listed_count() + 1)]),
        button("Back", "BACK", [menu("backButton")], pos=(-520, -300), size=(180, TOUCH), colour=GREY),
        button("UnlockNext", "WATCH A VIDEO: UNLOCK NEXT LEVEL", [menu("showRewardedAd")], id="rewardedUnlock",
               pos=(400, -300), size=(420, TOUCH), colour=GOLD, font=20),
    ])


def quality_button(name, level, x, sprite):
    return obj(name, text("Label", name.upper(), size=(180, TOUCH), font=24), id=f"quality{name}", comps=[
        rect((x, 100), (180, TOUCH)), image("#ffffff", sprite=sprite),
        comp("Button", onClick=[menu("changeQuality_Settings", level)])])


def slider(name, id, y, method):
    return obj(name, id=id, children=[text("Label", name, pos=(-330, 0), size=(200, 50), font=26)], comps=[
        rect((60, y), (420, 40)), image("#8090a0"),
        # Through the menu: the sound manager that survives scene loads is not this scene's copy.
        comp("Slider", value=1.0, onValueChanged=[menu(method)])])


def settings_dialog():
    return obj("SettingsDialog", id="settings", active=False, comps=[rect(stretch=True, size=(0, 0)),
                                                                      image("#000000a0")], children=[
        panel("Frame", size=(820, 520), colour="#16283f"),
        text("Title", "SETTINGS", pos=(0, 215), size=(600, 60), font=44),
        text("QualityLabel", "Graphics", pos=(0, 164), size=(300, 32), font=24),
        quality_button("Low", 1, -220, "quality_low_off"),
        quality_button("Medium", 2, 0, "quality_medium_on"),
        quality_button("High", 3, 220, "quality_high_off"),
        slider("Sound", "volumeSlider", 0, "changeVolume"),
        slider("Music", "musicSlider", -90, "changeMusic_Vol"),
        button("Close", "CLOSE", [menu("settingsDialoug", 0)], pos=(0, -200), size=(220, TOUCH), colour=GREY),
    ])


def store_panel():
    return obj("Store", id="store", active=False, comps=[rect(stretch=True, size=(0, 0)), image("#000000a0")],
               children=[
        panel("Frame", size=(760, 440), colour="#3a2a05"),
        text("Title", "COIN STORE", pos=(0, 170), size=(600, 70), font=44, colour="#ffd21e"),
        text("Balance", "COINS: 0", pos=(0, 112), size=(500, 40), font=26, comps=[comp("CoinCounter")]),
        text("Offer", "Watch a short video and earn 150 coins.", pos=(0, 50), size=(700, 60), font=28),
        # The wallet's own rewarded call; the video it shows pays through the wallet's subscription.
        button("WatchVideo", "WATCH VIDEO +150", [call("wallet", "showRewardedAd", component="MyStoreHandler")],
               pos=(0, -40), size=(360, TOUCH), colour=GOLD),
        button("Close", "CLOSE", [show("store", False)], pos=(0, -150), size=(220, TOUCH), colour=GREY),
    ])


def display_car(i, colour, model, size):
    """The vehicle on show, standing in the showroom. It is a child of its stats panel, so the
    garage's paging shows the one it pages to. Its body is drawn once per paint; the picker
    shows the chosen one (the vehicle's own colour until then)."""
    w, h, l = size
    paints = [dict(body(model, size, c, id=f"paint{i}_{k}"), name=f"Paint{k}", active=False)
              for k, c in enumerate(SWATCHES)]
    own = dict(body(model, size, colour, id=f"paint{i}_own"), name="OwnPaint")
    return obj(f"DisplayCar{i}", id=f"displayCar{i}", rot=(0, 30, 0), children=[
        wheels(l, w, axle=0.9, spin=False), own, paints,
        siren_lights(roof=CLEARANCE + h, z=-0.3 if h < 1.9 else 0.4, on=True)])


def stats_panel(i, name, stats, colour, model, size):
    def stat(k, label, value):
        y = 30 - 45 * k
        return [text(label, label, pos=(-100, y), size=(150, 40), font=22, align="middle-left"),
                obj(f"{label}Bar", comps=[rect((75, y), (190, 16)), image("#ffffff30", raycast=False)], children=[
                    obj("Fill", comps=[rect((0, 0), (190, 16)), image("#ffd21e", filled="horizontal", fill=value / 10,
                                                                      raycast=False)])])]
    bars = [stat(k, label, value) for k, (label, value) in enumerate(zip(("Speed", "Handling", "Armour"), stats))]
    return panel(f"Stats{i}", text("Name", name, pos=(0, 90), size=(360, 50), font=28), bars,
                 display_car(i, colour, model, size), id=f"stats{i}", pos=(-430, 40), size=(380, 240),
                 colour="#00000090", active=i == 0, raycast=False)


def colour_picker(i):
    swatches = [button(f"Swatch{k}", None, set_colour(i, c), pos=(-150 + 60 * k, 0), size=(50, 50), colour=c)
                for k, c in enumerate(SWATCHES)]
    return panel(f"ColourPicker{i}", text("Label", "Pick a colour, then SELECT", pos=(0, 50), size=(400, 40),
                                          font=22), swatches, id=f"picker{i}", pos=(0, -170), size=(420, 150),
                 colour="#00000090", active=False, comps=[comp("PaintChoice", vehicle=i)])


def set_colour(i, colour):
    """Shows the body of car i in the chosen paint and hides the others."""
    chosen = SWATCHES.index(colour)
    return ([show(f"paint{i}_own", False)] + [show(f"paint{i}_{k}", k == chosen) for k in range(len(SWATCHES))] +
            [call(f"picker{i}", "choosePaint", chosen, component="PaintChoice")])


def garage():
    count = len(VEHICLES)
    return obj("Garage", id="garage", active=False, comps=[
        rect(stretch=True, size=(0, 0)),
        comp("VehicleSelection_Handler", shownId=0, cameraLookAt_ZAxis=[float(-8 * i) for i in range(count)],
             rightButton="garageRight", leftButton="garageLeft", selectButton="garageSelect",
             carLocked="garageLocked", unlockButton="garageBuy", insufficientCoins="garageNoCoins",
             videoCoins="garageVideoCoins", coinBar="garageCoinBar", vehicleSelectionObject="garage",
             showStats=True, vehicleStats=[f"stats{i}" for i in range(count)],
             colorPicker=[f"picker{i}" for i in range(count)], vehicleRev=[f"rev{i}" for i in range(count)],
             mountains="garageMountains", City="garageCity", citySkybox="sky_city", MountainSkybox="sky_mountains"),
    ], children=[
        text("Title", "GARAGE", pos=(0, 300), size=(600, 70), font=48, colour="#ffd21e"),
        [stats_panel(i, *vehicle) for i, vehicle in enumerate(VEHICLES)],
        [colour_picker(i) for i in range(count)],
        # Engine sounds: only the vehicle on show is enabled.
        [obj(f"EngineSound{i}", id=f"rev{i}", comps=[comp("AudioSource", enabled=i == 0, clip=f"engine_rev_{i}",
                                                          loop=True, playOnAwake=True)]) for i in range(count)],
        button("Left", "<", [garage_click("SelectionButtonEvent", "Left")], id="garageLeft", pos=(-180, -20),
               size=(90, 90), font=48),
        button("Right", ">", [garage_click("SelectionButtonEvent", "Right")], id="garageRight", pos=(180, -20),
               size=(90, 90), font=48),
        button("Select", "SELECT", [garage_click("selectCurrentCar")], id="garageSelect", pos=(0, -290),
               size=(260, TOUCH), colour=GREEN),
        # Child 0 of the lock panel shows the price.
        panel("Locked", text("Price", "", pos=(0, -10), size=(300, 50), font=34, colour="#ffd21e"),
              text("Caption", "LOCKED", pos=(0, 30), size=(300, 40), font=24), id="garageLocked",
              pos=(0, 130), size=(320, 110), colour="#000000a0", active=False, raycast=False),
        button("Buy", "BUY WITH COINS", [garage_click("unlockCar")], id="garageBuy", pos=(0, -290),
               size=(300, TOUCH), colour=GOLD, active=False),
        button("VideoCoins", "FREE COINS", [show("store")], id="garageVideoCoins", pos=(480, -290),
               size=(220, TOUCH), colour=GOLD, font=22),
        panel("CoinBar", text("Label", "COINS: 0", size=(300, 50), font=22, comps=[comp("CoinCounter")]), id="garageCoinBar",
              pos=(480, 300), size=(300, 60), colour="#3a2a05", raycast=False),
        button("Back", "BACK", [garage_click("backVehicleSelection"), show("mainScreen")], pos=(-520, -290),
               size=(180, TOUCH), colour=GREY),
        obj("NoCoins", id="garageNoCoins", active=False, comps=[rect(stretch=True, size=(0, 0)),
                                                                image("#000000a0")], children=[
            panel("Frame", size=(640, 300), colour="#3a1010"),
            text("Message", "Not enough coins.", pos=(0, 70), size=(600, 60), font=34),
            button("OpenStore", "GET COINS", [garage_click("openStore"), show("store")], pos=(-140, -60),
                   size=(240, TOUCH), colour=GOLD),
            button("NotNow", "NOT NOW", [garage_click("notOpenStore")], pos=(140, -60), size=(240, TOUCH),
                   colour=GREY),
        ]),
    ])


def loading_screen():
    return panel("LoadingScreen", text("Label", "LOADING...", pos=(0, -200), size=(600, 80), font=40),
                 text("Title", "PRECINCT", pos=(0, 60), size=(800, 140), font=96, colour="#ffd21e"),
                 id="menuLoading", stretch=True, size=(0, 0), colour="#000000", active=False)


def garage_world():
    """The showroom the garage looks at: the floor and the two backdrops. The vehicle on show
    belongs to its stats panel."""
    city = obj("CityBackdrop", id="garageCity", children=[
        obj(f"Tower{i}", pos=(-60 + 20 * i, 0, 40), comps=[mesh("box", (14, 20 + 9 * (i % 3), 14), "#6c7a89")])
        for i in range(7)])
    mountains = obj("MountainBackdrop", id="garageMountains", active=False, children=[
        obj(f"Peak{i}", pos=(-70 + 35 * i, 0, 60), comps=[mesh("capsule", (30, 40 + 10 * (i % 2), 30), "#5b7553")])
        for i in range(5)])
    return obj("Showroom", city, mountains,
               obj("Floor", comps=[mesh("plane", (120, 1, 80), "#3d3d3d")]),
               obj("Turntable", pos=(0, 0.05, 0), comps=[mesh("cylinder", (7, 0.1, 7), "#7f8c8d")]),
               obj("Sun", rot=(50, -30, 0), comps=[comp("Light", lightType="directional", intensity=1.1)]))


def scene():
    assert len(VEHICLES) == len(VEHICLE_PRICES)
    return {
        "name": "menu",
        "buildIndex": 1,
        "objects": [
            sound_manager(),
            wallet(),
            ad_settings(),
            # The menu hears through its own listener: the sound manager's is off after a level's end.
            obj("MenuCamera", pos=(5, 3, -8), rot=look((5, 3, -8), (0, 0.9, 0)),
                comps=[camera(depth=0), comp("AudioListener")]),
            obj("Sky", comps=[comp("RenderSettings", skybox="sky_city")]),
            garage_world(),
            canvas("MenuRoot", id="menuRoot", comps=[controller()], children=[
                main_screen(), level_selection(), garage(), settings_dialog(), store_panel(), loading_screen(),
            ]),
        ],
    }


def controller():
    return comp("Menus_Script_Handler", loadingScreenObject="menuLoading", main_menu_screen="mainScreen",
                level_selection="levelSelection", rewardedAdsButton="rewardedUnlock", settings_Dialoug="settings",
                lowButton="qualityLow", mediumButton="qualityMedium", highButton="qualityHigh",
                lowButton_ON="quality_low_on", mediumButton_ON="quality_medium_on", highButton_ON="quality_high_on",
                lowButton_OFF="quality_low_off", mediumButton_OFF="quality_medium_off",
                highButton_OFF="quality_high_off", fb_Link="https://www.facebook.com/precinctgame",
                youTube_Link="https://www.youtube.com/@precinctgame", gPlus_Link="https://precinct.example/plus",
                twitterLink="https://twitter.com/precinctgame", privacyPolicySite="https://precinct.example",
                levelParent="levelGrid", volumeSilder_ref="volumeSlider", musicSilder_ref="musicSlider")
