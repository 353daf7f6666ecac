"""Building blocks of the track content: prefab nodes, renderers, colliders and the pieces every
chunk is made of (ground, walls, obstacles, pickups). make_track_content.py describes the chunks
with these; nothing here knows a particular city.

Coordinates: x sideways (lane n has its centre at x = 5 n), y up (the road surface is y = 0), z along
the track. Recipes give z from the start of the chunk (0 .. length); the prefab stores it relative
to the chunk centre, because the track places chunks by their centre.
"""

import math

LANE = 5.0

# Type numbers of the pickups (the item catalogue of the game).
ITEM = {
    "coin": 0, "key": 1, "sneaker": 2, "magnet": 3, "jetpack": 4, "trampoline": 5, "xpoint": 6,
    "hoverboard": 7, "scoreBooster": 8, "headStart": 9, "mysteryBox": 10, "hoverbike": 11,
    "balloon": 12, "missions": 13, "challenge": 14, "nextGate": 15, "roadBonus": 16, "boxBonus": 17,
    "startTunner": 18, "endTunner": 19, "jetball": 20, "doubleCoin": 21, "boomTNT": 22, "trap": 23,
    "spinWheel": 24, "chestTemple": 25, "waterRamp": 26, "playAudio": 27, "blueArrow": 28,
    "secretBox": 29, "startBridge": 30, "endBridge": 31, "endBag": 32,
}
BARRIER_NORMAL, BARRIER_ALWAYS_FALL, BARRIER_NEVER_FALL, BARRIER_SLOW = 0, 1, 2, 3
FALL_FRONT, FALL_BACK, FALL_BACK_SCENE, FALL_POLICE = 0, 1, 2, 3

LANES = {3: [-1, 0, 1], 4: [-1, 0, 1, 2], 5: [-2, -1, 0, 1, 2]}
# Width of the lane-count marker under the road: the runner reads more than 15 as four lanes and
# more than 20 as five.
MARKER_WIDTH = {3: 12, 4: 17, 5: 22}


def num(v):
    """Rounds to millimetres so the written files do not change with float noise."""
    if isinstance(v, bool) or isinstance(v, int):
        return v
    r = round(float(v), 3)
    if r == int(r) and abs(r) < 1e9:
        return int(r)
    return r


def vec(v):
    return [num(c) for c in v]


class Node:
    """One scene object of a prefab. References to other nodes are kept as nodes and written as
    paths from the chunk root."""

    def __init__(self, name, pos=(0, 0, 0), rot=None, scale=None, tag=None, layer=None, active=True):
        self.name = name
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.tag = tag
        self.layer = layer
        self.active = active
        self.parent = None
        self.children = []
        self.components = []
        self._names = {}

    def child(self, name, pos=(0, 0, 0), **kw):
        count = self._names.get(name, 0)
        self._names[name] = count + 1
        unique = name if count == 0 else "%s_%d" % (name, count + 1)
        kw.setdefault("layer", self.layer)  # ground stays ground all the way down
        n = Node(unique, pos, **kw)
        n.parent = self
        self.children.append(n)
        return n

    def comp(self, type_, **fields):
        self.components.append(dict(type=type_, **fields))
        return self

    def path(self):
        parts = []
        n = self
        while n.parent is not None:
            parts.append(n.name)
            n = n.parent
        return "/".join(reversed(parts))

    def to_json(self):
        j = {"name": self.name}
        if self.tag:
            j["tag"] = self.tag
        if self.layer:
            j["layer"] = self.layer
        if not self.active:
            j["active"] = False
        if any(self.pos):
            j["position"] = vec(self.pos)
        if self.rot and any(self.rot):
            j["rotation"] = vec(self.rot)
        if self.scale and tuple(self.scale) != (1, 1, 1):
            j["scale"] = vec(self.scale)
        if self.components:
            j["components"] = [encode_fields(c) for c in self.components]
        if self.children:
            j["children"] = [c.to_json() for c in self.children]
        return j


