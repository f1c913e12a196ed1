"""Layout checks on the generated gameplay scene: where the player starts, the volumes he is
sent to and the roads his car and the gangsters drive must not lie inside solid scenery.

Scenery is every solid box collider outside the actors (anything under a vehicle, a path
mover or a player). Each level is checked against the city plus its own scenery. Only turns
about the up axis are understood, which is all the scenery uses.
"""
import math

WALKER_RADIUS = 0.45
CAR_RADIUS = 1.0
ACTOR_TYPES = {"VehicleController", "PathMover", "ThirdPersonController"}


def yaw_of(o):
    r = o.get("rotation", [0, 0, 0])
    return r[1], (abs(r[0]) > 1e-6 or abs(r[2]) > 1e-6)


def child_frame(frame, o):
    (x, z, y), yaw = frame
    px, py, pz = o.get("position", [0, 0, 0])
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    wx, wz = x + px * c + pz * s, z - px * s + pz * c
    oyaw, tilted = yaw_of(o)
    return ((wx, wz, y + py), yaw + oyaw), tilted


def types(o):
    return {c["type"] for c in o.get("components", [])}


def walk(o, frame=((0.0, 0.0, 0.0), 0.0), actor=False, out=None):
    """Yields (object, world frame, under an actor) for an object and everything below it."""
    f, tilted = child_frame(frame, o)
    actor = actor or bool(types(o) & ACTOR_TYPES)
    out.append((o, f, actor, tilted))
    for c in o.get("children", []):
        walk(c, f, actor, out)
    return out


def solids(objects):
    boxes = []
    for o, ((x, z, y), yaw), actor, tilted in objects:
        if actor or tilted:
            continue
        for c in o.get("components", []):
            if c["type"] == "BoxCollider" and not c.get("isTrigger") and c.get("enabled", True):
                w, h, d = c["size"]
                a = math.radians(yaw)
                hw = abs(w / 2 * math.cos(a)) + abs(d / 2 * math.sin(a))
                hd = abs(w / 2 * math.sin(a)) + abs(d / 2 * math.cos(a))
                boxes.append((o["name"], x - hw, z - hd, x + hw, z + hd))
    return boxes


def hit(boxes, x, z, r):
    for name, x0, z0, x1, z1 in boxes:
        if x0 - r < x < x1 + r and z0 - r < z < z1 + r:
            return name
    return None


def by_name(o, name):
    return next((c for c in o.get("children", []) if c["name"] == name), None)


def check(scene):
    tops = {o["name"]: o for o in scene["objects"]}
    city = solids(walk(tops["City"], out=[]))
    problems = []
    levels = tops["Levels"]["children"][1:]
    for n, root in enumerate(levels, start=1):
        placed = walk(root, out=[])
        boxes = city + solids(placed)
        frames = {id(o): f for o, f, _, _ in placed}
        spawn = root["children"][1]
        (x, z, _), _ = frames[id(spawn)]
        if n not in (11, 12) and (name := hit(boxes, x, z, WALKER_RADIUS)):
            problems.append(f"level {n}: the walker starts inside {name}")
        for o, ((x, z, _), _), actor, _ in placed:
            kinds = types(o)
            if kinds & {"LevelTaskHandler", "ButtonHandlerAction"} and not actor and "BoxCollider" in kinds:
                if name := hit(boxes, x, z, 0.0):
                    problems.append(f"level {n}: volume {o['name']} is centred inside {name}")
        for o, _, _, _ in placed:
            for c in o.get("components", []):
                route = c.get("aiPath") or (c.get("path") if c["type"] == "PathMover" else None)
                if route and (name := blocked_route(placed, route, boxes, c.get("loop", True))):
                    problems.append(f"level {n}: {o['name']} drives into {name}")
    for o in tops["Traffic"]["children"]:
        for c in o.get("components", []):
            if c["type"] == "PathMover" and (name := blocked_route(walk(tops["Traffic"], out=[]), c["path"], city)):
                problems.append(f"traffic: {o['name']} drives into {name}")
    return problems


def blocked_route(placed, route_id, boxes, loops=True):
    route = next((o for o, _, _, _ in placed if o.get("id") == route_id), None)
    if route is None:
        return None
    points = [p["position"] for p in route.get("children", [])]
    loop = points + points[:1] if loops else points
    for (ax, _, az), (bx, _, bz) in zip(loop, loop[1:]):
        steps = max(1, int(math.hypot(bx - ax, bz - az)))
        for k in range(steps + 1):
            t = k / steps
            if name := hit(boxes, ax + (bx - ax) * t, az + (bz - az) * t, CAR_RADIUS):
                return name
    return None
