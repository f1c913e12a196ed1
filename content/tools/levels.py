"""Levels 1 to 13: each a root under Levels (child N is level N; child 0 is not a level).

A level root's children: 0 the vehicle spawn mark, 1 the walking-player spawn mark, 2 the
level's content, 3 what the briefing's OK switches on (levels 1, 2, 10), 4 what the
objective's OK switches on (level 6), then any more, and last the level-complete trigger.
"""
from lib import comp, group, mark, obj, volume

ROOT_IDS = [f"level{n}" for n in range(1, 14)]


def level_root(n, vehicle_at, player_at, content=(), briefing=(), objective=(), more=(), follow_ups=()):
    vpos, vrot = vehicle_at
    ppos, prot = player_at
    return obj(f"Level{n}", id=f"level{n}", active=False, comps=[
        comp("SecondaryObjective_Assign", objectives=list(follow_ups), indexNum=0)], children=[
        mark("VehicleSpawn", vpos, (0, vrot, 0)),
        mark("PlayerSpawn", ppos, (0, prot, 0)),
        obj("Content", list(content)),
        obj("BriefingStage", list(briefing), active=False),
        obj("ObjectiveStage", list(objective), active=False),
        list(more),
        volume("LevelCompleteTrigger", ppos, (4, 3, 4), active=False, comps=[
            comp("LevelTaskHandler", finalSpot=True)]),
    ])


def level_roots():
    roots = [level_root(n, ((0, 0, -52), 90), ((-2, 0, -48), 90)) for n in range(1, 14)]
    return obj("Levels", obj("NotALevel", active=False), roots, id="levels")


def fires():
    """fireInLevels: entry N for level N."""
    out = [None] * 14
    out[2] = "fire2"
    return out


def ending_cutscenes():
    """levelEndingCutScenes: entry N - 1 for level N."""
    out = [None] * 13
    return out


def traffic():
    return obj("Traffic", id="traffic", active=False)


def level_canvases():
    return obj("LevelProps", [
        obj("Fire", id="fire2", tag="Fire"),
        obj("HoseHolder", id="hoseHolder", active=False),
        obj("SprayWater", id="sprayWater", active=False),
        obj("BreakfastOnStove", id="breakfastOnStove"),
        obj("Thief", id="thief", tag="Thief", active=False),
        obj("ProtocolZone", id="protocolZone", active=False, comps=[comp("Protocol_Detection_Script",
                                                                          TimerText="protocolText")]),
        obj("PatrolParkGroup", mark("PatrolParkMark", (0, 0, 0), id="patrolParkMark")),
        obj("ActionButton", id="actionButton", active=False),
        obj("EyeScanner", id="eyeScanner", active=False),
        obj("QuizCanvas", id="quizCanvas", active=False),
        obj("ToyGame", id="toyGame", active=False),
    ])
