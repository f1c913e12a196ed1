"""The city: a grid of roads and blocks, the landmarks the levels send the player to, the
river along the south edge, and the traffic loops.

Roads run along x and z at ROADS; the blocks lie between them. Block (i, j) has its centre
at (BLOCKS[i], 0, BLOCKS[j]). Landmarks take whole blocks.
"""
from lib import block, comp, mesh, obj, volume
from rig import body, siren_lights, wheels

ROADS = [-104, -52, 0, 52, 104]
BLOCKS = [-78, -26, 26, 78]
ROAD_WIDTH = 12
BLOCK_SIZE = 40
RIVER_Z = (-146, -124)  # the river's banks, south of the outer road
# The city's edge: a low wall round the roads, with the river inside it on the south side.
EDGE_X = 124
EDGE_Z = (-152, 124)

# The landmarks by block: name, colour, building size (w, h, d).
LANDMARKS = {
    (0, 0): ("HOME", "#e0b080", None),
    (1, 0): ("SCHOOL", "#d9c36a", (30, 9, 18)),
    (2, 0): ("MARKET", "#c96b3c", None),
    (3, 0): ("FIRE STATION", "#b22222", (26, 10, 20)),
    (1, 1): ("PRECINCT", "#2a4d8f", (24, 12, 16)),
    (2, 1): ("BANK", "#8a8f99", None),
    (2, 2): ("OLD PRISON", "#5a5046", None),
}
# Facade colours of the office blocks: brick, stone, render and concrete.
FACADES = ["#9c5a43", "#b8a58a", "#8d99a6", "#c9b79c", "#7b6a5d", "#a3afb5"]


def centre(i, j):
    return BLOCKS[i], BLOCKS[j]


ASPHALT = "#3a3b3d"


def roads():
    """Road segments between the junctions, with their lane markings, and the junctions with a
    crossing on each side; flat, so cars drive over them."""
    length = ROADS[1] - ROADS[0] - ROAD_WIDTH
    out = []
    for k, r in enumerate(ROADS):
        for s in range(len(ROADS) - 1):
            mid = (ROADS[s] + ROADS[s + 1]) / 2
            out.append(obj(f"RoadX{k}_{s}", pos=(mid, 0.02, r), comps=[
                mesh("box", (length, 0.04, ROAD_WIDTH), ASPHALT, model="road")]))
            out.append(obj(f"RoadZ{k}_{s}", pos=(r, 0.02, mid), comps=[
                mesh("box", (ROAD_WIDTH, 0.04, length), ASPHALT, model="road")]))
        for j, q in enumerate(ROADS):
            out.append(obj(f"Junction{k}_{j}", pos=(r, 0.02, q), comps=[
                mesh("box", (ROAD_WIDTH, 0.04, ROAD_WIDTH), ASPHALT, model="junction")]))
    return obj("Roads", out)


def pavement(colour="#a9a9a6"):
    return obj("Pavement", comps=[mesh("box", (BLOCK_SIZE, 0.15, BLOCK_SIZE), colour, model="pavement")])


def street_furniture(seed):
    """Trees and lamps round a block's pavement; the lamps lean over the road."""
    edge = BLOCK_SIZE / 2 - 1.5
    greens = ["#4f8a3c", "#3f7a34", "#5c9a42"]
    out = [obj(f"Tree{k}", pos=(x * edge, 0.08, z * 15), comps=[
               mesh("box", (2.6, 4.8, 2.6), greens[(seed + k) % 3], model="tree")])
           for k, (x, z) in enumerate([(-1, -1), (-1, 1), (1, -1), (1, 1)])]
    out += [obj(f"Lamp{k}", pos=(x * 10, 0.08, z * edge), rot=(0, 0 if z > 0 else 180, 0), comps=[
                mesh("box", (0.5, 5.3, 1.7), "#3a4046", model="street_lamp")])
            for k, (x, z) in enumerate([(-1, -1), (1, 1)])]
    return out


def name_signs(name, w, h, d, colour="#14285a"):
    """The building's name on its south and north facades."""
    size = (min(w * 0.8, 1.1 * len(name) + 2), 1.5, 0.2)
    return [obj(f"Sign{k}", pos=(0, h - 1.4, z * (d / 2 + 0.12)), rot=(0, 0 if z > 0 else 180, 0), comps=[
                mesh("box", size, colour, name, model="sign")]) for k, z in enumerate((-1, 1))]


def ordinary_block(i, j):
    """Two or four office buildings on a pavement."""
    x, z = centre(i, j)
    seed = i * 7 + j * 3
    kids = [pavement()]
    if seed % 2:
        for k, (dx, dz) in enumerate([(-9, -9), (9, -9), (-9, 9), (9, 9)]):
            h = 10 + (seed * 5 + k * 7) % 22
            kids.append(block(f"Building{k}", (dx, 0, dz), (15, h, 15), FACADES[(seed + k) % len(FACADES)],
                              model="building"))
    else:
        for k, dx in enumerate([-9, 9]):
            h = 14 + (seed * 3 + k * 11) % 26
            kids.append(block(f"Building{k}", (dx, 0, 0), (16, h, 32), FACADES[(seed + k) % len(FACADES)],
                              model="building"))
    kids += street_furniture(seed)
    return obj(f"Block{i}{j}", kids, pos=(x, 0, z))


