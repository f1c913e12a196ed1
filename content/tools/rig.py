"""The gameplay scene's shared actors: the walking players, the three vehicles, the cameras."""
from lib import anim, audio, box_collider, camera, comp, key, mesh, obj

PLAYER_LAYER = 0
ENEMY_LAYER = 13  # what the minigun's auto-aim searches


def wheels(length, width, radius=0.45):
    """Child 0 of a car: four wheels that spin while it drives."""
    spots = [(-width / 2, radius, length / 2 - 0.9), (width / 2, radius, length / 2 - 0.9),
             (-width / 2, radius, -length / 2 + 0.9), (width / 2, radius, -length / 2 + 0.9)]
    return obj("Wheels", [obj(f"Wheel{k}", pos=p, rot=(0, 0, 90), comps=[
        mesh("cylinder", (radius * 2, 0.35, radius * 2), "#111111"),
        comp("Spin", axis=[0, 1, 0], degreesPerSecond=540)]) for k, p in enumerate(spots)])


def car_body(length, width, height, colour, label, cabin_colour="#9fc5e8"):
    return [obj("Body", pos=(0, 0.45 + height / 2, 0), comps=[mesh("box", (width, height, length), colour, label)]),
            obj("Cabin", pos=(0, 0.45 + height + 0.35, -0.3), comps=[mesh("box", (width - 0.2, 0.7, length / 2),
                                                                           cabin_colour)])]


def vehicle(name, id, entry_id, colour, label, parked_at, size=(2.1, 0.9, 4.6), max_kmh=130, extra=(),
            entry_side=2.3, extra_comps=(), entry_shows=None):
    """A player vehicle: tagged Player, solid, driven by its controller. Child 0 holds the wheels;
    the entry volume sits on the kerb side. It stands parked at its home until a level places it."""
    (px, pz), prot = parked_at
    width, height, length = size
    return obj(name, wheels(length, width), car_body(length, width, height, colour, label), list(extra),
               obj("EntryVolume", id=entry_id, active=False, pos=(entry_side, 0, 0.5), comps=[
                   box_collider((2.2, 2.4, 3.0), center=(0, 1.2, 0), trigger=True),
                   comp("PlayerEntering_Car", enableCarControls=True, **(entry_shows or {})), comp("NavTarget")],
                   children=[obj("Glow", comps=[mesh("cylinder", (2.2, 0.1, 2.2), "#ffd21e80")])]),
               id=id, tag="Player", pos=(px, 0, pz), rot=(0, prot, 0), comps=[
                   comp("VehicleController", maxSpeedKmh=max_kmh, acceleration=7.0, steerDegPerSec=80),
                   # Not kinematic while it drives: the game makes it kinematic to freeze it.
                   comp("Rigidbody", isKinematic=False, useGravity=False),
                   box_collider((width + 0.1, 1.7, length), center=(0, 0.85, 0)),
               ] + list(extra_comps))


def siren_lights(prefix):
    return obj("LightBar", pos=(0, 2.25, -0.3), comps=[mesh("box", (1.4, 0.15, 0.4), "#333333")], children=[
        obj("SirenRed", id=f"{prefix}SirenRed", active=False, pos=(-0.4, 0.15, 0),
            comps=[mesh("sphere", (0.35, 0.35, 0.35), "#ff2020"), comp("Light", lightType="point", colour="#ff2020",
                                                                       intensity=3, range=12)]),
        obj("SirenBlue", id=f"{prefix}SirenBlue", active=False, pos=(0.4, 0.15, 0),
            comps=[mesh("sphere", (0.35, 0.35, 0.35), "#2040ff"), comp("Light", lightType="point", colour="#2040ff",
                                                                       intensity=3, range=12)]),
    ])


def garage_stats():
    """The police car drives like the vehicle chosen in the garage: speed and handling (out of 10)
    give its top speed, pull and steering; the first vehicle's are the car's own."""
    from menu import VEHICLES
    return comp("GarageVehicle", maxSpeedKmh=[70 + 10 * speed for _, (speed, _, _), _ in VEHICLES],
                acceleration=[4 + 0.5 * speed for _, (speed, _, _), _ in VEHICLES],
                steerDegPerSec=[50 + 5 * handling for _, (_, handling, _), _ in VEHICLES])


