"""The gameplay scene's shared actors: the walking players, the three vehicles, the cameras."""
from common import SWATCHES, VEHICLES
from lib import anim, audio, box_collider, camera, comp, key, mesh, obj

PLAYER_LAYER = 0
ENEMY_LAYER = 13  # what the minigun's auto-aim searches


CLEARANCE = 0.3  # from the ground to the bottom of a car's body


def wheels(length, width, radius=0.38, axle=0.9, drawn=True, spin=True):
    """Child 0 of a car: four wheels that spin while it drives; the front two steer."""
    spots = [(-width / 2, radius, length / 2 - axle), (width / 2, radius, length / 2 - axle),
             (-width / 2, radius, -length / 2 + axle), (width / 2, radius, -length / 2 + axle)]
    return obj("Wheels", [obj(f"Wheel{k}", pos=p, rot=(0, 0, 90), comps=[
        mesh("cylinder", (radius * 2, 0.3, radius * 2), "#111111", model="wheel_front" if k < 2 else "wheel",
             enabled=drawn),
        comp("Spin", axis=[0, 1, 0], degreesPerSecond=540, enabled=spin)]) for k, p in enumerate(spots)])


def body(model, size, colour, id=None, collider=None):
    """A vehicle's drawn body: the named model of the kit, standing on its wheels."""
    w, h, l = size
    return obj("Body", id=id, pos=(0, CLEARANCE + h / 2, 0), comps=[mesh("box", size, colour, model=model), collider])


def vehicle(name, id, entry_id, colour, model, parked_at, size=(2.0, 1.32, 4.7), max_kmh=130, extra=(),
            entry_side=2.3, extra_comps=(), entry_shows=None, radius=0.38, body_id=None, entry_activates=None):
    """A player vehicle: tagged Player, solid, driven by its controller. Child 0 holds the wheels;
    the entry volume sits on the kerb side. It stands parked at its home until a level places it.
    The level that uses it switches its entry volume on, which switches on `entry_activates`."""
    (px, pz), prot = parked_at
    width, height, length = size
    return obj(name, wheels(length, width, radius), body(model, size, colour, id=body_id), list(extra),
               obj("EntryVolume", id=entry_id, active=False, pos=(entry_side, 0, 0.5), comps=[
                   box_collider((2.2, 2.4, 3.0), center=(0, 1.2, 0), trigger=True),
                   comp("PlayerEntering_Car", enableCarControls=True, **(entry_shows or {})), comp("NavTarget"),
                   comp("ActiveOthers", Activeit=entry_activates) if entry_activates else None],
                   children=[obj("Glow", comps=[mesh("cylinder", (2.2, 0.1, 2.2), "#ffd21e80")])]),
               id=id, tag="Player", pos=(px, 0, pz), rot=(0, prot, 0), comps=[
                   comp("VehicleController", maxSpeedKmh=max_kmh, acceleration=7.0, steerDegPerSec=80),
                   # Not kinematic while it drives: the game makes it kinematic to freeze it.
                   comp("Rigidbody", isKinematic=False, useGravity=False),
                   box_collider((width + 0.1, 1.7, length), center=(0, 0.85, 0)),
               ] + list(extra_comps))


def siren_lights(prefix=None, roof=CLEARANCE + 1.32, z=-0.3, on=False):
    """The light bar on the roof; its red and blue covers flash in turn while the siren is on
    (the game switches them; `on` starts them switched on, for cars the game does not drive)."""
    def cover(name, x, model, colour):
        return obj(name, id=f"{prefix}{name}" if prefix else None, active=on, pos=(x, 0.2, 0), comps=[
            mesh("sphere", (0.6, 0.16, 0.32), colour, model=model),
            comp("Light", lightType="point", colour=colour, intensity=3, range=12) if prefix else None])
    return obj("LightBar", pos=(0, roof + 0.02, z), comps=[mesh("box", (1.4, 0.26, 0.36), "#333333", model="lightbar")],
               children=[cover("SirenRed", -0.38, "beacon_a", "#ff2020"), cover("SirenBlue", 0.38, "beacon_b", "#2040ff")])


def handling(stats):
    """The garage's speed and handling (out of 10) as top speed, pick-up and steering; the
    patrol sedan's 6 and 6 are the police car's own tuning."""
    speed, grip, _armour = stats
    return 130.0 + 10 * (speed - 6), 7.0 + 0.5 * (speed - 6), 80.0 + 6 * (grip - 6)


def chosen_vehicle():
    """Makes the police car the one chosen in the garage, in its paint and with its stats."""
    tuning = [handling(v[1]) for v in VEHICLES]
    return comp("ChosenVehicle", body="policeCarBody", lightBar="policeLightBar", clearance=CLEARANCE,
                models=[v[3] for v in VEHICLES], sizes=[list(v[4]) for v in VEHICLES],
                colours=[v[2] for v in VEHICLES], paints=SWATCHES, maxSpeeds=[t[0] for t in tuning],
                accelerations=[t[1] for t in tuning], steerRates=[t[2] for t in tuning])


def police_car():
    return vehicle("PoliceCar", "policeCar", "policeCarEntry", "#f4f4f4", "car_police", ((-40, -40), 90),
                   body_id="policeCarBody", extra=[dict(siren_lights("police"), id="policeLightBar")],
                   extra_comps=[audio(), chosen_vehicle()])  # the radio


