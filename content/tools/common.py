"""Objects that stand in every scene that needs them: their single-instance rules keep the
first copy for the whole run and remove the ones that later scene loads bring."""
from lib import audio, comp, obj

AD_SETTINGS = dict(rateUsUrl="https://precinct.example/rate", moreAppsUrl="https://precinct.example/games")

# Vehicle prices in the garage's display order; vehicle 0 is always owned.
VEHICLE_PRICES = [0, 300, 600, 1000, 1500, 2500]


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
