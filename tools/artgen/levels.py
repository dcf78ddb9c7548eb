#!/usr/bin/env python3
"""Builds the ordinary levels (scenes/level02.json ... level15.json) from the short
descriptions at the bottom of this file.

    tools/artgen/levels.py [--root DIR] [--only N]

Every level gets what the hero needs by name ("Main Camera" with its flight, the hero
"anakarakter" with "kod4" and "fireplace", the grounds "yer", "yer2", "yer3", the area
"othergravitycontroll"), the on-screen "Controls", the "Canvas" of the in-level buttons,
three stars and the finish. A level is laid out along x from 0 (the start) to its
finish; the grounds are one static body each, with one collider per piece: the piece's
top only (see GROUND_SLAB). Its sides and underside are the static "Rock", which is no
ground.
"""
import argparse
import sys

sys.dont_write_bytecode = True
import json
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from themes import THEMES, theme_of  # noqa: E402

GROUND_Y = 0.0  # top of the main ground

# A ground tells the hero it stands on it for as long as the hero touches it anywhere, and
# on a ground the hero is twenty times as heavy. So the side of a step must not be ground:
# a hero standing against it stayed heavy as it jumped, and the jump died a quarter unit
# up (or, let go, it came to rest on the step's edge, and every other jump failed). Only
# the top of a piece is ground: a slab GROUND_SLAB deep and GROUND_INSET short of each end.
# Below GROUND_DROP under its top the piece is "Rock": solid, and no ground.
#
# The three numbers were measured with the hero against steps (and are checked for every
# step of every level by tests/playthrough/step_jumps_test.cpp). The inset keeps the flat
# side of a hero pressed against the rock clear of the slab. A hero jumping up the rock
# slides over its edge and meets the slab's corner soon after, and the ground makes it
# heavy again as any edge of ground does; a smaller drop lets the rock's edge fling it
# several units up, a larger one leaves the rock's edge at the hero's waist, where it
# hangs on it. The drop fits steps STEP_HEIGHT high: on a 0.8 step the hero hangs on the
# slab's corner, and over a 0.6 step it walks onto the rock's edge.
GROUND_SLAB = 0.25
GROUND_INSET = 0.02
GROUND_DROP = 0.16
STEP_HEIGHT = 0.7

# How far a waking zombie rises at 60 frames a second (2 s at 300 × frame time a second).
ZOMBIE_RISE = 10.0
# The raised earth beyond each end of a level: as high as this over the ground (below the
# widgets' band at the top of the start view), as deep as the view goes, and this wide.
END_CLIFF_TOP = 2.5
END_CLIFF_BOTTOM = -14.0
END_CLIFF_WIDTH = 30.0


def obj(name, **kw):
    o = {"name": name}
    o.update(kw)
    return o


def box(w, h, trigger=False, offset=None, material=None):
    c = {"shape": "box", "size": [w, h]}
    if trigger:
        c["trigger"] = True
    if offset:
        c["offset"] = offset
    if material:
        c["material"] = material
    return c


def tiled(name, x, y, w, h, sheet_frame, tile_w=4.0, earth="props/earth"):
    """Pictures of a ground piece: the 4 x 1 unit tile repeated along its top edge and
    plain earth below, all children of the piece."""
    kids = []
    n = max(1, round(w / tile_w))
    sx = w / n / tile_w
    for i in range(n):
        kids.append(obj(f"{name}t{i}", position=[x - w / 2 + (i + 0.5) * w / n, y + h / 2 - 0.5, 1],
                        scale=[sx, 1, 1], sprite={"sprite": sheet_frame}))
    if h > 1:
        kids.append(obj(f"{name}fill", position=[x, y - 0.5, 1.1], scale=[w * 4, (h - 1) * 4, 1],
                        sprite={"sprite": earth}))
    return kids