def landmark_block(i, j):
    name, colour, size = LANDMARKS[(i, j)]
    x, z = centre(i, j)
    kids = [pavement("#b5b5a0")]
    if name == "HOME":
        kids += home_walls(colour)
    elif name == "BANK":
        kids += bank_walls(colour)
    elif name == "MARKET":
        kids += [block(f"Stall{k}", (-12 + 8 * k, 0, 6), (5, 3, 4), ["#e74c3c", "#f1c40f", "#27ae60", "#3498db"][k],
                       model="stall") for k in range(4)]
        kids.append(obj("MarketSign", pos=(0, 4.2, 1.5), comps=[mesh("box", (8, 1.4, 0.2), "#c0392b", "MARKET",
                                                                      model="sign")]))
    elif name == "OLD PRISON":
        kids += [block("WallN", (0, 0, 18), (36, 6, 1.5), colour), block("WallE", (18, 0, 2), (1.5, 6, 32), colour),
                 block("WallW", (-18, 0, 2), (1.5, 6, 32), colour),
                 block("WallSW", (-12, 0, -14), (12, 6, 1.5), colour),
                 block("WallSE", (12, 0, -14), (12, 6, 1.5), colour),
                 block("Tower", (14, 0, 14), (5, 14, 5), "#4a4038", model="building"),
                 obj("Sign", pos=(-12, 4.6, -14.9), rot=(0, 180, 0), comps=[
                     mesh("box", (10, 1.4, 0.2), "#2b2520", "OLD PRISON", model="sign")])]
    else:
        w, h, d = size
        kids.append(obj("Building", block("Body", (0, 0, 0), size, colour, model="building"),
                        name_signs(name, w, h, d), pos=(0, 0, 4)))
        if name == "PRECINCT":
            kids += car_park()
    return obj(f"{name.title().replace(' ', '')}Block", kids, pos=(x, 0, z))


def car_park():
    """The precinct's car park south of it, in block coordinates: bays, and two patrol cars
    standing in them (drawn only: the player's cars park in the others)."""
    bays = [obj(f"Bay{k}", pos=(-14, 0.09, z), rot=(0, 90, 0), comps=[
                mesh("box", (2.7, 0.02, 5.0), "#f2f2f2", model="parking_bay")]) for k, z in enumerate((-17, -14, -11, -8, -5))]
    parked = [obj(f"ParkedPatrol{k}", pos=(-14, 0.08, z), rot=(0, 90, 0), children=[
                  wheels(4.7, 2.0, spin=False), body("car_police", (2.0, 1.32, 4.7), "#f4f4f4"), siren_lights()])
              for k, z in enumerate((-17, -5))]
    return [obj("CarPark", bays, parked)]


def home_walls(colour):
    """The family home: open to the sky so the camera sees the kitchen; the door faces the road."""
    wall = "#e8d8b8"
    cupboards = "#5b8fb9"
    return [block("WallS", (0, 0, -8), (20, 4, 0.5), wall), block("WallW", (-10, 0, 2), (0.5, 4, 20), wall),
            block("WallE", (10, 0, 2), (0.5, 4, 20), wall),
            block("WallNW", (-7, 0, 12), (6, 4, 0.5), wall),
            block("WallNE", (5, 0, 12), (10, 4, 0.5), wall),
            obj("Sign", pos=(-7, 3.0, 12.4), comps=[mesh("box", (3.6, 0.9, 0.1), "#8b5a2b", "HOME", model="sign")]),
            # Kitchen tiles at the stove end, boards under the family's end of the room.
            obj("Floor", pos=(0, 0.16, 2), comps=[mesh("box", (19.5, 0.02, 19.5), "#c9a67a")]),
            obj("Tiles", pos=(-5, 0.18, -3), comps=[mesh("box", (9.5, 0.02, 9.5), "#d8dde0", model="pavement")]),
            obj("Rug", pos=(4, 0.18, 4), comps=[mesh("box", (4.5, 0.02, 3.4), "#a04040")]),
            # The kitchen: counters and cupboards along the south wall, the stove among them.
            block("Stove", (-8.5, 0, -4), (2, 1, 1.2), "#34495e", model="stove"),
            [block(f"Counter{k}", (x, 0, -7.1), (1.6, 0.95, 1.2), cupboards, model="counter")
             for k, x in enumerate((-8.6, -7.0, -5.4, -3.8))],
            [obj(f"Cupboard{k}", pos=(x, 2.6, -7.45), comps=[mesh("box", (1.5, 0.8, 0.5), cupboards, model="cupboard")])
             for k, x in enumerate((-8.6, -7.0, -5.4, -3.8))],
            block("Fridge", (8.8, 0, -6), (1.2, 2, 1.2), "#ecf0f1", model="fridge"),
            block("Table", (4, 0, 4), (3, 0.9, 2), "#8b5a2b", model="table"),
            [obj(f"Chair{k}", pos=p, rot=(0, r, 0), comps=[mesh("box", (0.5, 1.05, 0.5), "#8b5a2b", model="chair")])
             for k, (p, r) in enumerate([((2.8, 0.17, 2.7), 0), ((5.2, 0.17, 2.7), 0), ((2.8, 0.17, 5.3), 180),
                                         ((5.2, 0.17, 5.3), 180)])],
            block("Sofa", (7, 0, -7), (4, 0.8, 1.2), "#5d6d7e", model="sofa")]


