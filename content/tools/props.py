"""Level building blocks: task volumes with their markers, action zones and buttons,
gangster vehicles with their bars, and per-level interface layers."""
from lib import audio, box_collider, button, canvas, comp, mesh, obj, panel, text, volume
from rig import CLEARANCE, ENEMY_LAYER, body, wheels

GOLD = "#ffd21e"
ACTION_BUTTON_CANVAS_ORDER = 5


def beacon(colour=GOLD + "90", radius=3.0):
    """The glowing column and ground ring over a task volume; the wide disc is its mini-map dot."""
    return obj("Beacon", comps=[mesh("cylinder", (radius * 2, 0.1, radius * 2), colour)], children=[
        obj("Column", pos=(0, 5, 0), comps=[mesh("cylinder", (0.6, 10, 0.6), colour)]),
        obj("MapDot", pos=(0, 30, 0), comps=[mesh("cylinder", (8, 0.1, 8), colour)]),
    ])


def task(name, pos, size=(4, 3, 4), id=None, final=False, next=None, active=True, rot=None, beacon_on=True):
    """A LevelTaskHandler volume: a walker reports at once, a vehicle parks until the ring fills."""
    return volume(name, pos, size, beacon(radius=max(size[0], size[2]) / 2) if beacon_on else None, id=id,
                  active=active, rot=(0, rot, 0) if rot is not None else None,
                  comps=[comp("LevelTaskHandler", finalSpot=final or None, spawnNextTrigger=next), comp("NavTarget")])


def action_zone(name, pos, offered, size=(4, 3, 4), id=None, active=True, colour="#3fa7ff90", passed=False):
    """A ButtonHandlerAction volume: entering it offers `offered` (an action button). It is the
    goal until its button switches it off, or, when `passed`, until the player has been in it."""
    return volume(name, pos, size, beacon(colour, radius=max(size[0], size[2]) / 2), id=id, active=active,
                  comps=[comp("ButtonHandlerAction", ActionButton=offered),
                         comp("NavTarget", reachTag="Player" if passed else None)])


def action_button(name, label, calls, id, active=False, pos=(0, 210)):
    return button(name, label, calls, id=id, active=active, pos=pos, size=(300, 90), anchor=(0.5, 0),
                  colour="#e67e22", font=28)


def level_ui(n, *children):
    return canvas(f"Level{n}UI", list(children), order=ACTION_BUTTON_CANVAS_ORDER)


def bar(name, bar_id, health, colour, y):
    """A world-space bar above a vehicle. The game reads the x scale of the bar itself as the
    share left (1 full); the frame's scale makes a bar that starts below 1 still look full."""
    return obj(name, pos=(0, y, 0), scale=(1 / health, 1, 1), children=[
        obj("Back", comps=[mesh("box", (3.2 * health, 0.35, 0.08), "#202020")]),
        obj("Bar", id=bar_id, pos=(0, 0, -0.06), scale=(health, 1, 1), comps=[mesh("box", (3.0, 0.25, 0.1), colour)]),
    ])


def smoke(id):
    return obj("Smoke", id=id, active=False, pos=(0, 1.8, 1.5), comps=[
        comp("ParticleSystem", rate=12, speed=2, range=5, spread=0.6, size=0.6, colour="#555555c0")],
               rot=(-90, 0, 0))


def explosion(id):
    return obj("Explosion", id=id, active=False, pos=(0, 1.5, 0), comps=[
        mesh("sphere", (4, 4, 4), "#ff6a00c0"),
        comp("ParticleSystem", rate=40, speed=6, range=6, spread=1.5, size=0.8, colour="#ff8c00")],
               rot=(-90, 0, 0))


def follow_marker(target, bars, colour="#ff3030"):
    """Floats over the current gangster; doubles as its mini-map dot and the goal to chase,
    whose health is that of its bars."""
    return obj("Marker", comps=[comp("FollowGangsterCar", target=target, offset=[0, 7.5, 0]),
                                mesh("sphere", (1.2, 1.2, 1.2), colour), comp("NavTarget", priority=1, bars=bars)],
               children=[obj("MapDot", pos=(0, 20, 0), comps=[mesh("cylinder", (10, 0.1, 10), colour)])])