class Level:
    def __init__(self, index, title, length, sky=None, theme=None, dark=None):
        """`theme` is a name from tools/artgen/themes.py (by default the one for the
        level's place in the row); `sky` a backdrop other than the theme's."""
        from darkness import DARK_LEVELS
        self.index = index
        self.dark = index in DARK_LEVELS if dark is None else dark
        self.title = title
        self.length = length
        self.theme = THEMES[theme or theme_of(index)]
        self.sky = sky or self.theme.backdrop
        self.grounds = {"yer": [], "yer2": [], "yer3": []}
        self.objects = []
        self.stars = []
        self.includes = set()
        self.gravity_area = None
        self.finish = None

    # --- pieces ---------------------------------------------------------------------
    def ground(self, x0, x1, top=GROUND_Y, depth=4, which="yer", look=None):
        self.grounds[which].append((x0, x1, top, depth, look or self.theme.ground))
        return self

    def platform(self, x0, x1, top, which="yer2", look=None):
        look = look or self.theme.platform
        return self.ground(x0, x1, top, 1, which, look)

    def star(self, x, y):
        self.stars.append((x, y))
        return self

    def add(self, o):
        self.objects.append(o)
        return self

    def lowgravity(self, x0, x1, y0, y1):
        self.gravity_area = (x0, x1, y0, y1)
        return self

    def hazard(self, name, x, y, w, h, kind):
        if kind == "spikes":
            return self.add(obj(name, tag="enemy", layer=10, position=[x, y + h / 2, 0],
                                body={"type": "static"}, colliders=[box(w, h)],
                                children=[obj("Look", position=[0, 0.05, 0.5], scale=[w / 0.95, h / 0.45, 1],
                                              sprite={"sprite": "props/spikes"})]))
        if kind == "lava":
            return self.add(obj(name, tag="gucluenemy", layer=10, position=[x, y, 0],
                                colliders=[box(w, h, trigger=True)],
                                children=[obj("Look", position=[0, 0, 0.5], scale=[w, h * 2, 1],
                                              sprite={"sprite": "props/lava"})]))
        raise ValueError(kind)

    def water(self, name, x, y, w):
        """Water the hero sinks to a stop in (`sukontrol` on a solid surface)."""
        return self.add(obj(name, tag="water", position=[x, y, 0], body={"type": "static"},
                            colliders=[box(w, 0.5)], components=[{"type": "sukontrol"}],
                            children=[obj("Look", position=[0, 0, -0.5], scale=[w * 16 / 28, 2, 1],
                                          sprite={"sprite": "props/water", "color": [1, 1, 1, 0.8]})]))

    def enemy(self, template, name, x, y, controller, sprite, **extra):
        self.includes.add("templates/ground_enemies.json")
        o = {"template": template, "name": name, "position": [x, y, 0]}
        ov = {"Monster" if template != "Giant" and template != "Zombie" else template:
              {"animator": {"controller": controller}, "sprite": {"sprite": sprite}}}
        if template == "Zombie":
            # A zombie rises ZOMBIE_RISE straight up when it wakes: it lies that deep in the
            # earth, behind the ground's pictures, and comes out of the ground to stand on it.
            # (`y` is where it stands; its waking area stays there.)
            ov["Zombie"]["position"] = [0, -ZOMBIE_RISE, 1.5]
        ov.update(extra.pop("overrides", {}))
        o["overrides"] = ov
        o.update(extra)
        return self.add(o)

    def air(self, template, name, x, y, controller=None, **extra):
        self.includes.add("templates/boss_and_air.json")
        o = {"template": template, "name": name, "position": [x, y, 0]}
        if controller:
            o["animator"] = {"controller": controller}
        o.update(extra)
        return self.add(o)

    def scenery(self, name, x, y, frame, scale=1.0, z=5, color=None, comps=None, animator=None):
        o = obj(name, position=[x, y, z], scale=[scale, scale, 1], sprite={"sprite": frame})
        if color:
            o["sprite"]["color"] = color
        if comps:
            o["components"] = comps
        if animator:
            o["animator"] = {"controller": animator}
        return self.add(o)

    def check_steps(self):
        """A piece standing on a lower one (or beside it) is a step, STEP_HEIGHT high."""
        pieces = [p for ps in self.grounds.values() for p in ps]
        for (x0, x1, top, depth, _) in pieces:
            for (u0, u1, under, _, _) in pieces:
                stands = x0 <= u1 and u0 <= x1 and top - depth < under < top
                if stands and abs(top - under - STEP_HEIGHT) > 1e-6:
                    raise ValueError(f"level {self.index}: the step {x0} … {x1} stands {top - under:g} above "
                                     f"the ground; steps are {STEP_HEIGHT} high (see GROUND_DROP)")

    # --- the scene ------------------------------------------------------------------
    def build(self):
        self.check_steps()
        objs = []
        cam = obj("Main Camera", position=[0, 2, -10], camera={"orthoSize": 6, "background": self.theme.background},
                  animator={"controller": f"flight{self.index:02d}"},
                  components=[{"type": "maincameracontroller", "anakarakter": "anakarakter",
                               "canvas": "Controls"}, {"type": "camerascript"}],
                  children=[obj("Sky", position=[0, 0, 40], scale=[120, 30, 1],
                                sprite={"sprite": self.sky})])
        objs.append(cam)
        objs.append(hero())
        objs.append(obj("Smoke", position=[0, 1, -0.5], sprite={"sprite": "props/smoke_0", "color": [1, 1, 1, 0]},
                        animator={"controller": "smoke"}, audio={"clip": "sfx/smoke"},
                        components=[{"type": "smokeanimationscript"}]))
        # The theme's far layers, sliding slower than the world as the camera moves.
        for layer in self.theme.layers:
            objs += layer.objects(self.length)
        rock = obj("Rock", position=[0, 0, 0], body={"type": "static"}, children=[])
        for name, pieces in self.grounds.items():
            g = obj(name, tag="yer", position=[0, 0, 0], body={"type": "static"},
                    components=[{"type": "gravitycontrol"}], children=[])
            for i, (x0, x1, top, depth, look) in enumerate(pieces):
                w, cx, cy = x1 - x0, (x0 + x1) / 2, top - depth / 2
                g["children"].append(obj(f"p{i}", position=[cx, top - GROUND_SLAB / 2, 0],
                                         colliders=[box(w - 2 * GROUND_INSET, GROUND_SLAB, material="default")]))
                g["children"] += tiled(f"p{i}", cx, cy, w, depth, look, earth=self.theme.earth)
                rock["children"].append(obj(f"{name}p{i}", position=[cx, cy - GROUND_DROP / 2, 0],
                                            colliders=[box(w, depth - GROUND_DROP, material="default")]))
            if not pieces:  # the hero looks the name up in every level
                g["position"] = [0, -200, 0]
                g["colliders"] = [box(1, 1)]
            objs.append(g)
        objs.append(rock)
        x0, x1, y0, y1 = self.gravity_area or (-100, -99, -100, -99)
        objs.append(obj("othergravitycontroll", position=[(x0 + x1) / 2, (y0 + y1) / 2, 0],
                        colliders=[box(x1 - x0, y1 - y0, trigger=True)],
                        components=[{"type": "othergravitycontroll"}],
                        children=[obj("Look", position=[0, 0, 3], scale=[(x1 - x0) / 2.5, (y1 - y0) / 1.0, 1],
                                      sprite={"sprite": "props/fog", "color": [0.85, 0.92, 1, 0.6]})]
                        if self.gravity_area else []))
        objs += self.objects
        # Raised earth beyond both ends: the level's first and last ground do not float over
        # the sky, and the earth stays below the widgets at the top of the view.
        pieces = [p for ps in self.grounds.values() for p in ps]
        start = min(x0 for (x0, _, _, _, _) in pieces)
        end = max(x1 for (_, x1, _, _, _) in pieces)
        for name, x0, x1 in (("StartCliff", start - END_CLIFF_WIDTH, start), ("EndCliff", end, end + END_CLIFF_WIDTH)):
            h = END_CLIFF_TOP - END_CLIFF_BOTTOM
            cx, cy = (x0 + x1) / 2, END_CLIFF_BOTTOM + h / 2
            objs.append(obj(name, position=[0, 0, 0], body={"type": "static"},
                            children=[obj("Rock", position=[cx, cy, 0], colliders=[box(x1 - x0, h)])] +
                            tiled(name, cx, cy, x1 - x0, h, self.theme.ground, earth=self.theme.earth)))
        # A wall at the far end keeps the hero on the ground in the seconds after the finish.
        objs.append(obj("EndWall", position=[end + 0.5, 3, 0], body={"type": "static"},
                        colliders=[box(1, 8)]))
        # Falling off the world ends the run like lava does.
        objs.append(obj("Abyss", tag="gucluenemy", position=[self.length / 2, -9, 0],
                        colliders=[box(self.length + 200, 2, trigger=True)]))
        assert len(self.stars) == 3, self.title
        for i, (x, y) in enumerate(self.stars, 1):
            objs.append(obj(f"Star{i}", tag="yildiz", position=[x, y, 0],
                            colliders=[{"shape": "circle", "radius": 0.5, "trigger": True}],
                            sprite={"sprite": "props/star"}, animator={"controller": "star"}))
        fx, fy = self.finish
        objs.append(obj("Finish", tag="finishplace", position=[fx, fy + 1.5, 0],
                        colliders=[box(2, 3, trigger=True)],
                        # The flag (1.9 wide) and the portal (1.75) side by side, both on the ground.
                        children=[obj("Flag", position=[-1.0, 0, 0.5], scale=[3, 3, 1], sprite={"sprite": "props/flag"}),
                                  obj("Portal", position=[1.0, -0.625, 0.6], scale=[2, 2, 1],
                                      sprite={"sprite": "props/portal_0"}, animator={"controller": "portal"})]))
        objs.append(controls())
        # The level-complete banner shows the level's name.
        canvas = {"template": "LevelCanvas", "name": "Canvas",
                  "components": [{"type": "LevelCompleteBanner", "levelName": self.title,
                                  "levelNameKey": f"level.{self.index}.name"}]}
        if self.theme.music != "music/level":  # the template's own loop is the meadow's
            canvas["overrides"] = {"Buttons/Music": {"audio": {"clip": self.theme.music}}}
        objs.append(canvas)
        includes = ["templates/level_canvas.json", "templates/level_controls.json"] + sorted(self.includes)
        from darkness import darken
        return darken(self, {"_about": f"Level {self.index}: {self.title}", "include": includes,
                             "templates": {"Fire": fire_template()}, "objects": objs})

    def flight(self):
        """The camera's look over the level before play: out to the finish and back."""
        far = max(10.0, self.finish[0] - 4)
        t = max(2.0, far / 25.0)
        return {"parameters": {"cameraactive": "trigger", "cameranotactive": "trigger"},
                "defaultState": "follow",
                "clips": {"flight": {"loop": False, "length": 4, "tracks": [
                              {"property": "position", "keys": [[0, [0, 2]], [min(3.5, t), [far, 2]], [4, [far, 2]]]}]},
                          "back": {"loop": False, "tracks": [
                              {"property": "position", "keys": [[0, [far, 2]], [0.5, [0, 2]]]}]}},
                "states": [{"name": "follow"}, {"name": "flight", "clip": "flight"}, {"name": "back", "clip": "back"}],
                "transitions": [{"from": "follow", "to": "flight", "conditions": [{"param": "cameraactive"}]},
                                {"from": "any", "to": "back", "conditions": [{"param": "cameranotactive"}]}]}


