"""Build index 0: the title video, then the menu."""
from lib import camera, comp, obj


def scene():
    return {
        "name": "splash",
        "buildIndex": 0,
        "objects": [
            obj("SplashCamera", comps=[camera(depth=0)]),
            # One title video of our own: content/media/Corvane.mp4, made by content/media/make_splash.sh.
            obj("Splash", comps=[comp("SplashVideo", corvaneSplash=True)]),
        ],
    }
