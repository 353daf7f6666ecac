"""The look of each scene kind: the ground a chunk stands on and the city, harbour, sky road or temple
around it. Decoration is static (it is never reset), so it lives apart from the holders the chunk
restarts; the side buildings go under the chunk's two-side holder, which the lowest effects level
leaves out.
"""

import math
import random

from track_kit import LANE, collider, model, shape

CITY = {
    "ground": "#b9b4a6", "bed": "#8d7b68", "sleeper": "#6b4f3a", "rail": "#dfe4ea",
    "walk": "#ece6d9", "kerb": "#c4bbab", "fence": "#f1f3f5",
    "walls": ["#e76f51", "#f4a261", "#e9c46a", "#f2e2c4", "#d1495b", "#ee9b00", "#fcf5e5", "#90be6d"],
    "windows": ["#8ecae6", "#bde0fe", "#ffe8a3", "#a8dadc"],
    "trims": ["#264653", "#6d597a", "#3d405b", "#ffffff", "#9c6644"],
    "leaves": ["#52b788", "#74c69d", "#40916c"], "trunk": "#7f5539", "pole": "#3d405b",
    "buildings": ["CityTower", "CityShop", "CityBlock", "CityShop", "CityTower"],
}

HARBOUR = {
    "ground": "#c9c0b2", "bed": "#8f9aa3", "sleeper": "#5e5347", "rail": "#eef2f4",
    "walk": "#f1e6d2", "kerb": "#b3a48f", "fence": "#ffffff",
    "walls": ["#9ee6cf", "#ffb5c2", "#a0d8ef", "#ffe29a", "#cdb4db", "#f1faee", "#ffd6a5"],
    "windows": ["#ffffff", "#caf0f8", "#fdf0d5"],
    "trims": ["#e63946", "#1d3557", "#2a9d8f", "#f77f00", "#6d6875"],
    "leaves": ["#2d6a4f", "#40916c"], "trunk": "#6f4e37", "pole": "#1d3557",
    "buildings": ["HarbourHouse", "HarbourHouse", "Warehouse", "HarbourHouse"],
}

TEMPLE = {
    "ground": "#cbb892", "stone": "#d6c7a1", "dark": "#a68a64", "moss": "#588157", "vine": "#3a5a40",
    "kerb": "#b59f7b",
}

SKY = {"top": "#ffd166", "edge": "#9b5de5", "glow": "#fff3b0", "island": ["#c77dff", "#80ffdb", "#ffafcc"]}


def rails(chunk, palette):
    for lane in chunk.lanes_list():
        model(chunk.ground, "Rails", "Rails%d" % chunk.length, (chunk.lane_x(lane), 0, 0),
              [palette["bed"], palette["sleeper"], palette["rail"]])


def road_ground(chunk, palette, walk=6.0):
    """The road slab (what the runner runs on) with the sidewalks beside it."""
    lo, hi = chunk.road_span()
    g = chunk.ground.child("Road", ((lo + hi) / 2, -0.5, 0))
    renderer_size = (hi - lo, 1, chunk.length)
    shape(g, "Model", "box", (0, 0, 0), renderer_size, palette["ground"])
    collider(g, (hi - lo + 2 * walk, 1, chunk.length))
    for side, x in (("Left", lo - walk / 2), ("Right", hi + walk / 2)):
        shape(chunk.ground, "Walk" + side, "box", (x, -0.35, 0), (walk, 1.3, chunk.length), palette["walk"])
    rails(chunk, palette)


def side_walls(chunk, palette, height=1.1, offset=1.5, look="fence"):
    """Walls one lane beyond the edge lanes: a runner who steps off the road is bounced back."""
    lo, hi = chunk.road_span()
    for side, x in (("Left", lo - offset), ("Right", hi + offset)):
        w = chunk.ground.child("Wall" + side, (x, 0, 0))
        collider(w, (1, 4, chunk.length), (0, 2, 0))
        flag = "isWallLeft" if side == "Left" else "isWallRight"
        w.comp("BarrierInformation", **{flag: True, "parentBarrier": w, "typeBarrier": 2})
        if look == "fence":
            shape(w, "Kerb", "box", (0, 0.25, 0), (0.8, 0.5, chunk.length), palette["kerb"])
            shape(w, "Rail", "box", (0, height, 0), (0.18, 0.14, chunk.length), palette["fence"])
            for z in range(0, chunk.length + 1, 10):
                shape(w, "Post", "box", (0, height / 2 + 0.25, chunk.z(z) if z < chunk.length else chunk.length / 2 - 0.1),
                      (0.16, height - 0.4, 0.16), palette["fence"])
        else:
            shape(w, "Wall", "chamferBox", (0, 0.6, 0), (1.0, 1.2, chunk.length), palette[look], bevel=0.15)


