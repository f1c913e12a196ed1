"""Each level's root, under Levels (child N is level N; child 0 is not a level); level_list.py
names them in order.

A level root's children: 0 the vehicle spawn mark, 1 the walking-player spawn mark, 2 the
level's content, 3 what the briefing's OK switches on (used by levels 1, 2, 10), 4 what the
objective's OK switches on (level 6), 5 the level's own interface layer, then any more, and
last the level-complete trigger (a final volume where the level has one).

content/LEVELS.md tells, level by level, which volume makes which report.
"""
import minigames
from cutscenes import look
from lib import (anim, audio, block, box_collider, call, comp, ctl, hold_button, image, key, mark, mesh, obj, panel,
                 rect, set_field, show, text, volume)
from props import (action_button, action_zone, bar, fader, follow_marker, gangster, level_ui, path, sign, smoke,
                   speech, task)
from rig import CLEARANCE, body, person, siren_lights, wheels

HOME = (-78, -78)
# Where the walker is put inside the bank (the second model stands there).
BANK_INSIDE = ((16, -24), 90)
FIRE_STATION = (78, -78)
MARKET = (26, -78)
PRECINCT = (-26, -26)
BANK = (26, -26)
PRISON = (26, 26)



def ring(x0, z0, x1, z1, lane=3):
    """Corners of a loop round the roads x0..x1, z0..z1, driven anticlockwise (seen from above)
    on the right-hand lane: south-west, south-east, north-east, north-west."""
    return [(x0 - lane, z0 - lane), (x1 + lane, z0 - lane), (x1 + lane, z1 + lane), (x0 - lane, z1 + lane)]


def loop_from(points, start):
    """Where a car starts on a loop (corner `start`), its heading, and its waypoints from the
    next corner round to the start again."""
    import math
    x, z = points[start]
    nx, nz = points[(start + 1) % len(points)]
    heading = round(math.degrees(math.atan2(nx - x, nz - z)))
    return (x, 0, z), heading, points[start + 1:] + points[:start + 1]


INNER_LOOP = ring(-52, -52, 52, 52)
OUTER_LOOP = ring(-104, -104, 104, 104)
WEST_LOOP = ring(-52, -52, 0, 52)
EAST_LOOP = ring(0, -52, 52, 52)


def level_root(n, vehicle_at, player_at, content=(), briefing=(), objective=(), ui=(), more=(), complete=None,
               follow_ups=()):
    (vx, vz), vrot = vehicle_at
    (px, pz), prot = player_at
    return obj(f"Level{n}", id=f"level{n}", active=False, comps=[
        comp("SecondaryObjective_Assign", objectives=list(follow_ups), indexNum=0)], children=[
        mark("VehicleSpawn", (vx, 0, vz), (0, vrot, 0)),
        mark("PlayerSpawn", (px, 0, pz), (0, prot, 0)),
        obj("Content", list(content)),
        obj("BriefingStage", list(briefing), active=False),
        obj("ObjectiveStage", list(objective), active=False),
        level_ui(n, list(ui)),
        list(more),
        complete or obj("LevelCompleteTrigger", active=False),
    ])


def park(car):
    """Bindings that leave the car standing where it is: no more driving input, no speed."""
    return [set_field(car, "VehicleController", "acceptDrivingInput", False),
            set_field(car, "VehicleController", "currentSpeedKmh", 0.0)]


def gang_on_loop(name, id, loop, start, **kw):
    """A gangster vehicle starting at corner `start` of a loop, with its own path object."""
    pos, heading, points = loop_from(loop, start)
    return [path(f"{name}Route", points, id=f"{id}Route"), gangster(name, id, f"{id}Route", pos, heading, **kw)]


def traffic_on():
    """Switches the city traffic on when the level starts (the game does it for level 1)."""
    return obj("TrafficOn", comps=[comp("ActiveOthers", Activeit="traffic")])