def fire_template():
    return {"name": "Fire", "tag": "fire", "layer": 9,
            "body": {"type": "dynamic", "mass": 0.1, "gravityScale": 0, "bullet": True},
            "colliders": [{"shape": "circle", "radius": 0.25}],
            "sprite": {"sprite": "hero/fire_0"}, "animator": {"controller": "herofire"},
            "components": [{"type": "ateshareketi"}]}


def hero():
    return obj("anakarakter", tag="anakarakter", layer=8, position=[0, 1.05, 0],
               body={"type": "dynamic", "mass": 1, "fixedRotation": True},
               colliders=[{"shape": "capsule", "size": [1, 2], "material": "default"}],
               sprite={"sprite": "hero/wizard_idle_0"}, animator={"controller": "heroforms"},
               audio={"volume": 1},
               components=[{"type": "anakarakterkontrol", "fire": "Fire", "light1": "anakarakter/Light",
                            "canlar": ["Controls/canyeri/h1", "Controls/canyeri/h2", "Controls/canyeri/h3"],
                            "canyeri": "Controls/canyeri", "yildiz": "Controls/yildiz",
                            "sprites": ["ui/stars_0", "ui/stars_1", "ui/stars_2", "ui/stars_3"],
                            "asilcanText": "Controls/lives",
                            "audioClipArray": ["sfx/attack", "sfx/jump", "sfx/step"],
                            "attack": "Controls/attack", "button": "Canvas/StopButton"}],
               children=[obj("kod4", layer=8, colliders=[box(1.2, 2.1, trigger=True)],
                             components=[{"type": "kod4", "friction": "fullFriction",
                                          "smallFriction": "smallFriction", "notFriction": "noFriction",
                                          "capsule2D": "anakarakter", "anakarakter": "anakarakter"}]),
                         obj("fireplace", position=[0.8, 0.2, 0]),
                         obj("Light", active=False, position=[0, 0, 2], scale=[4, 4, 1],
                             sprite={"sprite": "props/light", "color": [1, 0.9, 0.6, 0.45]})])