def turret(name, id, x, gun_one):
    """A minigun turret: child 0 is the far end of its aim line."""
    return obj(name, id=id, pos=(x, 2.2, 0.6), comps=[
        comp("MiniGunScript", miniGun_FrontSideRotator=f"{id}Barrels", emptyShellSpawn_location=f"{id}Shells",
             emptyShellSpawn_locationForGun2=f"{id}Shells", emptyshells="shell", bulletTracer=f"{id}Tracer",
             fireParticle="hitSpark", barrelRotationSpeed=720, startPosition=f"{id}Muzzle",
             greenCrossHair="crossGreen", redCrossHair="crossRed", gunOne=gun_one, radius=70.0,
             layerMask=1 << ENEMY_LAYER, robotObject=id, yOffsetForRaycast=1, searchLayer=-1),
        audio("minigun_loop", loop=True),
        mesh("box", (0.5, 0.45, 0.8), "#3c3c3c", model="minigun"),
    ], children=[
        obj("AimEnd", pos=(0, -0.6, 60)),
        obj("Barrels", id=f"{id}Barrels", pos=(0, 0, 0.9), comps=[mesh("cylinder", (0.3, 0.3, 1.3), "#222222",
                                                                       model="gun_barrels")],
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
    # The turrets fire by themselves at any enemy on their lines, so a parked car carries none:
    # they come with the car when a level brings it into play.
    turrets = obj("Turrets", id="minigunTurrets", active=False, children=[
        turret("TurretLeft", "turretLeft", -0.6, True), turret("TurretRight", "turretRight", 0.6, False)])
    return vehicle("MinigunCar", "minigunCar", "minigunCarEntry", "#2b2f33", "car_minigun", ((-40, -34), 90),
                   size=(2.1, 1.62, 4.7), extra=[siren_lights("minigun", roof=CLEARANCE + 1.62, z=-1.3), turrets, rig],
                   entry_shows={"FireButton": "minigunControls"}, entry_activates="minigunTurrets")


def fire_truck():
    roof = CLEARANCE + 2.3
    return vehicle("FireTruck", "fireTruck", "fireTruckEntry", "#c0392b", "fire_truck", ((78, -61), 90),
                   size=(2.55, 2.3, 8.1), max_kmh=100, entry_side=2.6, entry_shows={"Protocol": "protocolZone"},
                   radius=0.5, extra=[
                       obj("Ladder", pos=(0, roof + 0.12, 0.6), comps=[mesh("box", (0.9, 0.3, 6.2), "#bdc3c7",
                                                                             model="ladder")]),
                       obj("HoseReel", pos=(0, roof + 0.45, -3.3), comps=[mesh("cylinder", (0.7, 0.9, 0.9), "#8a1010",
                                                                                model="hose_reel")])])


def figure(colour, kind="person", height=1.8):
    """A person of the kit (person, officer, firefighter, mum, thief), standing on the object's
    origin; the browser swings its limbs as it moves. The shirt takes the colour."""
    return mesh("capsule", (0.7, height, 0.7), colour, model=f"figure_{kind}")


def person(name, id, colour, active=True, pos=None, rot=None, extra=(), tag=None, kind="person", height=1.8,
           comps=()):
    return obj(name, list(extra), id=id, active=active, pos=pos, rot=rot, tag=tag,
               comps=[figure(colour, kind, height)] + list(comps))


def walking_player():
    """The walking player. Children 0 to 8 are its parts (child 8, the apron, shows in level 6);
    then the two outfits and the breakfast plate it carries."""
    # The figure is drawn by the outfit worn; the named parts stay as the places things hang on.
    parts = [
        obj("Head", pos=(0, 1.6, 0)),
        obj("Cap", pos=(0, 1.88, 0.05)),
        obj("Torso", pos=(0, 1.15, 0)),
        obj("Legs", pos=(0, 0.45, 0), comps=[mesh("box", (0.5, 0.85, 0.3), "#1f2a44", material="player_pants",
                                                 enabled=False)]),
        obj("ArmL", pos=(-0.4, 1.1, 0)),
        obj("ArmR", pos=(0.4, 1.1, 0)),
        obj("Badge", pos=(-0.15, 1.3, 0.19)),
        obj("Shadow", pos=(0, 0.01, 0), comps=[mesh("cylinder", (0.8, 0.01, 0.8), "#00000060")]),
        obj("Apron", active=False, pos=(0, 0.95, 0.14), comps=[mesh("box", (0.46, 0.7, 0.02), "#ffffff")]),
    ]
    outfits = [
        obj("CivilClothes", id="civilClothes", comps=[figure("#2c4f91", "officer")]),
        obj("FireFighterClothes", id="fireFighterClothes", active=False, comps=[figure("#c89a18", "firefighter")]),
        obj("BreakfastPlate", id="breakfast", active=False, pos=(0, 1.05, 0.45),
            comps=[mesh("cylinder", (0.45, 0.1, 0.45), "#ffffff", model="plate")]),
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
    return [person("Player2", "player2", "#6b7b8c", active=False, pos=(x, 0, z), rot=(0, yaw, 0), tag="Player", comps=[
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