def map_on():
    """Shows the mini-map in a level that starts in the car (taking a car shows it elsewhere)."""
    return obj("MapOn", comps=[comp("ActiveOthers", Activeit="miniMap")])


# ---- Level 1: first shift -------------------------------------------------------------------

def level1():
    return level_root(
        1, ((-60, -55), 90), ((-86, -62), 90),
        content=[sign("CarParkSign", (-60, 0.1, -60), "CAR PARK", "#2f6fd0", size=(6, 0.2, 3))],
        # The briefing's OK switches on the walk to the car park.
        briefing=[task("CarPark", (-66, 0, -61), (5, 3, 5), next="l1Park")],
        ui=[action_button("Radio", "ANSWER RADIO", [call("l1Radio", "pickup_wireless", component="LevelTaskHandler"),
                                                   show("l1RadioButton", False), show("l1RadioZone", False)],
                          id="l1RadioButton")],
        more=[
            # Ends the level from the car; its ending shot shows the precinct.
            obj("EndingShot", id="l1Ending", active=False, children=[
                obj("Camera", pos=(-6, 10, -60), rot=(20, -40, 0), comps=[comp("Camera", depth=3)])]),
            # The radio pickup: offered once the car is yours (its button sits in the level's layer).
            action_zone("RadioZone", (-40, 0, -55), "l1RadioButton", size=(6, 3, 8), id="l1RadioZone"),
            obj("RadioCall", id="l1Radio", comps=[comp("LevelTaskHandler")]),
        ],
        complete=task("PrecinctParking", (-18, 0, -40), (7, 3, 9), id="l1Park", final=True, active=False))


# ---- Level 2: fire at the market --------------------------------------------------------------

TRUCK_ROUTE = [(88, -55), (98, -55), (101, -62), (101, -98), (96, -101), (40, -101), (30, -98), (26, -93)]


def level2():
    fire_at = (26, 1.4, -78)
    return level_root(
        2, ((88, -55), 90), ((60, -57.5), 90),
        content=[
            # The fire on the market: the hose aims at its collider; flames flicker over it.
            obj("MarketFire", id="fire2", tag="Fire", pos=fire_at, comps=[
                box_collider((8, 3, 3)), mesh("box", (8, 0.4, 3), "#4a2a10")], children=[
                obj("Flames", pos=(0, 0, 0), rot=(-90, 0, 0), comps=[
                    comp("ParticleSystem", rate=30, speed=3, range=4, spread=3.5, size=0.9, colour="#ff6a00")]),
                obj("Glow", pos=(0, 1.5, 0), comps=[mesh("sphere", (5, 3, 2), "#ff450080"),
                                                    anim("flicker", [key(0, scale=(1, 1, 1)), key(0.2, scale=(1.1, 1.3, 1)),
                                                                     key(0.4, scale=(1, 1, 1))], loop=True)])]),
            # Waits at the station until the truck is taken; then the moving zone replaces it.
            obj("EscortStart", id="l2TempZone", pos=(TRUCK_ROUTE[0][0], 0, TRUCK_ROUTE[0][1]),
                comps=[mesh("cylinder", (14, 0.1, 14), "#3fa7ff50")]),
            path("TruckRoute", TRUCK_ROUTE, id="l2Route"),
            path("EscortRoute", [(x, z) for x, z in TRUCK_ROUTE[1:]] + [(22, -86)], id="l2EscortRoute"),
        ],
        briefing=[
            # At the station door: change into the fire-fighter's gear.
            action_zone("Locker", (76, 0, -57.5), "l2GearButton", size=(4, 3, 4), id="l2Locker"),
        ],
        ui=[
            action_button("GearUp", "PUT ON GEAR", [ctl("fireFighterClothesHandler"), show("l2GearButton", False),
                                                    show("l2Locker", False), show("l2Geared")], id="l2GearButton"),
            hose_controls(),
        ],
        more=[
            # Reports the change of clothes (the walker stands in it when it appears).
            task("Geared", (76, 0, -57.5), (4, 3, 4), id="l2Geared", active=False, beacon_on=False),
            protocol_zone(),
            # A patrol car with its lights flashing leads the truck.
            obj("Escort", id="l2Escort", active=False, pos=(TRUCK_ROUTE[1][0], 0, TRUCK_ROUTE[1][1]), rot=(0, 90, 0),
                comps=[comp("PathMover", path="l2EscortRoute", speed=7.5, loop=False)],
                children=[wheels(4.7, 2.0), body("car_police", (2.0, 1.32, 4.7), "#f4f4f4"), siren_lights(on=True)]),
            # Parking at the fire ends the drive and brings out the hose.
            task("FireParking", (26, 0, -94), (9, 3, 12), id="l2FireParking", next="l2HoseStage", active=False),
            hose_stage(fire_at),
            obj("TooLate", id="l2TooLate", active=False, pos=(26, 0, -76), comps=[
                mesh("box", (14, 6, 6), "#ff450090", "TOO LATE")]),
        ])


