"""Objects that stand in every scene that needs them: their single-instance rules keep the
first copy for the whole run and remove the ones that later scene loads bring."""
from lib import audio, comp, obj

AD_SETTINGS = dict(rateUsUrl="https://precinct.example/rate", moreAppsUrl="https://precinct.example/games")

# Vehicle prices in the garage's display order; vehicle 0 is always owned.
VEHICLE_PRICES = [0, 300, 600, 1000, 1500, 2500]

# The garage's vehicles in display order: name, stats (speed, handling, armour out of 10),
# body colour, the kit's model and the drawn body's size (width, height, length).
VEHICLES = [
    ("Patrol Sedan", (6, 6, 4), "#f4f4f4", "car_police", (2.0, 1.32, 4.7)),
    ("Interceptor", (8, 7, 4), "#222831", "car_interceptor", (2.0, 1.16, 4.6)),
    ("Highway Cruiser", (9, 6, 5), "#f2f2f2", "car_cruiser", (2.05, 1.36, 5.0)),
    ("Rapid Response SUV", (7, 5, 7), "#2c3e50", "car_suv", (2.1, 1.71, 4.8)),
    ("Armoured Van", (5, 4, 10), "#4b5320", "car_armoured", (2.2, 1.96, 5.2)),
    ("Pursuit Special", (10, 9, 5), "#8e1b1b", "car_pursuit", (2.0, 1.09, 4.5)),
]
# The paints every vehicle can be given in the garage.
SWATCHES = ["#1b3f8b", "#f2f2f2", "#222831", "#8e1b1b", "#d4a017", "#2e9e4f"]


def sound_manager():
    """Child 0 the music, 1 unused, 2 the click, 3 the result sound."""
    return obj("SoundManager", id="soundManager", comps=[
        comp("AudioListener"),
        comp("SoundManager_Script", mmSound="music_menu", gpSound="music_gameplay", buttonClick="ui_click",
             levelFail="jingle_fail", levelComplete="jingle_complete"),
    ], children=[
        obj("Music", comps=[audio(loop=True)]),
        obj("Spare", comps=[audio()]),
        obj("Click", comps=[audio()]),
        obj("Result", comps=[audio()]),
    ])


def wallet():
    return obj("Wallet", id="wallet", comps=[
        comp("MyStoreHandler", costOfProduct=VEHICLE_PRICES, videoReward=150, inMyStoreRewardedAds=True,
             totalRewardsPerLevel=[0] + [50 + 10 * n for n in range(1, 14)]),
    ])


def ad_settings():
    return obj("AdSettings", comps=[comp("AdSettings", **AD_SETTINGS)])