def gangster(name, id, path, pos, rot, health=0.3, fire=True, next=None, active=True, speed=45, colour="#6b1d1d",
             bike=False, model="car_gang"):
    """An AI gangster vehicle on a loop. Child 0 is its ramming volume, child 1 the lights that
    blink while it breaks down, the last child its headlights (off once it is stopped)."""
    size = (0.9, 1.4, 2.2) if bike else (2.1, 1.5, 4.6)
    drawn = (0.7, 1.7, 2.16) if bike else (2.05, 1.25, 4.8)
    w, h, l = size
    parts = [
        obj("RamVolume", id=f"{id}Ram", comps=[
            box_collider((w + 1.6, 2.2, l + 2.0), center=(0, 1.1, 0), trigger=True),
            comp("catch_gangster", Greenbar=f"{id}Health", Smoke=f"{id}Smoke", Explosion=f"{id}Boom",
                 fireHandle=id if fire else None, PlayerDot=f"{id}Marker", NextGangster=next,
                 isBike=True if bike else None)]),
        obj("HazardLights", pos=(0, CLEARANCE + 0.55, -drawn[2] / 2 - 0.03), comps=[
            mesh("box", (drawn[0] * 0.9, 0.12, 0.06), "#ff9900")]),
        wheels(l, w, drawn=not bike),
        body("motorbike" if bike else model, drawn, colour),
        bar("HealthFrame", f"{id}Health", 1.0 if bike else health, "#2ecc71", h + 2.4),
        bar("FireFrame", f"{id}Fire", 1.0, "#ff8c00", h + 2.0) if fire else None,
        smoke(f"{id}Smoke"),
        explosion(f"{id}Boom"),
        dict(follow_marker(id, [f"{id}Health"] + ([f"{id}Fire"] if fire else [])), id=f"{id}Marker"),
        obj("Headlights", pos=(0, CLEARANCE + 0.5, drawn[2] / 2 + 0.05), comps=[
            mesh("box", (drawn[0] * 0.8, 0.1, 0.04), "#fff6c0")]),
    ]
    comps = [
        comp("VehicleController", aiEnabled=True, aiPath=path, aiSpeedKmh=speed, maxSpeedKmh=90, steerDegPerSec=100),
        comp("Rigidbody", isKinematic=False, useGravity=False),
        box_collider((w, h + 0.4, l), center=(0, (h + 0.4) / 2, 0)),
    ]
    if fire:
        comps.append(comp("fireHandler", Greenbar=f"{id}Fire", Explosion=f"{id}Boom"))
    # The minigun takes every "Enemy" on its aim line for something it can shoot down, so only
    # a gangster with a fire bar carries the tag.
    return obj(name, parts, id=id, tag="Enemy" if fire else None, layer=ENEMY_LAYER, active=active, pos=pos, rot=(0, rot, 0),
               comps=comps)


def path(name, points, id=None, y=0):
    return obj(name, [obj(f"P{k}", pos=(x, y, z)) for k, (x, z) in enumerate(points)], id=id)


def sign(name, pos, label, colour="#ffffff", size=(4, 1.2, 0.2), rot=0):
    return obj(name, pos=pos, rot=(0, rot, 0), comps=[mesh("box", size, colour, label)])


def fader(id):
    """A level's own fade panel (a prop's fade-in)."""
    return panel("Fade", id=id, active=False, stretch=True, size=(0, 0), colour="#000000d0", raycast=False)


def speech(id, line, clip):
    """A spoken line: its words on a card at the top while the voice (`clip`) speaks them."""
    return panel("Speech", text("Line", line, size=(760, 90), font=28, colour="#202020"), id=id, active=False,
                 pos=(0, -80), size=(800, 110), anchor=(0.5, 1), colour="#fffbe6", raycast=False,
                 comps=[audio(clip, play_on_awake=True)])