def protocol_zone():
    """Moves ahead of the truck to the market; leaving it starts the 15 s countdown."""
    return obj("ProtocolZone", id="protocolZone", active=False, pos=(TRUCK_ROUTE[0][0], 0, TRUCK_ROUTE[0][1]),
               rot=(0, 90, 0), comps=[
        box_collider((14, 5, 16), center=(0, 2.5, 0), trigger=True),
        comp("PathMover", path="l2Route", speed=7.0, loop=False),
        comp("Protocol_Detection_Script", TimerText="protocolText", mm_ss=True, TimerVal=15.0,
             levelFailCutSceneObjects=["l2TooLate"], OtherVehicles=["l2Escort"], tempProtocol="l2TempZone"),
        mesh("box", (14, 0.15, 16), "#3fa7ff50", "STAY IN THE ZONE"), comp("NavTarget", priority=1),
    ], children=[obj("ShowEscort", comps=[comp("ActiveOthers", Activeit="l2Escort")]),
                 obj("ShowParking", comps=[comp("ActiveOthers", Activeit="l2FireParking")])])


def hose_stage(fire_at):
    """After parking at the fire: the fire-fighter with the hose, the spray button and the meter."""
    # Beside the truck's parking, so the truck never stands between the hose and the fire.
    holder_at = (16, 0, -80)
    return obj("HoseStage", id="l2HoseStage", active=False, children=[
        person("HoseHolder", "hoseHolder", "#c89a18", pos=holder_at, rot=(0, 0, 0), kind="firefighter", comps=[
            # Its rest pose points the hose at the ground; spraying turns it to the fire.
            anim("hose_rest", [key(0, rot=(50, 180, 0))])], extra=[
            obj("Nozzle", id="hoseNozzle", pos=(0.3, 1.2, 0.5), comps=[
                comp("FireHoseRaycast_Detector", rayDistance=30.0),
                comp("HoseAim", hoseInHand_Person="hoseHolder", fire="fire2"),
                mesh("cylinder", (0.15, 0.5, 0.15), "#444444")]),
            obj("SprayWater", id="sprayWater", active=False, pos=(0.3, 1.2, 1.0), comps=[
                comp("ParticleSystem", rate=60, speed=14, range=12, spread=0.3, size=0.25, colour="#9fd3ff"),
                audio("hose_spray", loop=True, play_on_awake=True)]),
        ]),
        obj("HoseCamera", pos=(holder_at[0] - 5, 4, holder_at[2] - 6),
            rot=look((holder_at[0] - 5, 4, holder_at[2] - 6), fire_at), comps=[comp("Camera", depth=3)]),
        obj("ShowMeter", comps=[comp("ActiveOthers", Activeit="fireMeter")]),
        obj("ShowSpray", comps=[comp("ActiveOthers", Activeit="l2SprayButton")]),
    ])


