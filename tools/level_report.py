#!/usr/bin/env python3
"""Writes docs/levels.md: for each ordinary level its length, how long its recorded
three-star run takes, the enemies and hazards it uses, what its stars ask of the hero, and
a small overview map of the whole level (docs/levels/levelNN.png).

    tools/level_report.py [--exe build/debug/threeforms] [--root DIR] [--no-runs]

The run times come from playing each level headless with its recorded script
(tests/playthrough/levelNN.txt) until the next scene loads, so they include the opening
camera flight. --no-runs leaves the time column empty (no executable needed).

The map is drawn from the scene file, not rendered: ground and platforms brown, rock grey,
water blue, spikes red, lava orange, low gravity pale blue, enemies red squares, flyers
violet, stars yellow, the start white and the finish green. One pixel is a quarter unit; the map shows from below the
lowest rock to above the highest star.
Only the Python standard library is used.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import zlib
import struct

FPS = 60  # headless runs step at a fixed 60 frames a second
PX = 4  # map pixels per unit

# How high the hero reaches: a jump lifts its feet about 1.1 units and it touches a star
# about 1.5 units above them, so a star more than 3 units over the ground below it needs
# the crow's second jump (or a ledge the report does not see).
REACH = 3.0

COLOURS = {
    "sky": (28, 34, 48), "ground": (150, 105, 60), "rock": (96, 92, 90), "water": (60, 120, 220),
    "spikes": (220, 40, 40), "lava": (250, 140, 20), "gravity": (150, 200, 240),
    "enemy": (230, 60, 60), "air": (170, 90, 230), "star": (255, 220, 40), "start": (255, 255, 255),
    "finish": (60, 220, 90), "boulder": (200, 160, 120),
}


def world_rects(obj, origin=(0.0, 0.0)):
    """Every box collider under `obj`: (x0, y0, x1, y1, object) in world units."""
    px, py = obj.get("position", [0, 0, 0])[:2]
    x, y = origin[0] + px, origin[1] + py
    out = []
    for c in obj.get("colliders", []):
        if c.get("shape", "box") == "box":
            w, h = c.get("size", [1, 1])
            ox, oy = c.get("offset", [0, 0])
            out.append((x + ox - w / 2, y + oy - h / 2, x + ox + w / 2, y + oy + h / 2, obj))
    for ch in obj.get("children", []):
        out += world_rects(ch, (x, y))
    return out


def looks(obj):
    """The sprite names drawn by `obj` and its children."""
    names = [obj["sprite"]["sprite"]] if "sprite" in obj else []
    for ch in obj.get("children", []):
        names += looks(ch)
    return names


class LevelFacts:
    def __init__(self, index, scene):
        self.index = index
        self.title = scene.get("_about", "").split(": ", 1)[-1]
        self.grounds, self.rocks, self.hazards, self.enemies, self.air, self.stars = [], [], [], [], [], []
        self.finish = None
        self.gravity = None
        for o in scene["objects"]:
            name, tag = o.get("name", ""), o.get("tag")
            if "template" in o:
                pos = o.get("position", [0, 0, 0])
                kind = o["template"]
                if kind in AIR:
                    self.air.append((kind, pos[0], pos[1]))
                elif kind in HAZARD_TEMPLATES:
                    self.hazards.append((HAZARD_TEMPLATES[kind], (pos[0] - 0.6, pos[1] - 0.6,
                                                                 pos[0] + 0.6, pos[1] + 0.6, o)))
                elif kind not in NOT_ENEMIES:
                    self.enemies.append((kind, pos[0], pos[1]))
            elif tag == "yer":
                self.grounds += world_rects(o)
            elif name == "Rock":
                self.rocks += world_rects(o)
            elif tag == "yildiz":
                self.stars.append(tuple(o["position"][:2]))
            elif tag == "finishplace":
                self.finish = tuple(o["position"][:2])
            elif name == "othergravitycontroll" and o.get("children"):
                self.gravity = world_rects(o)
            elif tag == "water":
                self.hazards += [("water", r) for r in world_rects(o)]
            elif tag in ("enemy", "gucluenemy") and name != "Abyss":
                seen = looks(o)
                kind = "lava" if any("lava" in s for s in seen) else "spikes"
                self.hazards += [(kind, r) for r in world_rects(o)]
        solid = self.grounds + self.rocks
        self.x0 = min(r[0] for r in solid)
        self.x1 = max(r[2] for r in solid)

    def length(self):
        return self.finish[0] if self.finish else self.x1

    def ground_below(self, x, y):
        tops = [r[3] for r in self.grounds + self.rocks if r[0] <= x <= r[2] and r[3] <= y]
        return max(tops) if tops else None

    def star_needs(self):
        needs = []
        for x, y in self.stars:
            below = self.ground_below(x, y)
            if below is None:
                needs.append("a jump over a gap")
            elif y - below > REACH:
                needs.append("crow")
            else:
                needs.append("any form")
        return needs

    def uses(self):
        kinds = sorted({k for k, _, _ in self.enemies} | {k for k, _, _ in self.air})
        hazards = sorted({k for k, _ in self.hazards} | ({"low gravity"} if self.gravity else set()))
        return kinds, hazards


# Templates by what the player meets: flying enemies, hazards, and the level's own
# furniture (controls, canvas, invisible markers), which the report leaves out.
AIR = {"SmallFlyingMonster", "VerticalSmallFlyingMonster", "PathFlyer", "Ghost"}
HAZARD_TEMPLATES = {"Boulder": "boulder"}
NOT_ENEMIES = {"LevelCanvas", "LevelControls", "JumpMarker", "MakeMonsterActive", "BoulderTrigger"}


def run_time(exe, root, index):
    """Seconds from the level's load to the next scene's, playing its recorded script."""
    script = os.path.join(root, "tests", "playthrough", f"level{index:02d}.txt")
    if not os.path.exists(script):
        return None
    with tempfile.TemporaryDirectory() as d:
        r = subprocess.run([exe, "--data", root, "--headless", "--scene", str(index), "--seconds", "400",
                            "--input", script, "--dump", "out.json", "--save", ":memory:",
                            "--now", "2026-12-23 10:00:00"], cwd=d, capture_output=True, text=True)
        if r.returncode:
            sys.exit(f"level {index}: the headless run failed: {r.stderr.strip()}")
        loads = json.load(open(os.path.join(d, "out.json")))["loads"]
    later = [l["frame"] for l in loads if l["index"] != index]
    return later[0] / FPS if later else None


def png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw_map(facts, path):
    x_lo = facts.x0 - 2
    solid = facts.grounds + facts.rocks
    Y_LO = min(r[1] for r in solid) - 1
    Y_HI = max([r[3] for r in solid] + [y for _, y in facts.stars] + [y for _, _, y in facts.air]) + 3
    w = int((facts.x1 + 2 - x_lo) * PX)
    h = int((Y_HI - Y_LO) * PX)
    rows = [[COLOURS["sky"]] * w for _ in range(h)]

    def fill(x0, y0, x1, y1, colour):
        for py in range(max(0, int((Y_HI - y1) * PX)), min(h, int((Y_HI - y0) * PX) + 1)):
            row = rows[py]
            for px in range(max(0, int((x0 - x_lo) * PX)), min(w, int((x1 - x_lo) * PX) + 1)):
                row[px] = colour

    def dot(x, y, r, colour):
        fill(x - r, y - r, x + r, y + r, colour)

    if facts.gravity:
        for r in facts.gravity:
            fill(r[0], r[1], r[2], r[3], COLOURS["gravity"])
    for r in facts.rocks:
        fill(r[0], r[1], r[2], r[3], COLOURS["rock"])
    for r in facts.grounds:
        fill(r[0], r[1], r[2], r[3], COLOURS["ground"])
    for kind, r in facts.hazards:
        fill(r[0], r[1], r[2], r[3], COLOURS[kind])
    for _, x, y in facts.enemies:
        dot(x, y, 0.6, COLOURS["enemy"])
    for _, x, y in facts.air:
        dot(x, y, 0.5, COLOURS["air"])
    for x, y in facts.stars:
        dot(x, y, 0.5, COLOURS["star"])
    dot(0, 1, 0.4, COLOURS["start"])
    if facts.finish:
        fill(facts.finish[0] - 0.5, facts.finish[1] - 1.5, facts.finish[0] + 0.5, facts.finish[1] + 1.5,
             COLOURS["finish"])
    png(path, w, h, rows)


def main():
    ap = argparse.ArgumentParser()
    root_default = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    ap.add_argument("--root", default=root_default)
    ap.add_argument("--exe", default=os.path.join(root_default, "build", "debug", "threeforms"))
    ap.add_argument("--no-runs", action="store_true")
    a = ap.parse_args()
    maps = os.path.join(a.root, "docs", "levels")
    os.makedirs(maps, exist_ok=True)
    lines = ["# The levels", "",
             "Written by `tools/level_report.py` from the scene files and the recorded three-star runs",
             "(tests/playthrough/levelNN.txt); run it again after changing a level. *Length* is the",
             "finish's distance from the start in units. *Run* is the recorded run from the level's",
             "load to the next scene's, opening camera flight included. A star \"needs the crow\"",
             f"when it floats more than {REACH:g} units over the ground below it.", "",
             "Map colours: ground brown, rock grey, water blue, spikes red, lava orange, low gravity",
             "pale blue, enemies red, flyers violet, stars yellow, start white, finish green.", "",
             "| scene | name | length | run | enemies | hazards | stars need |",
             "|---|---|---|---|---|---|---|"]
    pictures = []
    total = 0.0
    for index in range(2, 16):
        path = os.path.join(a.root, "scenes", f"level{index:02d}.json")
        with open(path) as f:
            try:
                facts = LevelFacts(index, json.load(f))
            except (KeyError, ValueError) as e:
                sys.exit(f"{path}: cannot read the level: {e}")
        seconds = None if a.no_runs else run_time(os.path.abspath(a.exe), a.root, index)
        total += seconds or 0
        enemies, hazards = facts.uses()
        needs = ", ".join(f"{n}× {k}" if n > 1 else k for k, n in
                          sorted({k: facts.star_needs().count(k) for k in facts.star_needs()}.items()))
        lines.append(f"| {index} | {facts.title} | {facts.length():g} | "
                     f"{'' if seconds is None else f'{seconds:.1f} s'} | {', '.join(enemies) or '—'} | "
                     f"{', '.join(hazards) or '—'} | {needs} |")
        draw_map(facts, os.path.join(maps, f"level{index:02d}.png"))
        pictures += [f"### {index}: {facts.title}", "", f"![level {index}](levels/level{index:02d}.png)", ""]
    if not a.no_runs:
        lines += ["", f"All fourteen recorded runs together: {total / 60:.1f} minutes."]
    lines += ["", "## Maps", ""] + pictures
    with open(os.path.join(a.root, "docs", "levels.md"), "w") as f:
        f.write("\n".join(lines).rstrip() + "\n")


if __name__ == "__main__":
    main()