def police_car():
    return vehicle("PoliceCar", "policeCar", "policeCarEntry", "#f4f4f4", "POLICE", ((-40, -40), 90),
                   extra=[siren_lights("police")], extra_comps=[audio(), garage_stats()])  # the radio


def turret(name, id, x, gun_one):
    """A minigun turret: child 0 is the far end of its aim line."""
    return obj(name, id=id, pos=(x, 2.2, 0.6), comps=[
        comp("MiniGunScript", miniGun_FrontSideRotator=f"{id}Barrels", emptyShellSpawn_location=f"{id}Shells",
             emptyShellSpawn_locationForGun2=f"{id}Shells", emptyshells="shell", bulletTracer=f"{id}Tracer",
             fireParticle="hitSpark", barrelRotationSpeed=720, startPosition=f"{id}Muzzle",
             greenCrossHair="crossGreen", redCrossHair="crossRed", gunOne=gun_one, radius=70.0,
             layerMask=1 << ENEMY_LAYER, robotObject=id, yOffsetForRaycast=1, searchLayer=-1),
        audio("minigun_loop", loop=True),
        mesh("box", (0.5, 0.4, 0.8), "#3c3c3c"),
    ], children=[
        obj("AimEnd", pos=(0, -0.6, 60)),
        obj("Barrels", id=f"{id}Barrels", pos=(0, 0, 0.8), comps=[mesh("cylinder", (0.25, 1.2, 0.25), "#222222")],
            children=[obj("MuzzleFlash", pos=(0, 0, 0.8), comps=[mesh("sphere", (0.4, 0.4, 0.4), "#ffcc33",
                                                                       enabled=False)])]),
        obj("Muzzle", id=f"{id}Muzzle", pos=(0, 0, 1.7)),
        obj("Shells", id=f"{id}Shells", pos=(0.4, 0, 0), rot=(0, 90, 0)),
        obj("Tracer", id=f"{id}Tracer", pos=(0, 0, 1.8), comps=[
            comp("ParticleSystem", emitting=False, rate=30, speed=120, range=60, size=0.08, colour="#ffe066")]),
    ])


def minigun_car():
    rig = obj("WeaponRig", id="weaponRig", pos=(0, 2.2, 0),
              comps=[comp("WeaponSetupScript", miniGuns=["turretLeft", "turretRight"])])
    return vehicle("MinigunCar", "minigunCar", "minigunCarEntry", "#1c1c1c", "POLICE", ((-40, -34), 90),
                   extra=[siren_lights("minigun"), turret("TurretLeft", "turretLeft", -0.6, True),
                          turret("TurretRight", "turretRight", 0.6, False), rig],
                   entry_shows={"FireButton": "minigunControls"})


def fire_truck():
    return vehicle("FireTruck", "fireTruck", "fireTruckEntry", "#c0392b", "FIRE", ((78, -61), 90),
                   size=(2.6, 1.6, 8.0), max_kmh=100, entry_side=2.6, entry_shows={"Protocol": "protocolZone"},
                   extra=[obj("Ladder", pos=(0, 2.9, -0.5), comps=[mesh("box", (0.8, 0.2, 6), "#bdc3c7")])])


def person(name, id, colour, active=True, pos=None, rot=None, extra=(), tag=None, cap="#1b3f8b", comps=()):
    return obj(name, id=id, active=active, pos=pos, rot=rot, tag=tag, comps=[
        mesh("capsule", (0.7, 1.8, 0.7), colour)] + list(comps), children=[
        obj("Cap", pos=(0, 1.85, 0.05), comps=[mesh("cylinder", (0.6, 0.15, 0.7), cap)]), list(extra)])