def hose_controls():
    down = [set_field("hoseNozzle", "HoseAim", "sprayingWater", True),
            call("hoseHolder", "Behaviour.enabled", False, component="Animation"), show("sprayWater")]
    up = [set_field("hoseNozzle", "HoseAim", "sprayingWater", False),
          call("hoseHolder", "Behaviour.enabled", True, component="Animation"), show("sprayWater", False)]
    return hold_button("Spray", "HOLD TO SPRAY", down, up, pos=(-160, 180), size=(220, 160), anchor=(1, 0),
                       colour="#2f6fd0", id="l2SprayButton", active=False)


# ---- Level 3: getaway car ---------------------------------------------------------------------

# North from the bank, round the west half of the inner ring and back up past the bank.
LEVEL3_LOOP = [(3, 55), (-55, 55), (-55, -55), (3, -55)]


def level3():
    return level_root(
        3, ((3, -40), 0), ((10, -30), 180),
        content=[
            # Walking to the car is the one report of this level.
            task("ToTheCar", (9, 0, -37), (4, 3, 3), next="l3Gangster"),
            path("GetawayRoute", LEVEL3_LOOP, id="l3Route"),
            traffic_on(),
        ],
        more=[getaway_car()])


def getaway_car():
    """The getaway car of level 3 drives its route by the path mover on its ramming volume;
    the vehicle above it only takes the speed-up of each hit."""
    health = 0.6
    return obj("GetawayCar", id="l3Gangster", active=False, comps=[comp("VehicleController")], children=[
        obj("RamVolume", id="l3Ram", pos=(3, 0, -28), comps=[
            box_collider((3.6, 2.2, 6.6), center=(0, 1.1, 0), trigger=True),
            comp("PathMover", path="l3Route", speed=9.0),
            comp("catch_gangster", Greenbar="l3Health", Smoke="l3Smoke", PlayerDot="l3Marker")], children=[
            wheels(4.3, 1.95, axle=0.8),
            body("car_getaway", (1.95, 1.25, 4.3), "#6b1d1d",
                 collider=box_collider((2.1, 1.5, 4.6), center=(0, 1.2 - CLEARANCE - 0.625, 0))),
            bar("HealthFrame", "l3Health", health, "#2ecc71", 3.6),
            smoke("l3Smoke"),
        ]),
        dict(follow_marker("l3Ram", ["l3Health"]), id="l3Marker"),
    ])


# ---- Level 4: the thief -----------------------------------------------------------------------

THIEF_ROUTE = [(-30, 0), (20, 0), (26, 4), (26, 14), (26, 24)]


def level4():
    return level_root(
        4, ((-40, -3), 90), ((-48, 0), 90),
        content=[
            # Running off after the opening reports the start of the chase.
            task("Chase", (-43, 0, 0), (2, 3, 12), beacon_on=False),
            path("ThiefRoute", THIEF_ROUTE, id="l4Route"),
            # Inside the old prison: the thief escapes here; a player inside gets the shoot button.
            volume("PrisonZone", (26, 0, 26), (10, 4, 10), comps=[
                comp("Prison_Caught_Detection", ShootButton="l4ShootButton"), comp("allowShooting")]),
            obj("WarningShot", id="l4Shot", comps=[audio("gunshot"), comp("Playsound")]),
        ],
        ui=[action_button("Shoot", "WARNING SHOT", [call("l4Shot", "Clicky", component="Playsound"),
                                                     call("thief", "pause", component="PathMover"),
                                                     show("l4ShootButton", False)], id="l4ShootButton")],
        # Touching him is the second report; he is then gone, so he cannot reach the prison.
        more=[person("Thief", "thief", "#111111", active=False, pos=(THIEF_ROUTE[0][0], 0, THIEF_ROUTE[0][1]),
                     rot=(0, 90, 0), tag="Thief", kind="thief", comps=[
                         box_collider((1.8, 2.5, 1.8), center=(0, 1.25, 0), trigger=True),
                         comp("PathMover", path="l4Route", speed=3.0, loop=False), comp("LevelTaskHandler"),
                         comp("NavTarget", priority=1)], extra=[
                         obj("Bag", pos=(0.4, 0.9, 0), comps=[mesh("box", (0.3, 0.4, 0.2), "#e67e22")]),
                         obj("MapDot", pos=(0, 20, 0), comps=[mesh("cylinder", (8, 0.1, 8), "#ff3030")])])])


