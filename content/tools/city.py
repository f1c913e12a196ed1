"""The city: a grid of roads and blocks, the landmarks the levels send the player to, the
river along the south edge, and the traffic loops.

Roads run along x and z at ROADS; the blocks lie between them. Block (i, j) has its centre
at (BLOCKS[i], 0, BLOCKS[j]). Landmarks take whole blocks.
"""
from lib import block, comp, mesh, obj, volume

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
GREYS = ["#6c7a89", "#7f8c8d", "#95a5a6", "#5d6d7e", "#85929e"]


def centre(i, j):
    return BLOCKS[i], BLOCKS[j]


def roads():
    """Asphalt strips with centre lines; flat, so cars drive over them."""
    span = ROADS[-1] - ROADS[0] + ROAD_WIDTH
    out = []
    for k, r in enumerate(ROADS):
        out.append(obj(f"RoadX{k}", pos=(0, 0.02, r), comps=[mesh("box", (span, 0.04, ROAD_WIDTH), "#2b2b2b")]))
        out.append(obj(f"RoadZ{k}", pos=(r, 0.03, 0), comps=[mesh("box", (ROAD_WIDTH, 0.04, span), "#2b2b2b")]))
        out.append(obj(f"LineX{k}", pos=(0, 0.06, r), comps=[mesh("box", (span, 0.02, 0.3), "#e8e8e8")]))
        out.append(obj(f"LineZ{k}", pos=(r, 0.07, 0), comps=[mesh("box", (0.3, 0.02, span), "#e8e8e8")]))
    return obj("Roads", out)


def ordinary_block(i, j):
    """Two or four office buildings on a pavement."""
    x, z = centre(i, j)
    seed = i * 7 + j * 3
    kids = [obj("Pavement", comps=[mesh("box", (BLOCK_SIZE, 0.15, BLOCK_SIZE), "#a6a6a6")])]
    if seed % 2:
        for k, (dx, dz) in enumerate([(-9, -9), (9, -9), (-9, 9), (9, 9)]):
            h = 10 + (seed * 5 + k * 7) % 22
            kids.append(block(f"Building{k}", (dx, 0, dz), (15, h, 15), GREYS[(seed + k) % len(GREYS)]))
    else:
        for k, dx in enumerate([-9, 9]):
            h = 14 + (seed * 3 + k * 11) % 26
            kids.append(block(f"Building{k}", (dx, 0, 0), (16, h, 32), GREYS[(seed + k) % len(GREYS)]))
    return obj(f"Block{i}{j}", kids, pos=(x, 0, z))


def landmark_block(i, j):
    name, colour, size = LANDMARKS[(i, j)]
    x, z = centre(i, j)
    kids = [obj("Pavement", comps=[mesh("box", (BLOCK_SIZE, 0.15, BLOCK_SIZE), "#b5b5a0")])]
    if name == "HOME":
        kids += home_walls(colour)
    elif name == "BANK":
        kids += bank_walls(colour)
    elif name == "MARKET":
        kids += [block(f"Stall{k}", (-12 + 8 * k, 0, 6), (5, 3, 4), ["#e74c3c", "#f1c40f", "#27ae60", "#3498db"][k],
                       label="MARKET" if k == 0 else None) for k in range(4)]
    elif name == "OLD PRISON":
        kids += [block("WallN", (0, 0, 18), (36, 6, 1.5), colour), block("WallE", (18, 0, 2), (1.5, 6, 32), colour),
                 block("WallW", (-18, 0, 2), (1.5, 6, 32), colour),
                 block("WallSW", (-12, 0, -14), (12, 6, 1.5), colour, label="OLD PRISON"),
                 block("WallSE", (12, 0, -14), (12, 6, 1.5), colour),
                 block("Tower", (14, 0, 14), (5, 14, 5), "#4a4038")]
    else:
        w, h, d = size
        kids.append(block("Building", (0, 0, 4), size, colour, label=name))
    return obj(f"{name.title().replace(' ', '')}Block", kids, pos=(x, 0, z))


def home_walls(colour):
    """The family home: open to the sky so the camera sees the kitchen; the door faces the road."""
    wall = "#c8a070"
    return [block("WallS", (0, 0, -8), (20, 4, 0.5), wall), block("WallW", (-10, 0, 2), (0.5, 4, 20), wall),
            block("WallE", (10, 0, 2), (0.5, 4, 20), wall),
            block("WallNW", (-7, 0, 12), (6, 4, 0.5), wall, label="HOME"),
            block("WallNE", (5, 0, 12), (10, 4, 0.5), wall),
            obj("Floor", pos=(0, 0.16, 2), comps=[mesh("box", (19.5, 0.02, 19.5), "#deb887")]),
            block("Stove", (-8.5, 0, -4), (2, 1, 1.2), "#34495e", label="STOVE"),
            block("Fridge", (8.8, 0, -6), (1.2, 2, 1.2), "#ecf0f1", label="FRIDGE"),
            block("Table", (4, 0, 4), (3, 0.9, 2), "#8b5a2b", label="TABLE"),
            block("Sofa", (7, 0, -7), (4, 0.8, 1.2), "#5d6d7e")]


def bank_walls(colour):
    """The bank hall: its door faces road x = 0; the vault is the room at the east end."""
    return [block("WallS", (0, 0, -8), (26, 6, 0.6), colour), block("WallN", (0, 0, 12), (26, 6, 0.6), colour),
            block("WallE", (13, 0, 2), (0.6, 6, 20), colour),
            block("WallWS", (-13, 0, -4), (0.6, 6, 8), colour, label="BANK"),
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


def city():
    """Everything CityMap switches: roads and blocks with their solid colliders."""
    return obj("City", roads(), blocks(), id="cityMap")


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
        obj("Grass", pos=(0, -0.02, 0), comps=[mesh("plane", (600, 1, 600), "#4e7d3a")]),
        obj("River", pos=(0, 0.01, (zmin + zmax) / 2), comps=[mesh("box", (600, 0.05, zmax - zmin), "#2f6fb0",
                                                                      label="RIVER")]),
        # Falling into the river ends the level.
        volume("Water", (0, -1, (zmin + zmax) / 2), (600, 3, zmax - zmin - 2), comps=[comp("WaterTrigger")]),
    ])


def loop(name, points):
    """A path object whose children are its waypoints."""
    return obj(name, [obj(f"P{k}", pos=(x, 0, z)) for k, (x, z) in enumerate(points)])


def lane_loop(x0, z0, x1, z1, side=3):
    """A rectangle driven anticlockwise on the right-hand lane of the roads it follows."""
    return [(x0 + side, z0 + side), (x1 - side, z0 + side), (x1 - side, z1 - side), (x0 + side, z1 - side)]