def walking_player():
    """The walking player. Children 0 to 8 are its parts (child 8, the apron, shows in level 6);
    then the two outfits and the breakfast plate it carries."""
    parts = [
        obj("Head", pos=(0, 1.6, 0), comps=[mesh("sphere", (0.45, 0.45, 0.45), "#f0c8a0")]),
        obj("Cap", pos=(0, 1.88, 0.05), comps=[mesh("cylinder", (0.55, 0.12, 0.65), "#1b3f8b")]),
        obj("Torso", pos=(0, 1.15, 0), comps=[mesh("box", (0.6, 0.6, 0.35), "#2c4f91")]),
        obj("Legs", pos=(0, 0.45, 0), comps=[mesh("box", (0.5, 0.85, 0.3), "#1f2a44", material="player_pants")]),
        obj("ArmL", pos=(-0.4, 1.1, 0), comps=[mesh("capsule", (0.18, 0.6, 0.18), "#2c4f91")]),
        obj("ArmR", pos=(0.4, 1.1, 0), comps=[mesh("capsule", (0.18, 0.6, 0.18), "#2c4f91")]),
        obj("Badge", pos=(-0.15, 1.3, 0.19), comps=[mesh("box", (0.1, 0.1, 0.02), "#ffd21e")]),
        obj("Shadow", pos=(0, 0.01, 0), comps=[mesh("cylinder", (0.8, 0.01, 0.8), "#00000060")]),
        obj("Apron", active=False, pos=(0, 0.95, 0.19), comps=[mesh("box", (0.5, 0.8, 0.02), "#ffffff")]),
    ]
    outfits = [
        obj("CivilClothes", id="civilClothes", pos=(0, 1.15, 0), comps=[mesh("box", (0.62, 0.62, 0.37), "#2c4f91")]),
        obj("FireFighterClothes", id="fireFighterClothes", active=False, pos=(0, 1.15, 0),
            comps=[mesh("box", (0.66, 0.7, 0.4), "#d4a017", "FIRE")]),
        obj("BreakfastPlate", id="breakfast", active=False, pos=(0, 1.05, 0.45),
            comps=[mesh("cylinder", (0.45, 0.05, 0.45), "#ffffff", "BREAKFAST")]),
    ]
    # It starts where level 13 plays (the level leaves him where the scene puts him).
    return obj("Player", parts, outfits, id="player", tag="Player", pos=(-70, 0, -64), rot=(0, 180, 0), comps=[
        comp("ThirdPersonController", joystick="joystick", cameraObject="playerCam", speed=4.5),
        comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]),
    ])


def cameras():
    return [
        obj("PlayerCamera", id="playerCam", pos=(-70, 3, -58), comps=[
            camera(depth=2), comp("FollowCamera", target="player", distance=5.5, height=3.0, smoothing=0.35)]),
        obj("VehicleCamera", id="vehicleCam", active=False, comps=[
            camera(depth=2), comp("FollowCamera", target="policeCar", distance=7.5, height=3.5, smoothing=0.25)]),
        # Shows the city while the briefing is up.
        obj("BriefingCamera", id="tempCamera", pos=(0, 120, -190), rot=(35, 0, 0), comps=[camera(depth=4)]),
        # The whole city, north up, in the top left corner (the shell draws it over the world).
        obj("MiniMapCamera", id="miniMap", active=False, pos=(0, 150, -14), rot=(90, 0, 0), comps=[
            camera(depth=-1, orthographic=True, orthographicSize=140.0, viewportOrigin=[0.015, 0.66],
                   viewportSize=[0.2, 0.31])]),
    ]


def second_player(spot):
    """The second model whose place the walking player takes (a swap under a fade)."""
    (x, z), yaw = spot
    return [person("Player2", "player2", "#2c4f91", active=False, pos=(x, 0, z), rot=(0, yaw, 0), tag="Player", comps=[
                comp("ThirdPersonController", joystick="joystick", cameraObject="player2Cam", speed=4.5),
                comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0])]),
            obj("Player2Camera", id="player2Cam", active=False, comps=[
                camera(depth=2), comp("FollowCamera", target="player2", distance=5.5, height=3.0, smoothing=0.35)])]


def templates():
    return [
        obj("Shell", id="shell", comps=[mesh("cylinder", (0.05, 0.12, 0.05), "#c8a040"),
                                        comp("Rigidbody", mass=0.05), comp("ShellRemover_Handler")]),
        obj("HitSpark", id="hitSpark", comps=[mesh("sphere", (0.5, 0.5, 0.5), "#ffb000"),
                                             anim("spark", [key(0, scale=(1, 1, 1)), key(0.3, scale=(0.1, 0.1, 0.1))])]),
    ]