# The speech bubble's picture (story/panel) is 20 x 8 grid pixels with a dark rim one
# pixel wide and cut corners; stretched over 760 x 110 its white inside is 608 x 82 wide
# at the top and bottom rows. The words keep 14 pixels from the rim there, so that no
# letter lands on it, and are wrapped (or set smaller) to stay in that rectangle.
BUBBLE_SIZE = [760, 110]
BUBBLE_WORDS = [580, 80]


_ENGLISH = None


def words(key):
    """A text widget's words by key of the text tables (assets/text/<language>/*.json):
    the key, and the English words beside it for whoever reads the scene file."""
    global _ENGLISH
    if _ENGLISH is None:
        folder = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "text", "en")
        _ENGLISH = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith(".json"):
                with open(os.path.join(folder, name), encoding="utf-8") as f:
                    _ENGLISH.update(json.load(f))
    return {"key": key, "text": _ENGLISH[key]}


def speech(name, key, offset=(0, -170), active=False):
    """A speech bubble on the screen: a panel with the words of `key` on it (texts are
    drawn only by widgets, so the bubbles of the story are widgets, not world sprites)."""
    return obj(name, active=active, ui={"anchor": [0.5, 1], "offset": list(offset), "size": BUBBLE_SIZE},
               image={"sprite": "story/panel"},
               children=[obj("Words", ui={"anchor": [0.5, 0.5], "offset": [0, 0], "size": BUBBLE_WORDS},
                             text=dict(words(key), fontSize=30, color=[0.1, 0.1, 0.18, 1]))])


def controls():
    """The on-screen controls (scenes/templates/level_controls.json, kept by hand)."""
    return {"template": "LevelControls", "name": "Controls"}


# --- the levels -------------------------------------------------------------------------


def level_list():
    from level_designs import designs
    return designs(Level)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    ap.add_argument("--only", type=int)
    a = ap.parse_args()
    for lv in level_list():
        if a.only and lv.index != a.only:
            continue
        with open(os.path.join(a.root, "scenes", f"level{lv.index:02d}.json"), "w") as f:
            json.dump(lv.build(), f, indent=1)
            f.write("\n")
        with open(os.path.join(a.root, "assets", "animators", f"flight{lv.index:02d}.json"), "w") as f:
            json.dump(lv.flight(), f, indent=1)
            f.write("\n")
        print(f"level {lv.index}: {lv.title}")
    refresh_index(a.root)


def refresh_index(root):
    """New controllers must be in assets/index.json for the scene check."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import artgen
    artgen.write_index(os.path.join(root, "assets"))


if __name__ == "__main__":
    main()
