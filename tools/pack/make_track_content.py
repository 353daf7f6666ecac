#!/usr/bin/env python3
"""Writes the track content under content/track from the recipes in this file: one prefab per chunk,
the scene lists (catalogue.json) and the track controller's tuning (track.json).

    make_track_content.py [--out DIR]     write the content (default: content/track of this tree)
    make_track_content.py --check DIR     exit 1 when DIR differs from what the recipes give

Change a chunk here, run the script, and commit the recipes together with what they wrote; the
test suite runs --check so the two never drift apart.

Chosen scene values (units: lanes 5 apart, the runner about 2 tall, the road surface at y = 0):
  - world speed: numEditSpeed 40, so a run starts at 30 units/s (speed 0.75) and reaches 63 at the
    cap (1.58); the speed steps 0.003 every 2 s, about nine minutes from start to cap
  - score: pointBySpeed 0.5 per unit before the multiplier, about 15 a second at the start
  - 5 chunks laid ahead (6 on the sky road), recycled once their far end is 15 behind the runner
  - chunks 40 to 80 long; the first five chunks of each city are gentle and also loop the tutorial
  - parked trains 4.3 tall (a ramp of 12 leads up), trams 3.9; low barriers 1.4 (jump), high barriers
    open below 2.2 (roll), block barriers 3.8 (change lane); moving trains at -0.3 to -0.4 (15 to 20
    units/s towards the runner at the start speed, on top of the track)
  - side walls one lane beyond the edge lanes bounce a runner back; the lane-count marker 30 below
    the road is 12 wide for three lanes, 17 for four and 22 for five
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from track_dress import (CITY, HARBOUR, TEMPLE, dress_bridge, dress_crossroads, dress_sky,  # noqa: E402
                         dress_station, dress_street, dress_temple, dress_tunnel, dress_water, rng_for)
from track_kit import Chunk, model, shape  # noqa: E402

PACK_VERSION = 1

LOW = ["#f8f9fa", "#e63946", "#6c757d"]
HIGH = ["#f8f9fa", "#e63946", "#495057"]
BLOCK = ["#ffd166", "#1d1d1d", "#6c757d"]
TEMPLE_LOW = [TEMPLE["stone"], TEMPLE["moss"], TEMPLE["dark"]]
TEMPLE_HIGH = [TEMPLE["stone"], TEMPLE["dark"], TEMPLE["moss"]]
TEMPLE_BLOCK = [TEMPLE["dark"], "GlowGreen", TEMPLE["stone"]]
LIVERIES = ["#e63946", "#457b9d", "#2a9d8f", "#f4a261", "#8338ec", "#06d6a0", "#ef476f"]


def place(chunk, elems, look, rng):
    """Lays out a chunk's obstacles and pickups. z is measured from the start of the chunk."""
    for e in elems:
        kind, args = e[0], e[1:]
        if kind in ("low", "high", "block"):
            lane, z = args[0], args[1]
            percent = args[2] if len(args) > 2 else 100
            other = None
            if percent < 100:
                # When the barrier is left out, a row of coins takes its place.
                other = [chunk.coin_row(lane, z - 6, 5, alternate=True)]
            chunk.barrier(kind, lane, z, look[kind], percent, other, mesh=look.get(kind + "Mesh"))
        elif kind == "train" or kind == "tram":
            lane, z0, cars = args[0], args[1], args[2]
            opts = args[3] if len(args) > 3 else {}
            tag = "GroundTrain" if kind == "train" else "MonoTrain"
            percent = opts.get("percent", 100)
            other = None
            car = 12.4 if kind == "train" else 10.4
            if percent < 100:
                other = [chunk.coin_row(lane, z0, max(3, int(cars * car / 3)), alternate=True)]
            _, length = chunk.train(lane, z0, cars, opts.get("livery", rng.choice(LIVERIES)), tag,
                                    opts.get("speed", 0.0), percent, other, skis=opts.get("skis", False))
            if opts.get("ramp"):
                chunk.ramp(lane, z0, height=4.3 if kind == "train" else 3.9)
            if opts.get("roof"):
                top = (4.3 if kind == "train" else 3.9) + 1.0
                ramp = 12.0 if opts.get("ramp") else 0.0
                n = int((length + ramp - 2) // 3)
                start = z0 - ramp + 1
                heights = []
                for i in range(n):
                    z = start + 3 * i
                    heights.append(1.0 + (top - 1.0) * min(1.0, max(0.0, (z - (z0 - ramp)) / ramp)) if ramp and z < z0 else top)
                chunk.coin_row(lane, start, n, 3.0, heights)
        elif kind == "coins":
            lane, z0, n = args[0], args[1], args[2]
            y = args[3] if len(args) > 3 else 1.0
            chunk.coin_row(lane, z0, n, 3.0, [y] * n)
        elif kind == "arc":
            chunk.coin_arc(args[0], args[1])
        elif kind == "item":
            item, lane, z = args[0], args[1], args[2]
            percent = args[3] if len(args) > 3 else 100
            grounded = item in ("trampoline", "boomTNT", "blueArrow")
            chunk.item(item, lane, z, y=0.0 if grounded else 1.3, percent=percent)
        elif kind == "cones":
            lane, z = args
            for i in range(3):
                shape(chunk.decor, "Cone", "cone", (chunk.lane_x(lane) - 1.6 + 1.6 * i, 0.45, chunk.z(z)), (0.6, 0.9, 0.6),
                      ["#ff7b00", "#ffffff"], segments=8)
        elif kind == "log":
            lane, z = args
            chunk.barrier("low", lane, z, ["#8b5e34", "#d4a373", "#6f4518"], mesh="FloatingLog", y=-0.2)
        elif kind == "buoys":
            lane, z = args
            chunk.barrier("block", lane, z, ["#ff6b6b", "#ffffff", "#6c757d"], mesh="BarrierWall")
            for dx in (-1.8, 1.8):
                model(chunk.decor, "Buoy", "Buoy", (chunk.lane_x(lane) + dx, -0.2, chunk.z(z - 1.5)), ["#ff6b6b", "#ffffff"])
        elif kind == "wramp":
            lane, z = args
            chunk.water_ramp(lane, z)
        else:
            raise ValueError("unknown recipe element " + kind)


CITY_LOOK = {"low": LOW, "high": HIGH, "block": BLOCK}
TEMPLE_LOOK = {"low": TEMPLE_LOW, "high": TEMPLE_HIGH, "block": TEMPLE_BLOCK, "lowMesh": "TempleRuin",
               "blockMesh": "TempleIdol"}


def city(code, length, lanes, palette, elems, style="street", span=None, subs=(), percent=0, menu=True):
    chunk = Chunk(code, length, lanes)
    rng = rng_for(code)
    water = fog = False
    if style == "street":
        dress_street(chunk, palette, rng)
    elif style == "station":
        dress_station(chunk, palette, rng)
    elif style == "tunnel":
        dress_tunnel(chunk, palette, rng, *span)
    elif style == "bridge":
        dress_bridge(chunk, palette, rng, *span)
    elif style == "water":
        dress_water(chunk, palette, rng)
        water = fog = True
    elif style == "crossroads":
        dress_crossroads(chunk, palette, rng)
    else:
        raise ValueError(style)
    place(chunk, elems, CITY_LOOK, rng)
    return chunk.finish(subs, percent, menu, water, fog)


def sky(code, elems, gaps=(), menu=False):
    chunk = Chunk(code, 40, 3)
    rng = rng_for(code)
    dress_sky(chunk, rng, gaps)
    place(chunk, elems, CITY_LOOK, rng)
    return chunk.finish(menu=menu)


def temple(code, length, elems, arch=True, subs=(), percent=0):
    chunk = Chunk(code, length, 3)
    rng = rng_for(code)
    dress_temple(chunk, rng, arch)
    place(chunk, elems, TEMPLE_LOOK, rng)
    return chunk.finish(subs, percent)


# ---- Brickport: the red-brick city of rail yards -----------------------------------------------

def brickport():
    P = CITY
    c = {}
    c["U00"] = city("U00", 60, 3, P, [("coins", 0, 20, 9)])
    c["U01"] = city("U01", 50, 3, P, [("coins", -1, 10, 8)])
    c["U02"] = city("U02", 50, 3, P, [("low", 0, 30), ("arc", 0, 30), ("coins", 1, 6, 6)])
    c["U03"] = city("U03", 50, 3, P, [("coins", -1, 5, 4), ("coins", 0, 18, 4), ("coins", 1, 31, 4)],
                    subs=["U27"], percent=20)
    c["U04"] = city("U04", 50, 3, P, [("high", 1, 25), ("coins", 1, 16, 6, 0.8), ("coins", 0, 8, 5)])
    c["U05"] = city("U05", 60, 3, P, [("train", 0, 15, 2), ("coins", -1, 12, 11), ("coins", 1, 12, 11)],
                    subs=["U20"], percent=35)
    c["U06"] = city("U06", 80, 3, P, [("train", 0, 22, 3, {"ramp": True, "roof": True}),
                                     ("train", 1, 30, 2), ("low", -1, 40), ("arc", -1, 40)])
    c["U07"] = city("U07", 80, 3, P, [("train", -1, 50, 2, {"speed": -0.4}), ("coins", 0, 10, 20),
                                     ("low", 1, 45, 60)])
    c["U08"] = city("U08", 60, 4, P, [("low", 2, 15), ("high", -1, 30), ("block", 0, 45), ("coins", 1, 5, 16)])
    c["U09"] = city("U09", 80, 5, P, [("train", -2, 10, 3), ("train", 2, 20, 3), ("train", 0, 45, 2, {"ramp": True, "roof": True}),
                                     ("coins", -1, 8, 20), ("coins", 1, 30, 14)])
    c["U10"] = city("U10", 80, 3, P, [("train", 1, 25, 2), ("coins", -1, 20, 14), ("low", 0, 55), ("arc", 0, 55)],
                    style="tunnel", span=(15, 70), menu=False)
    c["U11"] = city("U11", 60, 3, P, [("arc", 0, 26), ("high", -1, 30), ("coins", 1, 10, 10)],
                    style="bridge", span=(12, 48))
    c["U12"] = city("U12", 40, 3, P, [("coins", 0, 2, 4)], style="crossroads", menu=False)
    c["U13"] = city("U13", 60, 3, P, [("low", -1, 10), ("high", 0, 22), ("low", 1, 34), ("block", -1, 48),
                                     ("coins", 0, 30, 8)], subs=["U22"], percent=30)
    c["U14"] = city("U14", 80, 3, P, [("train", -1, 20, 3, {"ramp": True, "roof": True}), ("train", 1, 30, 3),
                                     ("coins", 0, 52, 8)])
    c["U15"] = city("U15", 60, 3, P, [("item", "magnet", 0, 30, 50), ("coins", -1, 10, 10), ("coins", 1, 34, 8)])
    c["U16"] = city("U16", 60, 3, P, [("log", -1, 20), ("log", 1, 40), ("coins", 0, 8, 16)], style="water", menu=False)
    c["U17"] = city("U17", 60, 3, P, [("wramp", 0, 22), ("coins", 0, 30, 6, 4.0), ("buoys", -1, 45), ("coins", 1, 10, 12)],
                    style="water", menu=False)
    c["U18"] = city("U18", 60, 3, P, [("log", 0, 30), ("coins", -1, 10, 14), ("coins", 1, 10, 14)], style="water", menu=False)
    c["U19"] = city("U19", 60, 3, P, [("item", "jetpack", 0, 30, 40), ("coins", -1, 10, 12), ("coins", 1, 10, 12),
                                     ("item", "key", 1, 52, 15)])
    c["U20"] = city("U20", 60, 3, P, [("train", -1, 18, 2), ("coins", 0, 8, 14), ("coins", 1, 20, 10)])
    c["U21"] = city("U21", 80, 3, P, [("train", 1, 40, 2, {"speed": -0.3}), ("train", -1, 62, 1, {"speed": -0.3}),
                                     ("coins", 0, 10, 20)], subs=["U07"], percent=30)
    c["U22"] = city("U22", 60, 3, P, [("high", -1, 20), ("high", 1, 20), ("low", 0, 40), ("arc", 0, 40),
                                     ("coins", 0, 8, 4, 0.8), ("item", "key", 0, 52, 20)])
    c["U23"] = city("U23", 60, 4, P, [("item", "trampoline", 2, 30, 60), ("low", -1, 20), ("coins", 0, 10, 14),
                                     ("coins", 1, 34, 8)])
    c["U24"] = city("U24", 60, 3, P, [("block", 1, 15), ("block", 1, 32), ("cones", 1, 24), ("coins", 0, 6, 16),
                                     ("low", -1, 40), ("arc", -1, 40)])
    c["U25"] = city("U25", 70, 3, P, [("train", -1, 8, 4), ("train", 1, 8, 4), ("high", 0, 40), ("coins", 0, 12, 8),
                                     ("coins", 0, 46, 7)], style="station")
    c["U26"] = city("U26", 60, 3, P, [("tram", 1, 10, 2), ("tram", -1, 40, 1, {"speed": -0.3}), ("coins", 0, 6, 16)])
    c["U27"] = city("U27", 50, 3, P, [("item", "boomTNT", -1, 20), ("item", "boomTNT", 1, 35), ("coins", 0, 5, 12),
                                     ("item", "doubleCoin", 0, 45, 40)])
    c["U28"] = city("U28", 60, 3, P, [("item", "roadBonus", 0, 35, 30), ("arc", 0, 20), ("low", -1, 25), ("coins", 1, 10, 12)])
    c["U29"] = city("U29", 60, 3, P, [("item", "missions", -1, 25), ("item", "challenge", 1, 40), ("coins", 0, 8, 12),
                                     ("item", "mysteryBox", 0, 50, 20)])
    codes = ["U00", "U01", "U02", "U03", "U04", "U05", "U06", "U01", "U07", "U08", "U09", "U13", "U10", "U11",
             "U12", "U14", "U03", "U15", "U16", "U17", "U18", "U19", "U20", "U21", "U22", "U23", "U24", "U12",
             "U25", "U26", "U01", "U27", "U28", "U29", "U08", "U20"]
    return c, codes


# ---- Saltmere: the pastel harbour town of trams and canals -------------------------------------

def saltmere():
    P = HARBOUR
    c = {}
    c["S00"] = city("S00", 60, 3, P, [("coins", 0, 18, 10)])
    c["S01"] = city("S01", 50, 3, P, [("coins", 1, 10, 8)])
    c["S02"] = city("S02", 50, 3, P, [("low", 1, 30), ("arc", 1, 30), ("coins", -1, 8, 6)])
    c["S03"] = city("S03", 50, 3, P, [("coins", 1, 5, 4), ("coins", 0, 18, 4), ("coins", -1, 31, 4)],
                    subs=["S22"], percent=20)
    c["S04"] = city("S04", 50, 3, P, [("high", -1, 30), ("coins", -1, 21, 6, 0.8), ("coins", 0, 6, 5)])
    c["S05"] = city("S05", 60, 3, P, [("tram", 0, 15, 2), ("coins", -1, 10, 12), ("coins", 1, 10, 12)],
                    subs=["S19"], percent=30)
    c["S06"] = city("S06", 80, 3, P, [("train", 1, 25, 3, {"ramp": True, "roof": True, "livery": "#118ab2"}),
                                     ("low", 0, 50), ("arc", 0, 50), ("coins", -1, 10, 12)])
    c["S07"] = city("S07", 80, 3, P, [("tram", 0, 50, 2, {"speed": -0.35}), ("coins", -1, 10, 20), ("high", 1, 40, 60)])
    c["S08"] = city("S08", 60, 4, P, [("block", -1, 15), ("low", 1, 28), ("high", 2, 42), ("coins", 0, 5, 16),
                                     ("arc", 1, 28)])
    c["S09"] = city("S09", 80, 5, P, [("train", -2, 10, 4), ("train", 1, 20, 3, {"ramp": True, "roof": True}),
                                     ("tram", 2, 55, 2), ("coins", -1, 6, 22), ("coins", 0, 40, 12)])
    c["S10"] = city("S10", 60, 3, P, [("coins", 0, 8, 16), ("low", 1, 30), ("arc", 1, 30)], style="bridge", span=(10, 50))
    c["S11"] = city("S11", 60, 3, P, [("log", 0, 18), ("log", -1, 38), ("coins", 1, 8, 16)], style="water", menu=False)
    c["S12"] = city("S12", 60, 3, P, [("wramp", 1, 20), ("coins", 1, 28, 6, 4.0), ("log", 0, 40), ("coins", -1, 10, 14)],
                    style="water", menu=False)
    c["S13"] = city("S13", 60, 3, P, [("buoys", 1, 25), ("buoys", -1, 45), ("coins", 0, 8, 16)], style="water", menu=False)
    c["S14"] = city("S14", 60, 3, P, [("tram", -1, 18, 2), ("coins", 1, 12, 12), ("low", 0, 38), ("arc", 0, 38)],
                    style="tunnel", span=(10, 50), menu=False)
    c["S15"] = city("S15", 40, 3, P, [("coins", 0, 2, 4)], style="crossroads", menu=False)
    c["S16"] = city("S16", 60, 3, P, [("high", 1, 10), ("low", 0, 22), ("high", -1, 34), ("block", 1, 48), ("coins", 0, 28, 8)],
                    subs=["S20"], percent=25)
    c["S17"] = city("S17", 80, 3, P, [("tram", -1, 45, 2, {"speed": -0.35}), ("tram", 1, 68, 1, {"speed": -0.3}),
                                     ("coins", 0, 10, 22)])
    c["S18"] = city("S18", 60, 3, P, [("item", "hoverbike", 0, 30, 40), ("coins", -1, 10, 12), ("coins", 1, 10, 12),
                                     ("item", "sneaker", -1, 50, 40)])
    c["S19"] = city("S19", 60, 3, P, [("tram", -1, 16, 2), ("coins", 0, 8, 14), ("coins", 1, 22, 10)])
    c["S20"] = city("S20", 60, 4, P, [("item", "trampoline", -1, 28, 60), ("low", 2, 20), ("coins", 0, 10, 14),
                                     ("coins", 1, 30, 8)])
    c["S21"] = city("S21", 70, 3, P, [("tram", -1, 10, 3), ("tram", 1, 14, 3), ("high", 0, 36), ("coins", 0, 10, 8),
                                     ("coins", 0, 44, 8)], style="station")
    c["S22"] = city("S22", 60, 3, P, [("item", "boomTNT", 0, 20), ("item", "blueArrow", 1, 30, 50), ("coins", -1, 8, 14),
                                     ("item", "xpoint", 0, 45, 30)])
    c["S23"] = city("S23", 60, 3, P, [("item", "roadBonus", 1, 36, 30), ("arc", 1, 20), ("low", 0, 26), ("coins", -1, 10, 12)])
    c["S24"] = city("S24", 60, 3, P, [("item", "missions", 1, 20), ("item", "challenge", -1, 38), ("coins", 0, 6, 14),
                                     ("item", "mysteryBox", 0, 52, 20)])
    c["S25"] = city("S25", 60, 5, P, [("block", -2, 14), ("block", 2, 14), ("low", 0, 30), ("arc", 0, 30),
                                     ("high", -1, 44), ("high", 1, 44), ("coins", 0, 40, 6, 0.8)])
    c["S26"] = city("S26", 80, 3, P, [("train", -1, 20, 4, {"ramp": True, "roof": True}), ("train", 0, 40, 2),
                                     ("coins", 1, 10, 22)])
    c["S27"] = city("S27", 60, 3, P, [("item", "secretBox", -1, 24, 40), ("item", "spinWheel", 1, 40, 30), ("coins", 0, 8, 16)])
    codes = ["S00", "S01", "S02", "S03", "S04", "S05", "S06", "S01", "S07", "S08", "S09", "S10", "S11", "S12", "S13",
             "S14", "S15", "S16", "S17", "S18", "S19", "S20", "S21", "S03", "S22", "S23", "S24", "S25", "S26", "S15",
             "S27", "S01", "S08", "S16"]
    return c, codes


# ---- the sky road of the road bonus ------------------------------------------------------------

def sky_road():
    c = {}
    c["B00"] = sky("B00", [("coins", 0, 4, 12)])
    c["B01"] = sky("B01", [("coins", -1, 2, 13), ("coins", 1, 2, 13)])
    c["B02"] = sky("B02", [("arc", 0, 20), ("coins", -1, 6, 10)], gaps=[(0, 16, 24)])
    c["B03"] = sky("B03", [("coins", 1, 2, 13), ("arc", -1, 20)], gaps=[(-1, 16, 24)])
    c["B04"] = sky("B04", [("coins", 0, 2, 13), ("item", "magnet", -1, 20, 40)])
    c["B05"] = sky("B05", [("arc", 1, 20), ("coins", 0, 2, 13)], gaps=[(1, 16, 24)])
    c["B06"] = sky("B06", [("coins", -1, 2, 13), ("coins", 1, 2, 13), ("arc", 0, 30)], gaps=[(0, 25, 34)])
    c["B07"] = sky("B07", [("coins", 0, 2, 13)])
    c["B08"] = sky("B08", [("arc", -1, 12), ("arc", 1, 30)], gaps=[(-1, 7, 16), (1, 25, 34)])
    c["B09"] = sky("B09", [("coins", -1, 2, 13), ("coins", 0, 2, 13), ("coins", 1, 2, 13)])
    c["B10"] = sky("B10", [("arc", 0, 20), ("coins", 1, 4, 12)], gaps=[(0, 16, 24)])
    c["B11"] = sky("B11", [("coins", 0, 2, 8), ("item", "boxBonus", 0, 32)])
    codes = ["B%02d" % i for i in range(12)]
    return c, codes


# ---- the sunken temple -------------------------------------------------------------------------

def sunken_temple():
    c = {}
    c["T00"] = temple("T00", 60, [("coins", 0, 14, 12)])
    c["T01"] = temple("T01", 60, [("low", 0, 30), ("arc", 0, 30), ("coins", -1, 8, 8)], arch=False)
    c["T02"] = temple("T02", 60, [("high", -1, 25), ("coins", -1, 16, 6, 0.8), ("coins", 1, 10, 14)])
    c["T03"] = temple("T03", 60, [("block", 1, 20), ("low", -1, 36), ("arc", -1, 36), ("coins", 0, 8, 16)], arch=False)
    c["T04"] = temple("T04", 60, [("high", 0, 18), ("high", 1, 18), ("coins", -1, 8, 16)])
    c["T05"] = temple("T05", 60, [("item", "chestTemple", 0, 40), ("coins", 0, 8, 8), ("low", 1, 30)], arch=False)
    c["T06"] = temple("T06", 60, [("block", -1, 15), ("block", 1, 15), ("low", 0, 40), ("arc", 0, 40), ("coins", 0, 2, 4)])
    c["T07"] = temple("T07", 60, [("low", -1, 14), ("high", 0, 28), ("low", 1, 42), ("coins", 0, 36, 8)], arch=False,
                      subs=["T09"], percent=30)
    c["T08"] = temple("T08", 60, [("coins", -1, 6, 16), ("coins", 1, 6, 16), ("block", 0, 30)])
    c["T09"] = temple("T09", 60, [("high", -1, 20), ("block", 0, 34), ("low", 1, 48), ("coins", 1, 8, 10)], arch=False)
    c["T10"] = temple("T10", 60, [("item", "chestTemple", 1, 44), ("coins", 1, 8, 10), ("high", 0, 28), ("coins", -1, 20, 10)])
    c["T11"] = temple("T11", 60, [("low", 0, 16), ("low", -1, 32), ("low", 1, 48), ("arc", 0, 16), ("arc", -1, 32)], arch=False)
    c["T12"] = temple("T12", 60, [("block", 0, 25), ("coins", -1, 10, 16), ("coins", 1, 10, 16)])
    c["T13"] = temple("T13", 60, [("coins", 0, 6, 14), ("item", "chestTemple", -1, 50)], arch=True)
    codes = ["T%02d" % i for i in range(14)]
    return c, codes


SCENES = [
    ("Brickport", "normal", "city1", brickport),
    ("Saltmere", "normal", "city2", saltmere),
    ("Sky Road", "bonus", "bonus", sky_road),
    ("Sunken Temple", "temple", "temple", sunken_temple),
]

TRACK = {
    "name": "Track",
    "components": [{
        "type": "TerrainController",
        "maxShowTerrainFront": 5, "maxShowTerrainBack": 5,
        "numEditSpeed": 40, "pointBySpeed": 0.5, "timeChangeSpeed": 2, "stepSpeedMove": 0.003,
        "destanShowMore": 15, "distanEffect": 3, "speedEffect": 0.25,
        "fakeFogWater": "FakeFogWater",
    }],
    "children": [{
        "name": "FakeFogWater", "active": False, "position": [0, -2.5, 60],
        "components": [{"type": "MeshRenderer", "mesh": "plane", "meshSize": [90, 1, 240], "meshSegments": 4,
                        "materials": ["FogWater"]}],
    }, {
        # The sun, low in the south-west, so buildings on both sides show a lit and a shaded face.
        "name": "Sun", "rotation": [52, 28, 0],
        "components": [{"type": "Light", "color": "#fff0d6", "intensity": 0.7}],
    }],
}


def build():
    """Every file of content/track: relative path -> JSON value."""
    files = {}
    terrains = []
    scenes = []
    for name, kind, folder, make in SCENES:
        chunks, codes = make()
        for code in sorted(chunks):
            files["%s/%s.json" % (folder, code)] = chunks[code]
            terrains.append({"name": code, "file": "%s/%s.json" % (folder, code)})
        missing = [c for c in codes if c not in chunks]
        assert not missing, "scene %s lists codes without a chunk: %s" % (name, missing)
        scenes.append({"name": name, "kind": kind, "codes": codes})
    files["catalogue.json"] = {"version": PACK_VERSION, "terrains": terrains, "scenes": scenes}
    files["track.json"] = TRACK
    return files


def dumps(value, indent=0):
    """JSON with one object member per line and short lists kept on one line, so diffs stay readable."""
    pad = " " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s "%s": %s' % (pad, k, dumps(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value) or all(
                isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v) for v in value):
            return json.dumps(value, separators=(", ", ": "))
        items = [pad + " " + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def render(files):
    return {path: dumps(value) + "\n" for path, value in files.items()}


def check(directory, texts):
    problems = []
    for path, text in sorted(texts.items()):
        full = os.path.join(directory, path)
        try:
            with open(full, encoding="utf-8") as f:
                if f.read() != text:
                    problems.append("differs: " + path)
        except OSError:
            problems.append("missing: " + path)
    for root, _, names in os.walk(directory):
        for n in names:
            if n.endswith(".json"):
                rel = os.path.relpath(os.path.join(root, n), directory).replace(os.sep, "/")
                if rel not in texts:
                    problems.append("not made by the recipes: " + rel)
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.normpath(os.path.join(here, "..", "..", "content", "track"))
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--out", default=default, help="folder to write (default: %(default)s)")
    ap.add_argument("--check", metavar="DIR", help="compare DIR with the recipes instead of writing")
    args = ap.parse_args()
    texts = render(build())
    if args.check:
        problems = check(args.check, texts)
        for p in problems:
            print("track content is stale, " + p, file=sys.stderr)
        if problems:
            print("run tools/pack/make_track_content.py and commit what it writes", file=sys.stderr)
        return 1 if problems else 0
    for path, text in texts.items():
        full = os.path.join(args.out, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    for root, _, names in os.walk(args.out):
        for n in names:
            rel = os.path.relpath(os.path.join(root, n), args.out).replace(os.sep, "/")
            if n.endswith(".json") and rel not in texts:
                os.remove(os.path.join(root, n))
    print("wrote %d files to %s" % (len(texts), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