# ---- Level 5: armed pursuit -------------------------------------------------------------------

def level5():
    return level_root(
        5, ((3, -40), 0), ((10, -30), 180),
        content=[
            task("ToTheCar", (9, 0, -37), (4, 3, 3)),
            gang_on_loop("GangCar", "l5Gang", INNER_LOOP, 0, health=0.6, speed=34, colour="#4a235a"),
        ])


# ---- Level 6: breakfast -----------------------------------------------------------------------

def level6():
    hx, hz = HOME
    return level_root(
        6, ((-64, -55), 90), ((hx - 2, hz + 8), 180),
        content=[
            obj("BreakfastOnStove", id="breakfastOnStove", pos=(hx - 8.5, 1.05, hz - 4),
                comps=[mesh("cylinder", (0.6, 0.12, 0.6), "#f5deb3", "BREAKFAST", model="plate")]),
            obj("ServedPlate", id="l6Served", active=False, pos=(hx + 4, 0.98, hz + 4),
                comps=[mesh("cylinder", (0.6, 0.12, 0.6), "#f5deb3", model="plate")]),
            obj("Milk", id="l6Milk", pos=(hx + 8.8, 2.25, hz - 6), comps=[mesh("box", (0.3, 0.5, 0.3), "#ffffff", "MILK", model="milk")]),
            obj("EmptyGlass", id="l6EmptyGlass", pos=(hx + 3, 0.95, hz + 5),
                comps=[mesh("cylinder", (0.2, 0.3, 0.2), "#d6eaf8")]),
            obj("FullGlass", id="l6FullGlass", active=False, pos=(hx + 3, 0.95, hz + 5),
                comps=[mesh("cylinder", (0.2, 0.3, 0.2), "#fdfefe")]),
            obj("Footprints", id="l6Steps", active=False, pos=(hx + 6, 0.02, hz - 2),
                comps=[mesh("box", (0.5, 0.02, 3), "#8e6e53")]),
            obj("FootprintsToMilk", id="l6StepsMilk", pos=(hx + 7, 0.02, hz), comps=[mesh("box", (0.5, 0.02, 3),
                                                                                       "#8e6e53")]),
            person("Mum", "l6Mum", "#c0392b", pos=(hx + 6, 0, hz + 2), rot=(0, 270, 0), kind="mum"),
            person("Kid", "l6Kid", "#27ae60", pos=(hx + 8, 0, hz - 5), rot=(0, 270, 0), height=1.25),
        ],
        objective=[
            # The stove's action takes the breakfast; the table's serves it.
            action_zone("Stove", (hx - 7, 0, hz - 2), "l6StoveButton", size=(3, 3, 3), id="l6Stove"),
        ],
        ui=[
            action_button("TakeBreakfast", "TAKE BREAKFAST", [ctl("BreakfastHandler"), show("l6StoveButton", False),
                                                              show("l6Stove", False), show("l6Table")],
                          id="l6StoveButton"),
            action_button("ServeBreakfast", "SERVE", [ctl("BreakfastHandler"), show("l6TableButton", False),
                                                      show("l6Table", False), show("l6Served"),
                                                      ctl("enableLevelCompleteTrigger"), show("l6Errands")],
                          id="l6TableButton"),
            speech("l6Speech", "Mum: Grab the milk from the fridge on your way, dear!", "mum_milk"),
            fader("l6Fade"),
        ],
        more=[
            action_zone("Table", (hx + 3, 0, hz + 3), "l6TableButton", size=(3, 3, 3), id="l6Table", active=False),
            obj("Errands", id="l6Errands", active=False, children=[
                # Mum asks for the milk; it is taken under a short fade.
                volume("MumAsks", (hx + 7, 0, hz + 1), (3, 3, 3), comps=[comp("MomTask", Footpair="l6StepsMilk",
                                                                               Dialoguebox="l6Speech", fadein="l6Fade",
                                                                               ItemTopick="l6Milk")]),
                # Pouring the milk swaps the empty glass for a full one.
                volume("PourMilk", (hx + 5, 0, hz - 2), (3, 3, 3), comps=[
                    comp("MomTask1", Footpair="l6Steps", Itemtohide="l6EmptyGlass", Itemtoshow="l6FullGlass"),
                    audio("milk_pour", play_on_awake=False)]),
            ]),
        ],
        # Joining the family at the end of the room is the level's one report.
        complete=task("Family", (hx + 7, 0, hz - 5), (3, 3, 3), id="l6Family", active=False))