def encode_fields(value):
    if isinstance(value, Node):
        return value.path()
    if isinstance(value, dict):
        return {k: encode_fields(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [encode_fields(v) for v in value]
    if isinstance(value, float):
        return num(value)
    return value


# ---- renderers and colliders -------------------------------------------------------------------


def renderer(node, mesh, materials, size=None, bevel=None, segments=None, offset=None):
    fields = {"mesh": mesh}
    if size is not None:
        fields["meshSize"] = vec(size)
    if bevel is not None:
        fields["meshBevel"] = num(bevel)
    if segments is not None:
        fields["meshSegments"] = segments
    if offset is not None:
        fields["meshOffset"] = vec(offset)
    fields["materials"] = list(materials) if isinstance(materials, (list, tuple)) else [materials]
    node.comp("MeshRenderer", **fields)
    return node


def shape(parent, name, mesh, pos, size, materials, rot=None, bevel=None, segments=None):
    if mesh in ("box", "chamferBox") and size is not None and size[2] > 15:
        # Long straight parts are cut into pieces so they bend with the horizon (see Slab).
        n = parent.child(name, pos, rot=rot, scale=size)
        renderer(n, "Slab", materials)
        return n
    n = parent.child(name, pos, rot=rot)
    renderer(n, mesh, materials, size=size, bevel=bevel, segments=segments)
    return n


def model(parent, name, mesh, pos, materials, rot=None, scale=None):
    n = parent.child(name, pos, rot=rot, scale=scale)
    renderer(n, mesh, materials)
    return n


def collider(node, size, center=(0, 0, 0), trigger=False):
    fields = {"size": vec(size)}
    if any(center):
        fields["center"] = vec(center)
    if trigger:
        fields["isTrigger"] = True
    node.comp("BoxCollider", **fields)
    return node


def hit_part(obstacle, name, center, size, falling=FALL_BACK, kind=BARRIER_NORMAL, skis=False):
    """The part of an obstacle the runner can hit."""
    part = obstacle.child(name, layer="Zev-Barrier")
    collider(part, size, center)
    fields = {"parentBarrier": obstacle, "typeFalling": falling}
    if kind != BARRIER_NORMAL:
        fields["typeBarrier"] = kind
    if skis:
        fields["supportSkis"] = True
    part.comp("BarrierInformation", **fields)
    return part


class Chunk:
    """A chunk prefab under construction: the holders the track's chunk description points at."""

    def __init__(self, code, length, lanes=3):
        assert length in (40, 50, 60, 70, 80, 100, 120), "rails are made for these lengths"
        self.code = code
        self.length = length
        self.lanes = lanes
        self.root = Node(code)
        self.ground = self.root.child("Ground", layer="Zev-Terrain")
        self.displays = self.root.child("Displays")
        self.traffic = None
        self.insteads = self.root.child("Insteads")
        self.coins = self.root.child("Coins")
        self.coins_alt = self.root.child("CoinsAlt")
        self.decor = self.root.child("Decor")
        self.two_side = self.decor.child("TwoSide")
        self.water_decor = None
        self.rotate = None
        self.info = {
            "codeTerrain": code,
            "lengthTerrain": length,
            "containDisplays": self.displays,
            "containInsteads": self.insteads,
            "coinDisplays": self.coins,
            "coinInsteads": self.coins_alt,
            "objectTwoSide": self.two_side,
        }
        self.rows = 0
        self.marker()

    # -- placement helpers --
    def z(self, z):
        return z - self.length / 2.0

    def lane_x(self, lane):
        return lane * LANE

    def lanes_list(self):
        return LANES[self.lanes]

    def road_span(self):
        lanes = self.lanes_list()
        return lanes[0] * LANE - 2.5, lanes[-1] * LANE + 2.5

    def marker(self):
        lo, hi = self.road_span()
        centre = (lo + hi) / 2.0 if lo <= 0 <= hi else 0
        m = self.root.child("LaneMarker", (centre, -30, 0), scale=(MARKER_WIDTH[self.lanes], 1, self.length))
        collider(m, (1, 1, 1), trigger=True)

    def water_holder(self):
        if self.water_decor is None:
            self.water_decor = self.decor.child("WaterDetail")
            self.info["objectWater"] = self.water_decor
        return self.water_decor

    def traffic_holder(self):
        # Moving trains sit in a group of their own, which the chunk lists for collection.
        if self.traffic is None:
            self.traffic = self.root.child("Traffic")
            self.info["listObjectChilds"] = [self.traffic]
        return self.traffic

    def finish(self, subs=(), percent=0, menu=True, water=False, fog=False, fog_height=None):
        info = dict(self.info)
        if subs:
            info["listTerrainRan"] = list(subs)
            info["percentRan"] = percent
        if not menu:
            info["supportMenu"] = False
        if water:
            info["isWaterTerrain"] = True
        if fog:
            info["fakeFogWater"] = True
        if fog_height is not None:
            info["highFogWater"] = fog_height
        if self.rotate is not None:
            info["objectRotate"] = self.rotate
        self.root.components.insert(0, dict(type="TerrainInformation", **info))
        return self.root.to_json()

    # -- pickups --
    def coin_row(self, lane, z0, count, step=3.0, heights=None, alternate=False, holder=None):
        """A row of coins along a lane; `heights` gives each coin's height (default 1)."""
        self.rows += 1
        parent = holder or (self.coins_alt if alternate else self.coins)
        row = parent.child("Row%d" % self.rows)
        for i in range(count):
            y = heights[i] if heights else 1.0
            coin = row.child("Coin", (self.lane_x(lane), y, self.z(z0 + i * step)))
            gem = shape(coin, "Model", "gem", (0, 0, 0), (0.9, 1.1, 0.9), "CoinGem", segments=8)
            collider(coin, (1.4, 1.4, 1.4), trigger=True)
            coin.comp("ItemInformation", typeItem=ITEM["coin"], meshShow=gem, pointFllow=coin)
        return row

    def coin_arc(self, lane, z_mid, count=7, step=2.5, height=3.2, base=1.0, alternate=False):
        z0 = z_mid - (count - 1) * step / 2.0
        hs = [base + height * math.sin(math.pi * (i + 0.5) / count) for i in range(count)]
        return self.coin_row(lane, z0, count, step, hs, alternate)

    def item(self, kind, lane, z, y=1.3, percent=100, holder=None):
        parent = holder or self.displays
        n = parent.child(kind[0].upper() + kind[1:], (self.lane_x(lane), y, self.z(z)))
        fields = {"typeItem": ITEM[kind]}
        if percent != 100:
            fields["percentShow"] = percent
        mesh = None
        # Each power-up has its own model (game/track/track_models.cpp) in three parts: main, second,
        # glowing details (the same looks as game/objects/pickup_models.cpp gives the air trail's).
        looks = {
            "magnet": ("PickMagnet", ["#e63946", "#dde3ea", "GlowRed"]),
            "sneaker": ("PickSneaker", ["#f8f9fa", "#2dc653", "GlowGreen"]),
            "jetpack": ("PickJetpack", ["#f77f00", "#adb5bd", "GlowOrange"]),
            "xpoint": ("PickXPoint", ["#7b2cbf", "#ffffff", "GlowPurple"]),
            "doubleCoin": ("PickDoubleCoin", ["#ff4fd8", "#ffffff", "CoinGem"]),
            "hoverbike": ("PickHoverbike", ["#1d3557", "#f1faee", "GlowBlue"]),
            "jetball": ("PickJetBall", ["#90e0ef", "#fb8500", "GlowOrange"]),
            "balloon": ("PickBalloon", ["#ef476f", "#8b5e34", "GlowRed"]),
            "mysteryBox": ("PickMysteryBox", ["#7b2cbf", "#ffd23f", "CoinGem"]),
            "secretBox": ("PickSecretBox", ["#22223b", "#22223b", "GlowPurple"]),
            "spinWheel": ("PickSpinWheel", ["#ffbe0b", "#e63946", "GlowRed"]),
            "scoreBooster": ("PickScoreBooster", ["#3a0ca3", "#3a0ca3", "GlowGreen"]),
            "headStart": ("PickHeadStart", ["#0077b6", "#e63946", "GlowOrange"]),
            "hoverboard": ("PickHoverboard", ["#ff006e", "#ffd23f", "CoinGem"]),
            "key": ("KeyModel", ["CoinGem"]),
            "boxBonus": ("PowerBox", ["CoinGem", "GlowPurple"]),
            "chestTemple": ("TempleIdol", ["#b08968", "GlowGreen", "CoinGem"]),
        }
        if kind in looks:
            mesh = shape(n, "Mesh", looks[kind][0], (0, 0, 0), None, looks[kind][1])
            mesh.components[0].pop("meshSize", None)
            collider(n, (1.8, 1.8, 1.8), trigger=True)
        elif kind == "trampoline":
            mesh = model(n, "Mesh", "Trampoline", (0, -y, 0), ["#ff4d6d", "#ffd6e0", "#adb5bd"])
            collider(n, (3.0, 1.2, 3.0), (0, -y + 0.6, 0), trigger=True)
        elif kind == "boomTNT":
            mesh = model(n, "Mesh", "Barrel", (0, -y, 0), ["#d62828", "#1d1d1d", "GlowOrange"])
            collider(n, (1.4, 1.8, 1.4), (0, -y + 0.9, 0), trigger=True)
        elif kind == "blueArrow":
            mesh = model(n, "Mesh", "BlueChevrons", (0, -y, 0), ["GlowBlue"])
            collider(n, (3.0, 1.0, 3.0), (0, -y + 0.5, 0), trigger=True)
        elif kind in ("missions", "challenge"):
            # The token's model is made for each pass from the mission or the word in play.
            mesh = n.child("Mesh")
            collider(n, (1.8, 1.8, 1.8), trigger=True)
        elif kind == "roadBonus":
            mesh = shape(n, "Mesh", "cylinder", (0, 0.6, 0), (2.6, 0.25, 2.6), ["GlowPurple", "CoinGem"], rot=(90, 0, 0), segments=16)
            collider(n, (2.4, 2.4, 1.2), (0, 0.6, 0), trigger=True)
        else:
            raise ValueError("no look for pickup " + kind)
        fields["meshShow"] = mesh
        fields["pointFllow"] = n
        n.comp("ItemInformation", **fields)
        return n

    def water_ramp(self, lane, z):
        """A ramp on the water that throws a boat into the air."""
        n = self.displays.child("WaterRamp", (self.lane_x(lane), 0, self.z(z)))
        mesh = shape(n, "Mesh", "ramp", (0, 0.6, 0), (3.6, 1.2, 5.0), ["#f4a261", "#e76f51"])
        collider(n, (3.6, 1.6, 5.0), (0, 0.8, 0), trigger=True)
        n.comp("ItemInformation", typeItem=ITEM["waterRamp"], meshShow=mesh, pointFllow=n)
        return n

    def gate_trigger(self, kind, z):
        """A trigger across the whole road (tunnel and bridge ends)."""
        lo, hi = self.road_span()
        n = self.displays.child(kind[0].upper() + kind[1:], ((lo + hi) / 2, 3, self.z(z)))
        collider(n, (hi - lo + 6, 6, 1), trigger=True)
        n.comp("ItemInformation", typeItem=ITEM[kind], pointFllow=n)
        return n

    # -- obstacles --
    def barrier(self, kind, lane, z, look, percent=100, other=None, holder=None, mesh=None, y=0.0):
        """low: jump over it; high: roll under it; block: change lane."""
        parent = holder or self.displays
        name = {"low": "BarrierLow", "high": "BarrierHigh", "block": "BarrierBlock"}[kind]
        n = parent.child(name, (self.lane_x(lane), y, self.z(z)), tag="Barrier")
        mesh = mesh or {"low": "BarrierLow", "high": "BarrierHigh", "block": "BarrierWall"}[kind]
        model(n, "Model", mesh, (0, 0, 0), look)
        if kind == "low":
            hit_part(n, "Hit", (0, 0.7, 0), (4.2, 1.4, 0.6), FALL_FRONT)
            length = 0.6
        elif kind == "high":
            hit_part(n, "Hit", (0, 2.6, 0), (4.2, 1.2, 0.6), FALL_BACK)
            length = 0.6
        else:
            hit_part(n, "Hit", (0, 1.9, 0), (4.2, 3.8, 1.2), FALL_BACK)
            length = 1.2
        fields = {"lengthBarrier": length}
        if percent != 100:
            fields["percentShow"] = percent
        if other:
            fields["objectOther"] = other
        n.comp("BarrierController", **fields)
        return n

    def train(self, lane, z0, cars, livery, tag="GroundTrain", speed=0.0, percent=100, other=None,
              skis=False):
        """A train of `cars` cars whose back end is at z0 (the end nearest the runner)."""
        car_len = 12.4 if tag == "GroundTrain" else 10.4
        length = cars * car_len
        holder = self.traffic_holder() if speed else self.displays
        name = "Train" if tag == "GroundTrain" else "Tram"
        n = holder.child(name, (self.lane_x(lane), 0, self.z(z0 + length / 2.0)), tag=tag)
        cars_nodes = []
        for i in range(cars):
            zc = -length / 2.0 + car_len * (i + 0.5)
            mesh = "TrainCar" if tag == "GroundTrain" else "TramCar"
            cars_nodes.append(model(n, "Car", mesh, (0, 0, zc), ["#2b2d42", livery, "#e9ecef"]))
        height = 4.3 if tag == "GroundTrain" else 3.9
        hit_part(n, "Hit", (0, height / 2, 0), (3.0, height, length), FALL_BACK, skis=skis)
        lights = n.child("Lights", active=False)
        for x in (-0.9, 0.9):
            shape(lights, "Lamp", "box", (x, 1.2, -length / 2.0 - 0.05), (0.5, 0.35, 0.1), "LampGlow")
        fields = {"lengthBarrier": length, "listLights": lights, "listMaterials": cars_nodes}
        if speed:
            fields["speedMove"] = speed
            fields["distancePlay"] = 60
        if percent != 100:
            fields["percentShow"] = percent
        if other:
            fields["objectOther"] = other
        n.comp("BarrierController", **fields)
        return n, length

    def ramp(self, lane, z_end, height=4.3, length=12.0, colors=("#9c8c7a", "#6c757d")):
        """A ramp in a lane rising to `height` at z_end: walkable ground up to a train roof."""
        zc = self.z(z_end - length / 2.0)
        r = self.ground.child("Ramp", (self.lane_x(lane), 0, zc))
        shape(r, "Model", "ramp", (0, height / 2.0, 0), (3.4, height, length), list(colors))
        slope = math.degrees(math.atan2(height, length))
        run = math.hypot(height, length)
        surface = r.child("Surface", (0, height / 2.0 - 0.25, 0), rot=(-slope, 0, 0))
        collider(surface, (3.4, 0.5, run))
        return r
