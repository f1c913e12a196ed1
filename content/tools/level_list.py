"""The levels, one row each in level order: row N is level N. A row holds all the gameplay
scene keeps of its level in lists (its root, its briefing, its ending) and whether the
menu lists it; the scenes' level counts and lists come from here."""
from dataclasses import dataclass
from typing import Callable, Optional

import levels
from lib import obj


@dataclass(frozen=True)
class Level:
    root: Callable[[], dict]  # the level's root under Levels
    briefing: str             # the briefing dialog's text (objectiveText)
    ending: Optional[str] = None  # the final parking spot's cutscene (levelEndingCutScenes)
    listed: bool = True           # a button in the menu's level list


LEVELS = [
    Level(levels.level1,
          "First shift, officer! Walk to the car park, take your patrol car and drive it to the precinct. "
          "Park inside the ring and wait until it fills.", ending="l1Ending"),
    Level(levels.level2,
          "Fire at the market! Run to the fire station, change into your gear and take the fire truck. "
          "Stay inside the escort zone on the way, then put the fire out with the hose. Mind the river."),
    Level(levels.level3,
          "A getaway car is fleeing the bank robbery. Get to your car and ram the gangsters "
          "at more than 40 km/h until their car gives up."),
    Level(levels.level4,
          "A thief is running for the old prison. Chase him on foot and grab him before he gets there!"),
    Level(levels.level5,
          "Armed robbers are on the move. Take the minigun car and keep them in your sights until "
          "their car breaks down."),
    Level(levels.level6,
          "Breakfast time at home. Take breakfast from the stove, serve it at the table, help mum on the way, "
          "then join the family. Be quick!"),
    Level(levels.level7,
          "Three gangster cars are loose in the city. Take your car and stop them one after another."),
    Level(levels.level8,
          "A convoy is escaping. Take the minigun car and stop all four vehicles - the last one is a bike."),
    Level(levels.level9,
          "Patrol duty. Drive the patrol route through the checkpoints, listen to the radio and park at the mark."),
    Level(levels.level10,
          "Vault inspection. Drive to the bank, go inside, open the vault and walk in."),
    Level(levels.level11,
          "School's out. Drive home and help with the maths homework: six right answers, and you may "
          "only get one wrong."),
    Level(levels.level12,
          "Drive home before the clock runs out, then check the homework sheet: pick the right answer "
          "to each question and press OK."),
    Level(levels.level13,
          "Playtime! Walk to the toy box in the garden and catch 30 apples in the basket.", listed=False),
]


def level_roots():
    """The Levels object: child N is level N's root, child 0 no level (the host counts them)."""
    return obj("Levels", obj("NotALevel", active=False), [level.root() for level in LEVELS], id="levels")


def ending_cutscenes():
    """levelEndingCutScenes: entry N - 1 for level N."""
    return [level.ending for level in LEVELS]


def briefings():
    """objectiveText: entry N - 1 for level N."""
    return [level.briefing for level in LEVELS]


def listed_count():
    """The menu's level buttons: the listed levels come first."""
    listed = [level.listed for level in LEVELS]
    assert listed == sorted(listed, reverse=True), "a listed level after an unlisted one"
    return sum(listed)