# ---- Level 7: three cars ----------------------------------------------------------------------

def level7():
    return level_root(
        7, ((-26, -55), 90), ((-26, -62.5), 0),
        content=[
            task("ToTheCar", (-26, 0, -60), (4, 3, 1.5)),
            gang_on_loop("Gangster1", "l7Gang1", INNER_LOOP, 1, next="l7Gang2", fire=False, speed=32),
            gang_on_loop("Gangster2", "l7Gang2", WEST_LOOP, 3, next="l7Gang3", fire=False, active=False, speed=34,
                         colour="#1d4d6b", model="car_sedan"),
            gang_on_loop("Gangster3", "l7Gang3", EAST_LOOP, 2, fire=False, active=False, speed=36,
                         colour="#6b5a1d", model="car_coupe"),
        ])


# ---- Level 8: convoy --------------------------------------------------------------------------

def level8():
    return level_root(
        8, ((55, -30), 0), ((59.5, -18), 180),
        content=[
            task("ToTheCar", (59.5, 0, -24), (2.5, 3, 2)),
            gang_on_loop("Van", "l8Gang1", EAST_LOOP, 2, next="l8Gang2", speed=30, colour="#4d4d4d", model="car_van"),
            gang_on_loop("Sedan", "l8Gang2", INNER_LOOP, 3, next="l8Gang3", active=False, speed=32,
                         colour="#6b1d1d", model="car_sedan"),
            gang_on_loop("Coupe", "l8Gang3", WEST_LOOP, 0, next="l8Bike", active=False, speed=34,
                         colour="#1d6b3a", model="car_coupe"),
            gang_on_loop("Bike", "l8Bike", INNER_LOOP, 1, active=False, bike=True, speed=30, colour="#111111"),
        ])


# ---- Level 9: patrol --------------------------------------------------------------------------

def level9():
    checkpoints = [(-49, 0, -3), (-20, 0, -3), (30, 0, -3), (55, 0, 14)]
    ids = [f"l9Check{k}" for k in range(len(checkpoints))]
    zones = [action_zone(f"Checkpoint{k}", p, ids[k + 1] if k + 1 < len(ids) else "l9Park", size=(10, 3, 10),
                         id=ids[k], active=k == 0, passed=True) for k, p in enumerate(checkpoints)]
    return level_root(
        9, ((-49, -34), 0), ((-40, -42), 270),
        content=[
            task("ToTheCar", (-44, 0, -42), (2, 3, 4)),
            obj("PatrolBanner", pos=(-49, 3, -20), comps=[mesh("box", (8, 1.5, 0.2), "#2f6fd0", "PATROL ROUTE", model="sign"),
                                                         comp("turnYourSelfOff", timer=30.0, turnFalse=True)]),
            traffic_on(),
        ],
        more=[
            obj("Checkpoints", zones),
            # A crowd at the bank corner: heard while the car passes.
            volume("BankCornerCrowd", (26, 0, -3), (20, 4, 10), comps=[comp("Passthroughsiound"),
                                                                   audio("crowd_murmur", loop=True)]),
        ],
        # Parking at the mark starts the closing shot; the mark's group hides under it.
        complete=obj("ParkingMarkGroup", id="l9Park", active=False, children=[
            mark("PatrolParkMark", (55, 0, 30), (0, 0, 0), id="patrolParkMark"),
            task("ParkHere", (55, 0, 30), (7, 3, 9)),
        ]))