def street_lamps(chunk, palette, step=20, holder=None):
    lo, hi = chunk.road_span()
    holder = holder or chunk.two_side
    for z in range(step // 2, chunk.length, step):
        model(holder, "Lamp", "Lamppost", (lo - 3.2, 0.3, chunk.z(z)), [palette["pole"], palette["pole"], "LampGlow"])
        model(holder, "Lamp", "Lamppost", (hi + 3.2, 0.3, chunk.z(z + step / 2 if z + step / 2 < chunk.length else z)),
              [palette["pole"], palette["pole"], "LampGlow"], rot=(0, 180, 0))


def building_row(chunk, palette, rng, side, start=0.0, end=None, setback=4.5, models=None):
    """Buildings shoulder to shoulder along one side, facing the road."""
    lo, hi = chunk.road_span()
    end = chunk.length if end is None else end
    models = models or palette["buildings"]
    sizes = {"CityTower": (10, 10), "CityShop": (10, 12), "CityBlock": (12, 14), "HarbourHouse": (7, 8),
             "Warehouse": (14, 20)}
    z = start + rng.uniform(0, 2)
    while True:
        name = rng.choice(models)
        width, depth = sizes[name]
        scale = rng.choice([0.9, 1.0, 1.0, 1.1, 1.25]) if name in ("CityTower", "CityBlock") else 1.0
        if z + depth > end + 2:
            break
        x = (lo - setback - width / 2) if side < 0 else (hi + setback + width / 2)
        materials = [rng.choice(palette["walls"]), rng.choice(palette["windows"]), rng.choice(palette["trims"])]
        model(chunk.two_side, name, name, (x, 0, chunk.z(z + depth / 2)), materials, scale=(1, scale, 1))
        z += depth + rng.uniform(0.5, 2.5)


def trees(chunk, palette, rng, count=3):
    lo, hi = chunk.road_span()
    for i in range(count):
        side = -1 if i % 2 == 0 else 1
        x = lo - 3.4 if side < 0 else hi + 3.4
        z = (i + 0.5) * chunk.length / count + rng.uniform(-3, 3)
        mesh = rng.choice(["TreeRound", "TreeRound", "TreePine"])
        model(chunk.two_side, "Tree", mesh, (x, 0.3, chunk.z(min(max(z, 2), chunk.length - 2))),
              [palette["trunk"], rng.choice(palette["leaves"])])


def dress_street(chunk, palette, rng, lamps=True, tree_count=3):
    road_ground(chunk, palette)
    side_walls(chunk, palette)
    building_row(chunk, palette, rng, -1)
    building_row(chunk, palette, rng, 1)
    if lamps:
        street_lamps(chunk, palette)
    if tree_count:
        trees(chunk, palette, rng, tree_count)


def dress_station(chunk, palette, rng):
    road_ground(chunk, palette)
    side_walls(chunk, palette)
    lo, hi = chunk.road_span()
    for x in (lo - 3.0, hi + 3.0):
        for z in range(10, chunk.length, 20):
            model(chunk.two_side, "Canopy", "StationCanopy", (x, 0.3, chunk.z(z)), [palette["pole"], "#ffffff", "#e63946"])
    building_row(chunk, palette, rng, -1, setback=6.5)
    building_row(chunk, palette, rng, 1, setback=6.5)


def dress_tunnel(chunk, palette, rng, z0, z1):
    """A tunnel over the whole road from z0 to z1, with open street before and after it."""
    road_ground(chunk, palette)
    side_walls(chunk, palette)
    lo, hi = chunk.road_span()
    tz = chunk.z((z0 + z1) / 2)
    tl = z1 - z0
    tunnel = chunk.decor.child("Tunnel", layer="Zev-Terrain")
    roof = tunnel.child("Roof", (0 if lo + hi == 0 else (lo + hi) / 2, 8.5, tz))
    shape(roof, "Model", "box", (0, 0, 0), (hi - lo + 8, 1.0, tl), "#8d6e63")
    collider(roof, (hi - lo + 8, 1.0, tl))
    for x in (lo - 3.5, hi + 3.5):
        shape(tunnel, "Side", "box", (x, 4.2, tz), (1.2, 8.4, tl), "#a1887f")
        for z in range(int(z0) + 5, int(z1), 10):
            shape(tunnel, "Light", "box", (x + (0.65 if x < 0 else -0.65), 6.4, chunk.z(z)), (0.12, 0.4, 1.6), "LampGlow")
    # The portal: a brick face above the opening.
    shape(tunnel, "Portal", "box", ((lo + hi) / 2, 11.5, chunk.z(z0) - 0.6), (hi - lo + 14, 7.0, 1.2), "#b5651d")
    shape(tunnel, "PortalTrim", "box", ((lo + hi) / 2, 9.2, chunk.z(z0) - 1.25), (hi - lo + 8.6, 0.6, 0.3), "#f2e2c4")
    if z0 > 12:
        building_row(chunk, palette, rng, -1, 0, z0 - 1)
        building_row(chunk, palette, rng, 1, 0, z0 - 1)
    if chunk.length - z1 > 12:
        building_row(chunk, palette, rng, -1, z1 + 1)
        building_row(chunk, palette, rng, 1, z1 + 1)
    chunk.gate_trigger("startTunner", z0)
    chunk.gate_trigger("endTunner", z1)


def water_plane(parent, chunk, x, width, y, material="TrackWater", length=None, z=0):
    length = length or chunk.length
    shape(parent, "Water", "plane", (x, y, z), (width, 1, length), material, segments=12)


def dress_bridge(chunk, palette, rng, z0, z1):
    """The road crosses a canal on a bridge from z0 to z1; quays and buildings on either bank."""
    lo, hi = chunk.road_span()
    width = hi - lo + 12
    cx = (lo + hi) / 2
    for name, a, b in (("BankNear", 0, z0), ("BankFar", z1, chunk.length)):
        if b - a <= 0:
            continue
        g = chunk.ground.child(name, (cx, -0.5, chunk.z((a + b) / 2)))
        shape(g, "Model", "box", (0, 0, 0), (width, 1, b - a), palette["ground"])
        collider(g, (width, 1, b - a))
    deck = chunk.ground.child("Deck", (cx, -0.4, chunk.z((z0 + z1) / 2)))
    shape(deck, "Model", "chamferBox", (0, 0, 0), (hi - lo + 2, 0.8, z1 - z0), "#9aa0a6", bevel=0.2)
    collider(deck, (hi - lo + 2, 0.8, z1 - z0))
    for x in (lo - 0.6, hi + 0.6):
        shape(chunk.decor, "Girder", "box", (x, -1.6, chunk.z((z0 + z1) / 2)), (1.0, 1.6, z1 - z0), "#e76f51")
        for z in range(int(z0) + 6, int(z1) - 2, 12):
            shape(chunk.decor, "Pier", "box", (x, -5, chunk.z(z)), (1.4, 8, 1.4), "#adb5bd")
    water_plane(chunk.decor, chunk, cx, 160, -6.0, length=z1 - z0 + 2, z=chunk.z((z0 + z1) / 2))
    rails(chunk, palette)
    side_walls(chunk, palette, offset=1.2)
    if z0 > 12:
        building_row(chunk, palette, rng, -1, 0, z0 - 2)
        building_row(chunk, palette, rng, 1, 0, z0 - 2)
    if chunk.length - z1 > 12:
        building_row(chunk, palette, rng, -1, z1 + 2)
        building_row(chunk, palette, rng, 1, z1 + 2)
    detail = chunk.water_holder()
    for i in range(4):
        model(detail, "Buoy", "Buoy", (rng.choice([-1, 1]) * rng.uniform(14, 30), -6.1, chunk.z(rng.uniform(z0, z1))),
              ["#ff6b6b", "#ffffff"])
    chunk.gate_trigger("startBridge", z0)
    chunk.gate_trigger("endBridge", z1)


def dress_water(chunk, palette, rng, banks="stone"):
    """A canal: the runner's ground is the water surface, which a boat rides."""
    lo, hi = chunk.road_span()
    cx = (lo + hi) / 2
    surface = chunk.ground.child("Water", (cx, -0.5, 0), tag="WaterSurface")
    collider(surface, (hi - lo + 4, 1, chunk.length))
    water_plane(chunk.ground, chunk, cx, hi - lo + 30, -0.15)
    for side, x in (("Left", lo - 2.0), ("Right", hi + 2.0)):
        shape(chunk.ground, "QuayEdge" + side, "box", (x, -0.3, 0), (1.0, 1.8, chunk.length), palette["kerb"])
    side_walls(chunk, palette, offset=1.8, look="kerb")
    for side in (-1, 1):
        x = (lo - 9) if side < 0 else (hi + 9)
        shape(chunk.two_side, "Quay", "box", (x, -0.4, 0), (12, 1.6, chunk.length), palette["walk"])
    building_row(chunk, palette, rng, -1, setback=10)
    building_row(chunk, palette, rng, 1, setback=10)
    street_lamps(chunk, palette)
    detail = chunk.water_holder()
    for i in range(5):
        shape(detail, "Foam", "plane", (cx + rng.uniform(-8, 8), -0.05, chunk.z(rng.uniform(3, chunk.length - 3))),
              (rng.uniform(1.0, 2.5), 1, rng.uniform(3, 7)), "#ffffff")


def dress_crossroads(chunk, palette, rng):
    """A square where a cross street meets the line. Everything that turns with the track sits under
    the junction holder and stays within the square, so the turned square still ends where the
    next chunk begins."""
    half = chunk.length / 2.0
    j = chunk.root.child("Junction")
    chunk.rotate = j
    chunk.root.children.remove(j)
    chunk.root.children.insert(1, j)
    # Ground of the junction turns with it; the square is the same either way round.
    g = j.child("Square", (0, -0.5, 0), layer="Zev-Terrain")
    shape(g, "Model", "box", (0, 0, 0), (2 * half, 1, 2 * half), palette["ground"])
    collider(g, (2 * half, 1, 2 * half))
    for lane in (-1, 0, 1):
        model(j, "Rails", "Rails%d" % chunk.length, (lane * LANE, 0.01, 0), [palette["bed"], palette["sleeper"], palette["rail"]])
        model(j, "CrossRails", "Rails%d" % chunk.length, (0, 0.02, lane * LANE), [palette["bed"], palette["sleeper"], palette["rail"]],
              rot=(0, 90, 0))
    for sx in (-1, 1):
        for sz in (-1, 1):
            name = rng.choice(["CityBlock", "CityTower"]) if palette is CITY else "HarbourHouse"
            materials = [rng.choice(palette["walls"]), rng.choice(palette["windows"]), rng.choice(palette["trims"])]
            model(j, "Corner", name, (sx * (half - 6.5), 0, sz * (half - 6.5)), materials, rot=(0, 90 if sx * sz > 0 else 0, 0))
            model(j, "Lamp", "Lamppost", (sx * 10.5, 0, sz * 10.5), [palette["pole"], palette["pole"], "LampGlow"],
                  rot=(0, 90 + 90 * sx, 0))
    shape(j, "Island", "cylinder", (0, 0.05, 0), (3.0, 0.1, 3.0), "#ffffff", segments=12)
    # The markers the runner's side rays find: beside the road just before the middle of the square.
    for name, x, left in (("CrossLeft", -9.0, True), ("CrossRight", 9.0, False)):
        m = chunk.root.child(name, (x, 2.5, chunk.z(half - 7)))
        collider(m, (1.0, 5.0, 14.0), trigger=True)
        m.comp("Crossroads", terrainCrossroads=chunk.root, leftCrossroads=left)


# ---- sky road -----------------------------------------------------------------------------------


def dress_sky(chunk, rng, gaps=(), pieces=9.0):
    """Floating road pieces high in the sky; `gaps` lists (lane, z0, z1) left open."""
    for lane in chunk.lanes_list():
        z = 0.0
        while z < chunk.length - 0.5:
            length = min(pieces, chunk.length - z)
            mid = z + length / 2
            if not any(g[0] == lane and g[1] <= mid <= g[2] for g in gaps):
                p = chunk.ground.child("Piece", (chunk.lane_x(lane), -0.4, chunk.z(mid)))
                shape(p, "Top", "chamferBox", (0, 0, 0), (4.6, 0.8, length - 0.6), [SKY["top"], SKY["edge"]], bevel=0.25)
                shape(p, "Glow", "box", (0, -0.55, 0), (3.6, 0.3, length - 1.6), "GlowPurple")
                collider(p, (4.6, 0.8, length - 0.6))
            z += length
    for i in range(3):
        side = -1 if i % 2 == 0 else 1
        model(chunk.two_side, "Island", "SkyIsland", (side * rng.uniform(22, 40), rng.uniform(-14, -4), chunk.z(rng.uniform(0, chunk.length))),
              [rng.choice(SKY["island"]), "#b7e4c7"], scale=(1.0, 1.0, 1.0))
    for i in range(4):
        model(chunk.decor, "Cloud", "Cloud", (rng.uniform(-45, 45), rng.uniform(-26, -12), chunk.z(rng.uniform(0, chunk.length))),
              ["#ffffff"], scale=(rng.uniform(0.8, 1.8),) * 3)


# ---- temple -------------------------------------------------------------------------------------


def dress_temple(chunk, rng, arch=True, water=True):
    lo, hi = chunk.road_span()
    g = chunk.ground.child("Floor", ((lo + hi) / 2, -0.5, 0))
    shape(g, "Model", "box", (0, 0, 0), (hi - lo, 1, chunk.length), TEMPLE["ground"])
    collider(g, (hi - lo + 6, 1, chunk.length))
    # Flagstones: a darker joint every few metres makes the floor read as stone.
    for z in range(0, chunk.length, 6):
        shape(chunk.ground, "Joint", "box", ((lo + hi) / 2, 0.01, chunk.z(z)), (hi - lo, 0.02, 0.3), TEMPLE["dark"])
    for lane in chunk.lanes_list()[:-1]:
        shape(chunk.ground, "Seam", "box", (chunk.lane_x(lane) + 2.5, 0.01, 0), (0.25, 0.02, chunk.length), TEMPLE["dark"])
    side_walls(chunk, TEMPLE, offset=1.5, look="kerb")
    for side, x in ((-1, lo - 3.5), (1, hi + 3.5)):
        shape(chunk.two_side, "Wall", "box", (x + side * 2.0, 1.0, 0), (3.0, 3.0, chunk.length), TEMPLE["stone"])
        for z in range(5, chunk.length, 10):
            model(chunk.two_side, "Column", "TempleColumn", (x, 0, chunk.z(z)), [TEMPLE["stone"], TEMPLE["vine"]],
                  scale=(1, rng.choice([0.8, 1.0, 1.0, 1.15]), 1))
            if z % 20 == 5:
                shape(chunk.two_side, "Torch", "box", (x - side * 1.0, 5.4, chunk.z(z)), (0.3, 0.6, 0.3), "GlowOrange")
        for i in range(3):
            model(chunk.two_side, "Tree", "TreeRound", (x + side * rng.uniform(7, 14), 0, chunk.z(rng.uniform(0, chunk.length))),
                  [TEMPLE["dark"], rng.choice([TEMPLE["moss"], TEMPLE["vine"], "#6a994e"])], scale=(1.6, 1.6, 1.6))
    if water:
        for side, x in ((-1, lo - 9), (1, hi + 9)):
            water_plane(chunk.water_holder(), chunk, x, 4, -0.3, material="TempleWater")
    if arch:
        model(chunk.decor, "Arch", "TempleArch", ((lo + hi) / 2, 0, chunk.z(chunk.length * 0.5)),
              [TEMPLE["stone"], TEMPLE["vine"], TEMPLE["dark"]])


def rng_for(code):
    return random.Random("mizzletrek-" + code)