def bank_walls(colour):
    """The bank hall: its door faces road x = 0; the vault is the room at the east end."""
    return [block("WallS", (0, 0, -8), (26, 6, 0.6), colour), block("WallN", (0, 0, 12), (26, 6, 0.6), colour),
            block("WallE", (13, 0, 2), (0.6, 6, 20), colour),
            block("WallWS", (-13, 0, -4), (0.6, 6, 8), colour),
            obj("Sign", pos=(-13.4, 4.8, 2), rot=(0, 270, 0), comps=[mesh("box", (6, 1.3, 0.2), "#14285a", "BANK",
                                                                         model="sign")]),
            block("WallWN", (-13, 0, 8), (0.6, 6, 8), colour),
            block("VaultWallS", (6, 0, -3.75), (0.8, 6, 8.5), "#7f8c8d"),
            block("VaultWallN", (6, 0, 8.25), (0.8, 6, 7.5), "#7f8c8d"),
            block("Counter", (-6, 0, -5), (8, 1.2, 1.5), "#a04000"),
            obj("Floor", pos=(0, 0.16, 2), comps=[mesh("box", (25.5, 0.02, 19.5), "#ecf0f1")])]


def blocks():
    out = []
    for i in range(len(BLOCKS)):
        for j in range(len(BLOCKS)):
            out.append(landmark_block(i, j) if (i, j) in LANDMARKS else ordinary_block(i, j))
    return obj("Blocks", out)


def road_graph():
    """The roads as a graph for the route to a goal: a junction at every crossing, a road
    between each pair of neighbouring junctions."""
    junctions = [[x, 0, z] for z in ROADS for x in ROADS]
    n = len(ROADS)
    links = []
    for j in range(n):
        for i in range(n):
            k = j * n + i
            if i + 1 < n:
                links += [k, k + 1]
            if j + 1 < n:
                links += [k, k + n]
    return obj("RoadGraph", comps=[comp("RoadGraph", junctions=junctions, roads=links, width=ROAD_WIDTH)])


def city():
    """Everything CityMap switches: roads and blocks with their solid colliders, and the road
    graph the route follows (no roads shown, no route)."""
    return obj("City", roads(), blocks(), road_graph(), id="cityMap")


def edges():
    """Walls no car or walker gets past; they stay when the city is hidden."""
    south, north = EDGE_Z
    mid, length = (south + north) / 2, north - south + 2
    wall = "#8a7f70"
    return obj("Edges", [
        block("North", (0, 0, north), (2 * EDGE_X + 2, 1.4, 1), wall),
        block("South", (0, 0, south), (2 * EDGE_X + 2, 1.4, 1), wall),
        block("West", (-EDGE_X, 0, mid), (1, 1.4, length), wall),
        block("East", (EDGE_X, 0, mid), (1, 1.4, length), wall),
    ])


def ground():
    """Stays when the city is hidden: the grass, the river and its water volume, the edges."""
    zmin, zmax = RIVER_Z
    return obj("Ground", edges(), [
        obj("Grass", pos=(0, -0.02, 0), comps=[mesh("plane", (600, 1, 600), "#4e7d3a", model="grass")]),
        obj("River", pos=(0, 0.01, (zmin + zmax) / 2), comps=[mesh("box", (600, 0.05, zmax - zmin), "#2f6fb0",
                                                                      model="water")]),
        # Stone banks along both sides of the water.
        [obj(f"Bank{k}", pos=(0, 0.1, z), comps=[mesh("box", (600, 0.3, 1.2), "#8a8a80")])
         for k, z in enumerate((zmin, zmax))],
        # Falling into the river ends the level.
        volume("Water", (0, -1, (zmin + zmax) / 2), (600, 3, zmax - zmin - 2), comps=[comp("WaterTrigger")]),
    ])


def loop(name, points):
    """A path object whose children are its waypoints."""
    return obj(name, [obj(f"P{k}", pos=(x, 0, z)) for k, (x, z) in enumerate(points)])


def lane_loop(x0, z0, x1, z1, side=3):
    """A rectangle driven anticlockwise on the right-hand lane of the roads it follows."""
    return [(x0 + side, z0 + side), (x1 - side, z0 + side), (x1 - side, z1 - side), (x0 + side, z1 - side)]