# ---- Level 10: the vault ----------------------------------------------------------------------

def level10():
    return level_root(
        10, ((-60, -55), 90), ((-86, -62), 90),
        briefing=[task("ToTheCar", (-66, 0, -61), (5, 3, 5))],
        content=[
            # The bank's door: parking in front of it offers the way in.
            action_zone("BankDoor", (3, 0, -20), "l10EnterButton", size=(8, 3, 10), id="l10Door"),
            block("VaultDoor", (32, 0, -24), (0.6, 4, 3), "#b7950b", id="l10VaultDoor"),
            obj("Gold", pos=(37, 0.5, -24), comps=[mesh("box", (1.5, 1, 3), "#f1c40f")]),
        ],
        ui=[
            action_button("EnterBank", "ENTER THE BANK", [
                call("l10DoorTask", "GetInBank", component="LevelTaskHandler"), ctl("ChangeCivilianModel"),
                ctl("initFadeToBlack", 1.0), show("vehicleCam", False),
                *park("policeCar"),
                show("l10EnterButton", False), show("l10Door", False), show("l10Terminal")], id="l10EnterButton"),
            action_button("UseKeypad", "OPEN THE VAULT", [show("l10VaultScreens"), show("l10KeypadButton", False),
                                                          show("l10Terminal", False)],
                          id="l10KeypadButton"),
            minigames.vault_screens(),
        ],
        more=[
            obj("DoorTask", id="l10DoorTask", comps=[comp("LevelTaskHandler")]),
            # The keypad on the wall beside the vault door, once the player is inside.
            action_zone("Terminal", (29, 0, -28), "l10KeypadButton", size=(3, 3, 3), id="l10Terminal", active=False),
        ],
        complete=task("Vault", (36, 0, -24), (3, 3, 3), id="l10Vault", active=False),
        follow_ups=["The vault is open. Walk in!"])


# ---- Level 11: maths homework -----------------------------------------------------------------

def level11():
    hx, hz = HOME
    return level_root(
        11, ((-20, -49), 270), ((-20, -44), 270),
        content=[action_zone("Driveway", (hx + 6, 0, -51), "l11InsideButton", size=(10, 3, 8), id="l11Driveway"),
                 map_on()],
        ui=[action_button("GoInside", "GO INSIDE", [
            ctl("Quiz_CoRoutine"), *park("policeCar"),
            show("l11InsideButton", False), show("l11Driveway", False)], id="l11InsideButton"),
            minigames.quiz()])


# ---- Level 12: homework sheet -----------------------------------------------------------------

def level12():
    hx, hz = HOME
    return level_root(
        12, ((-20, -49), 270), ((-20, -44), 270),
        content=[action_zone("Driveway", (hx + 6, 0, -51), "l12SheetButton", size=(10, 3, 8), id="l12Driveway"),
                 traffic_on(), map_on()],
        ui=[
            # The radio call brings the follow-up objective, whose OK starts the clock.
            action_button("Radio", "ANSWER RADIO", [ctl("SecObjecPopup"), show("l12RadioButton", False),
                                                    show("l12Call"), call("l12Call", "StartTimer", RADIO_CALL_SECONDS,
                                                                          component="GTimer")],
                          id="l12RadioButton", active=True, pos=(0, 320)),
            radio_call(),
            action_button("Homework", "CHECK HOMEWORK", [
                show("l12Sheet"), *park("policeCar"),
                show("l12SheetButton", False), show("l12Driveway", False)], id="l12SheetButton"),
            minigames.homework(),
        ],
        follow_ups=["Radio: the school bus broke down! Drive home and check the homework before the clock runs out."])


