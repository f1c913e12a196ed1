"""The 22 cutscene roots of the controller's Cutscene_level_1, by entry. Child 0 of a root is
the shot that plays (its camera and keyframed actors); a root may have a second shot as
child 1. Roots 8 and 9 stay active (their shots are switched on their own). Where the
controller shows only the root (entries 1 and 16 to 21), its shot is on already."""
import math

from lib import anim, camera, key, mesh, obj

CUTSCENE_CAMERA_DEPTH = 3


def look(frm, to):
    """Euler angles (degrees) that turn an object at `frm` to face `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0)


def cam(frm, to, move=None, seconds=8):
    """A cutscene camera at `frm` looking at `to`; with `move`, it dollies there over the shot."""
    comps = [camera(depth=CUTSCENE_CAMERA_DEPTH)]
    if move:
        comps.append(anim("dolly", [key(0, pos=frm, rot=look(frm, to)), key(seconds, pos=move, rot=look(move, to))]))
    return obj("Camera", pos=frm, rot=look(frm, to), comps=comps)


def headings(path):
    """The yaw each point of a path faces: toward the next point (the last keeps the one before)."""
    out, yaw = [], 0
    for i, (x, _, z) in enumerate(path):
        if i + 1 < len(path) and (path[i + 1][0], path[i + 1][2]) != (x, z):
            yaw = round(math.degrees(math.atan2(path[i + 1][0] - x, path[i + 1][2] - z)), 1)
        out.append(yaw)
    return out


def actor(name, shape, size, colour, path, model=None, seconds=8):
    """A prop that moves through `path` (positions) evenly over the shot, facing where it goes."""
    step = seconds / max(1, len(path) - 1)
    yaws = headings(path)
    keys = [key(round(i * step, 2), pos=p, rot=(0, yaws[i], 0)) for i, p in enumerate(path)]
    return obj(name, pos=path[0], rot=(0, yaws[0], 0), comps=[mesh(shape, size, colour, model=model),
                                                             anim(name.lower(), keys)])


# Who the actors are, by the start of their names; everyone else is a passer-by.
KINDS = {"Robber": "thief", "Thief": "thief", "Gangster": "thief", "Officer": "officer", "Mum": "mum",
         "Chief": "firefighter"}


def person(name, colour, path, seconds=8):
    kind = next((k for prefix, k in KINDS.items() if name.startswith(prefix)), "person")
    height = 1.25 if name.startswith("Kid") else 1.8
    return actor(name, "capsule", (0.7, height, 0.7), colour, path, f"figure_{kind}", seconds=seconds)


def car(name, colour, path, model="car_sedan", seconds=8):
    return actor(name, "box", (2.0, 1.3, 4.7), colour, [(x, y + 0.95, z) for x, y, z in path], model, seconds)


def shot(name, camera_obj, *actors, active=False):
    return obj(name, camera_obj, list(actors), active=active)


def whole(name, camera_obj, *actors):
    """The shot of a root whose sequence shows only the root: it plays with the root."""
    return shot(name, camera_obj, *actors, active=True)


def root(entry, title, *shots, active=False):
    return obj(f"Cutscene{entry:02d}_{title}", list(shots), id=f"cut{entry}", active=active)


ROOT_IDS = [f"cut{k}" for k in range(22)]

BANK = (26, 0, -26)
PRECINCT = (-26, 0, -26)
HOME = (-78, 0, -78)
FIRE_STATION = (78, 0, -78)
MARKET = (26, 0, -78)
PRISON = (26, 0, 26)
SCHOOL = (-26, 0, -78)


def offset(p, dx=0, dy=0, dz=0):
    return (p[0] + dx, p[1] + dy, p[2] + dz)


def roots():
    """Each entry with the sequence that plays it (see the controller's cutscenes)."""
    gangster = "#6b1d1d"
    police = "#f4f4f4"
    r = [
        # 0 cutscene_1, 1 cutscene_2, 2 cutscene_3, 3 cutscene_4: city views for the scene to use.
        root(0, "CityDawn", shot("Shot", cam((0, 60, -150), (0, 0, 0), move=(60, 50, -120), seconds=1.5))),
        root(1, "Precinct", whole("Shot", cam(offset(PRECINCT, 0, 8, -30), PRECINCT))),
        root(2, "Street", shot("Shot", cam((-40, 4, -52), (0, 1, -52), seconds=3),
                               person("Walker", "#7d3c98", [(-30, 0, -49), (-10, 0, -49)], seconds=3))),
        root(3, "Skyline", shot("Shot", cam((-120, 40, 0), (0, 10, 0), move=(-120, 40, 60), seconds=5))),
        # 4 cutscene_5: the bank robbery (level 3 opening, 8 s).
        root(4, "Robbery", shot("Shot", cam(offset(BANK, -14, 4, -26), offset(BANK, 0, 2, -16), seconds=8),
                                person("Robber1", "#111111", [offset(BANK, -2, 0, -12), offset(BANK, -2, 0, -20)], 4),
                                person("Robber2", "#111111", [offset(BANK, 2, 0, -12), offset(BANK, 1, 0, -20)], 4),
                                car("GetawayCar", gangster, [offset(BANK, -4, 0, -22), offset(BANK, -4, 0, -22),
                                                             offset(BANK, 30, 0, -22)], "car_getaway"))),
        # 5: the arrest after the ramming in level 3 (4 s).
        root(5, "Arrest", shot("Shot", cam((6, 3, -40), (0, 1, -52), seconds=4),
                               car("StoppedCar", gangster, [(0, 0, -52)], seconds=4),
                               person("Officer", "#2c4f91", [(-6, 0, -48), (-2, 0, -50)], seconds=4),
                               person("Gangster", "#111111", [(2, 0, -52), (0, 0, -49)], seconds=4))),
        # 6 cutscene_7: the alarm at the fire station (level 2 opening, 5 s).
        root(6, "FireAlarm", shot("Shot", cam(offset(FIRE_STATION, -16, 6, -28), FIRE_STATION, seconds=5),
                                  person("Chief", "#b22222", [offset(FIRE_STATION, -4, 0, -16),
                                                              offset(FIRE_STATION, 0, 0, -12)], 5))),
        # 7 cutscene_8: the precinct at night (for the scene to use).
        root(7, "Night", shot("Shot", cam(offset(PRECINCT, 20, 10, -40), PRECINCT, seconds=4))),
        # 8: level 9's two opening shots (CutSceneLevel9 switches the shots, the root stays on).
        root(8, "Patrol", shot("Shot0", cam((-104, 25, -150), (-104, 0, -60), seconds=3),
                               car("PatrolCar", police, [(-101, 0, -120), (-101, 0, -80)], "car_police", 3)),
             shot("Shot1", cam((60, 30, 0), (0, 0, 0), move=(60, 30, 40), seconds=3)), active=True),
        # 9: level 9's closing shot, moved to the parking mark (CutSceneLevel9_1).
        root(9, "Parked", shot("Shot", cam((8, 4, -10), (0, 1, 0), seconds=6),
                               car("ParkedCar", police, [(0, 0, 0)], "car_police", 6),
                               person("Officer", "#2c4f91", [(-2, 0, 0.5), (-4, 0, 3), (-6, 0, 8)], 6)),
             active=True),
        # 10 cutscene8_1: the kitchen in the morning (level 6 opening, 8 s).
        root(10, "Morning", shot("Shot", cam(offset(HOME, 8, 5, 8), offset(HOME, 0, 1, 2)),
                                 person("Mum", "#c0392b", [offset(HOME, 2, 0, 2), offset(HOME, -2, 0, 4)]))),
        # 11 cutscene8_2: the family at the table (level 6 closing, 3 s).
        root(11, "Family", shot("Shot", cam(offset(HOME, 5, 3, 10), offset(HOME, 3, 1, 5), seconds=3),
                                person("Mum", "#c0392b", [offset(HOME, 2, 0, 6)], 3),
                                person("Kid", "#27ae60", [offset(HOME, 4, 0, 6)], 3))),
        # 12 cutscene9_1 (for the scene to use).
        root(12, "Garden", shot("Shot", cam(offset(HOME, -10, 4, -20), HOME, seconds=2))),
        # 13 cutscene10_1: the bag snatch (level 4 opening, 1.6 s).
        root(13, "Snatch", shot("Shot", cam((-40, 3, 12), (-30, 1, 2), seconds=1.6),
                                person("Thief", "#111111", [(-31, 0, 3), (-29, 0, 1)], 1.6),
                                person("Lady", "#e67e22", [(-30, 0, 4)], 1.6))),
        # 14 cutscene10_2: the thief caught (level 4 closing).
        root(14, "Caught", shot("Shot", cam((6, 3, -8), (0, 1, 0), seconds=1.5),
                                person("Thief", "#111111", [(0, 0, 1)], 1.5),
                                person("Officer", "#2c4f91", [(-1.2, 0, 0)], 1.5))),
        # 15: not used.
        root(15, "Unused"),
        # 16 cutscene_GangsterCarStart: the armed gang drives off (level 5 opening, 8 s).
        root(16, "GangStart", whole("Shot", cam(offset(BANK, 18, 5, -36), offset(BANK, 0, 1, -22)),
                                   car("GangCar", "#4a235a", [offset(BANK, -10, 0, -22), offset(BANK, 30, 0, -22)],
                                       "car_gang"))),
        # 17 cutscene_GangsterCarBroken: the gang car burns out (level 5 end, 5 s; stays on).
        root(17, "Breakdown", whole("Shot", cam((12, 6, 120), (0, 1, 104), seconds=5),
                                   car("Wreck", "#333333", [(0, 0, 104)], "car_gang", 5),
                                   actor("Flames", "sphere", (3, 3, 3), "#ff6a00", [(0, 2, 104), (0, 3, 104)],
                                         seconds=5))),
        # 18 cutscene11_1: school pick-up (level 11 opening, 9 s).
        root(18, "SchoolRun", whole("Shot", cam(offset(SCHOOL, 20, 6, -30), offset(SCHOOL, 0, 1, -20), seconds=9),
                                   person("Kid", "#27ae60", [offset(SCHOOL, 0, 0, -12), offset(SCHOOL, 2, 0, -24)], 9))),
        # 19 cutscene11_2: homework done (level 11 closing).
        root(19, "MathsDone", whole("Shot", cam(offset(HOME, 6, 3, 6), HOME, seconds=3))),
        # 20 cutscene12_1: late for homework (level 12 opening, 2.5 s).
        root(20, "LateBus", whole("Shot", cam(offset(SCHOOL, -20, 8, -34), SCHOOL, seconds=2.5))),
        # 21 cutscene12_2: sheet checked (level 12 closing).
        root(21, "SheetDone", whole("Shot", cam(offset(HOME, -6, 3, 6), HOME, seconds=3))),
    ]
    assert [o["id"] for o in r] == ROOT_IDS
    return obj("Cutscenes", r)