RADIO_CALL_SECONDS = 12.0


def radio_call():
    """The dispatcher's message while it plays: what is left of it, as a time and two draining
    fills. It just ends at zero; the panel goes a moment later."""
    return panel("RadioCall", id="l12Call", active=False, pos=(-330, -70), size=(420, 100), anchor=(1, 1),
                 colour="#10203ad0", raycast=False, comps=[
        comp("GTimer", timerLabel="l12CallTime", timerImage="l12CallBar", timerBar="l12CallSignal",
             time=RADIO_CALL_SECONDS),
        comp("turnYourSelfOff", timer=RADIO_CALL_SECONDS + 1.0, turnFalse=True),
        audio("dispatch_homework", play_on_awake=True)], children=[
        obj("Signal", id="l12CallSignal", comps=[rect((-165, 0), (60, 60)),
                                                 image("#3fa7ff", filled="radial", fill=1.0, raycast=False)]),
        text("Line", "DISPATCH ON THE RADIO", pos=(35, 22), size=(320, 40), font=22, align="middle-left"),
        text("Time", "00:12", id="l12CallTime", pos=(150, -18), size=(90, 36), font=22, align="middle-right"),
        obj("Bar", id="l12CallBar", comps=[rect((-5, -18), (220, 12)),
                                           image("#3fa7ff", filled="horizontal", fill=1.0, raycast=False)]),
    ])


# ---- Level 13: toys ---------------------------------------------------------------------------

def level13():
    return level_root(
        13, ((-60, -55), 90), ((-70, -62), 90),
        content=[obj("ToyBox", pos=(-61, 0, -62), comps=[mesh("box", (1.5, 1, 1), "#e67e22", "TOYS", model="toy_box")]),
                 task("ToyBoxVolume", (-62, 0, -62), (3, 3, 3))],
        ui=[minigames.apple_game()])


def traffic():
    """City cars on the two ring roads; each stops while the player stands in front of it."""
    colours = ["#7f8c8d", "#f1c40f", "#16a085", "#8e44ad"]
    shapes = [("car_hatch", (1.85, 1.36, 3.9)), ("car_taxi", (1.95, 1.45, 4.6)), ("car_pickup", (2.0, 1.5, 5.0)),
              ("car_sedan", (1.95, 1.3, 4.6))]
    out = []
    for k, (loop, start) in enumerate([(INNER_LOOP, 0), (INNER_LOOP, 2), (OUTER_LOOP, 1), (OUTER_LOOP, 3)]):
        pos, heading, points = loop_from(loop, start)
        out.append(path(f"TrafficRoute{k}", points, id=f"trafficRoute{k}"))
        model, drawn = shapes[k]
        out.append(obj(f"TrafficCar{k}", pos=pos, rot=(0, heading, 0), children=[
            wheels(drawn[2], drawn[0], axle=0.85),  # child 0: the wheels that stop with it
            body(model, drawn, colours[k],
                 collider=box_collider((2.0, 1.4, 4.4), center=(0, 1.1 - CLEARANCE - drawn[1] / 2, 0))),
        ], comps=[
            comp("PathMover", path=f"trafficRoute{k}", speed=8.0),
            box_collider((3.0, 2.5, 7.0), center=(0, 1.25, 6.0), trigger=True),  # the zone ahead of it
            comp("trafficcarScript"),
        ]))
    return obj("Traffic", out, id="traffic", active=False)
