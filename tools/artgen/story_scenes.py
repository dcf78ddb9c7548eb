#!/usr/bin/env python3
"""Builds the story scenes: the intro (scenes/level01.json), the boss level
(scenes/bosslevel.json) and the closing scene (scenes/finalscene1.json).

    tools/artgen/story_scenes.py [--root DIR]
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
import levels  # noqa: E402
from levels import box, obj, speech, words  # noqa: E402


def floor(name, x0, x1, top=0.0, look="props/stone", tag="yer", depth=4):
    w = x1 - x0
    cx, cy = (x0 + x1) / 2, top - depth / 2
    return obj(name, tag=tag, body={"type": "static"}, components=[{"type": "gravitycontrol"}],
               children=[obj("p0", position=[cx, cy, 0], colliders=[box(w, depth, material="default")])] +
               levels.tiled("p0", cx, cy, w, depth, look))


# The boss arena: one fixed view that holds all of it at every shape from 4:3 (18.7 units
# wide at this height) to 21:9. Walls at its sides and a ceiling over it keep the hero in
# view; the skeleton stands at its right end with its lanes before it.
ARENA_LEFT, ARENA_RIGHT, ARENA_CEILING = 2.6, 20.6, 9.4
BOSS_X, BOSS_Y, BOSS_SCALE = 17.5, 2.56, 1.6  # its picture's feet on the floor
BOSS_VIEW = (11.6, 2.5, 7.0)  # the camera: x, y and half the view's height


def static_flight(x, y):
    """A camera that stays where it is during the level-start flight."""
    return {"parameters": {"cameraactive": "trigger", "cameranotactive": "trigger"},
            "defaultState": "follow",
            "clips": {"hold": {"loop": False, "length": 4, "tracks": [
                {"property": "position", "keys": [[0, [x, y]], [4, [x, y]]]}]}},
            "states": [{"name": "follow"}, {"name": "flight", "clip": "hold"}, {"name": "back", "clip": "hold"}],
            "transitions": [{"from": "follow", "to": "flight", "conditions": [{"param": "cameraactive"}]},
                            {"from": "any", "to": "back", "conditions": [{"param": "cameranotactive"}]}]}


def intro():
    """The throne room: the knight brings news, the king writes three letters, the
    wizard walks in, takes shape in smoke and gets the letter."""
    objs = [
        obj("Main Camera", position=[0, 2.5, -10], camera={"orthoSize": 5, "background": [0.12, 0.1, 0.2]},
            children=[obj("Wall", position=[0, 0, 40], scale=[100, 30, 1], sprite={"sprite": "props/night"})]),
        obj("baslangiclevel", components=[{"type": "baslangiclevelkontrol", "skip": "Canvas/Skip"}]),
        floor("Floor", -60, 30),
        obj("Throne", position=[6, 1.1, 1], scale=[2, 2, 1], sprite={"sprite": "story/throne"}),
        obj("King", position=[5, 1.05, 0], animator={"controller": "king"}, sprite={"sprite": "story/king_idle_0"},
            components=[{"type": "kingkontrol", "konusma2": "Canvas/King1", "konusma3": "Canvas/King2",
                         "konusma4": "Canvas/King3", "zarf1": "Letters/Letter1", "zarf2": "Letters/Letter2",
                         "zarf3": "Letters/Letter3"}]),
        obj("Letters", position=[2, 3.5, 0], children=[
            obj(f"Letter{i}", active=False, position=[(i - 2) * 1.4, 0, 0], scale=[1.2, 1.2, 1],
                sprite={"sprite": "story/letter"}) for i in (1, 2, 3)]),
        obj("Knight", position=[-47, 1.0, 0], animator={"controller": "knight"},
            sprite={"sprite": "story/knight_walk_0"},
            components=[{"type": "knightkontol", "konusma1": "Canvas/Knight"}]),
        obj("IntroWizard", position=[-51, 1.0, 0], animator={"controller": "introwizard"},
            sprite={"sprite": "hero/wizard_idle_0", "color": [1, 1, 1, 0.25]},
            components=[{"type": "baslangicwizardscript", "konusma": "Canvas/Wizard"}]),
        obj("IntroSmoke", position=[-51, 1.0, -0.5], scale=[2.5, 2.5, 1], animator={"controller": "introsmoke"},
            sprite={"sprite": "props/smoke_0", "color": [1, 1, 1, 0]},
            components=[{"type": "baslangicduman", "animator": "IntroSmoke", "takipedilen": "IntroWizard"}]),
    ]
    for i, (x, y, hiz, sx) in enumerate([(-4, 6.3, 0.4, 1), (5, 7.0, 0.3, -1)], 1):
        objs.append(obj(f"Cloud{i}", position=[x, y, 15], scale=[2 * sx, 2, 1], sprite={"sprite": "props/cloud"},
                        components=[{"type": "bulutkontrolbaslangic", "hiz": hiz}]))
    for i, x in enumerate((-5, 1.5, 8), 1):
        objs.append(obj(f"Lamp{i}", position=[x, 4.3, 2], scale=[3, 3, 1], animator={"controller": "introlights"},
                        sprite={"sprite": "props/light", "color": [1, 0.95, 0.7, 0]},
                        components=[{"type": "isikkontrolscript"}]))
    objs.append(obj("Canvas", children=[
        obj("Skip", ui={"anchor": [1, 1], "offset": [-70, -60], "size": [90, 90]}, image={"sprite": "ui/skip"},
            button={"onClick": [{"target": "baslangiclevel", "component": "baslangiclevelkontrol",
                                 "operation": "timeartir", "arg": 1}]}),
        obj("Title", ui={"anchor": [0.5, 1], "offset": [0, -60], "size": [900, 60]},
            text=dict(words("menu.title"), fontSize=48, color=[1, 0.9, 0.6, 1])),
        speech("Knight", "intro.knight"),
        speech("King1", "intro.king1"),
        speech("King2", "intro.king2"),
        speech("King3", "intro.king3"),
        speech("Wizard", "intro.wizard")]))
    return {"_about": "The story intro: 52 seconds in the king's hall, then the first level.",
            "objects": objs}


def boss_level():
    cam_x, cam_y, ortho = BOSS_VIEW
    objs = [
        obj("Main Camera", position=[cam_x, cam_y, -10], camera={"orthoSize": ortho, "background": [0.1, 0.08, 0.16]},
            animator={"controller": "flight16"},
            components=[{"type": "maincameracontroller", "anakarakter": "anakarakter", "canvas": "Controls"},
                        {"type": "camerascript"}],
            children=[obj("Sky", position=[0, 0, 40], scale=[120, 30, 1], sprite={"sprite": "props/night"}),
                      obj("Foreground", position=[0, 0, 5], scale=[60, 30, 1], animator={"controller": "foreground"},
                          sprite={"sprite": "props/mist", "color": [0, 0, 0, 0]},
                          components=[{"type": "onplankontrol", "anakarakter": "anakarakter"}]),
                      obj("BossForeground", position=[0, 0, 5.1], scale=[60, 30, 1],
                          animator={"controller": "foreground"},
                          sprite={"sprite": "props/mist", "color": [0, 0, 0, 0]},
                          components=[{"type": "sononplankontrol", "canavarolumu": "Boss/Boss"}])]),
    ]
    hero = levels.hero()
    hero["active"] = False
    hero["position"] = [4, 1.05, 0]
    # The hero comes in after the opening dialogue; its smoke starts with it.
    hero["children"].append(obj("Smoke", position=[0, 0, -0.5], sprite={"sprite": "props/smoke_0", "color": [1, 1, 1, 0]},
                                animator={"controller": "smoke"}, audio={"clip": "sfx/smoke"},
                                components=[{"type": "smokeanimationscript"}]))
    objs.append(hero)
    objs.append(floor("yer", -10, 34, depth=8))
    objs.append(floor("yer2", -40, -39))
    objs[-1]["children"][0]["position"] = [-100, -100, 0]
    objs.append(floor("yer3", -40, -39))
    objs[-1]["children"][0]["position"] = [-100, -102, 0]
    objs.append(obj("othergravitycontroll", position=[-100, -100, 0], colliders=[box(1, 1, trigger=True)],
                    components=[{"type": "othergravitycontroll"}]))
    # The walls are drawn up to 7 units, under the widgets at the top; above that, and the
    # ceiling, they are not drawn.
    for name, x in (("WallLeft", ARENA_LEFT - 0.5), ("WallRight", ARENA_RIGHT + 0.5)):
        objs.append(obj(name, position=[x, 5, 0], body={"type": "static"}, colliders=[box(1, 12)],
                        children=[obj(f"Block{i}", position=[0, i + 0.5 - 5, 1], scale=[1 / 4, 1, 1],
                                      sprite={"sprite": "props/stone"}) for i in range(7)]))
    objs.append(obj("Ceiling", position=[(ARENA_LEFT + ARENA_RIGHT) / 2, ARENA_CEILING + 0.5, 0],
                    body={"type": "static"}, colliders=[box(ARENA_RIGHT - ARENA_LEFT + 2, 1)]))
    objs.append({"template": "SkeletonBoss", "name": "Boss", "position": [BOSS_X, BOSS_Y, 0],
                 "overrides": {"Boss": {"animator": {"controller": "boss"}, "scale": [-BOSS_SCALE, BOSS_SCALE, 1]}}})
    objs.append(obj("Dialogue", children=[
        speech("Bubble1", "boss.who"),
        speech("Bubble2", "boss.bones")]))
    objs.append(obj("FinalChapter", components=[{"type": "finalbolum", "bubble1": "Dialogue/Bubble1",
                                                 "bubble2": "Dialogue/Bubble2", "anakarakter": "anakarakter",
                                                 "dusman": "Boss/Boss"}]))
    objs.append(obj("Abyss", tag="gucluenemy", position=[10, -9, 0], colliders=[box(200, 2, trigger=True)]))
    objs.append(levels.controls())
    # The level's clock stops when the fight is won: there is no finish area here.
    objs.append({"template": "LevelCanvas", "name": "Canvas",
                 "components": [{"type": "LevelTimer", "fight": "FinalChapter"}],
                 "overrides": {"Buttons/Music": {"audio": {"clip": "music/boss"}}}})
    scene = {"_about": "The boss level: the skeleton, its fire, five lanes of lightning, the final chapter.",
             "include": ["templates/level_canvas.json", "templates/level_controls.json", "templates/boss_and_air.json"],
             "templates": {"Fire": levels.fire_template()}, "objects": objs}
    return scene, static_flight(cam_x, cam_y)


def final_scene():
    objs = [
        obj("Main Camera", position=[0, 2.5, -10], camera={"orthoSize": 5, "background": [0.45, 0.75, 0.95]},
            children=[obj("Sky", position=[0, 0, 40], scale=[120, 30, 1], sprite={"sprite": "props/sky"})]),
        obj("FinalScene", components=[{"type": "finalscenecontroll"}, {"type": "soncollidercontroll"}]),
        floor("yer", -20, 20, look="props/ground"),
        floor("yer2", -40, -39),
        floor("yer3", -40, -39),
        obj("King", position=[5, 1.05, 0], animator={"controller": "king"}, sprite={"sprite": "story/king_idle_0"}),
        obj("Knight", position=[7, 1.0, 0], scale=[-1, 1, 1], sprite={"sprite": "story/knight_idle_0"},
            components=[{"type": "finalknightcontroll"}]),
        obj("FinalWizard", position=[2.5, 1.0, 0], animator={"controller": "finalwizard"},
            sprite={"sprite": "hero/wizard_idle_0"},
            components=[{"type": "finalwizardcontroll", "speakingBuble": "Canvas/Wizard"}]),
        obj("Lamp1", position=[-2, 4.5, 2], scale=[3, 3, 1], animator={"controller": "lights"},
            sprite={"sprite": "props/light", "color": [1, 0.95, 0.7, 0]}, components=[{"type": "finalisikkontrolscript"}]),
        obj("Lamp2", position=[6, 4.5, 2], scale=[3, 3, 1], animator={"controller": "lights"},
            sprite={"sprite": "props/light", "color": [1, 0.95, 0.7, 0]}, components=[{"type": "finalisikkontrolscript"}]),
        obj("Tree1", position=[-9, 2, 8], scale=[3, 3, 1], sprite={"sprite": "props/tree"}),
        obj("Tree2", position=[12, 2, 8], scale=[3, 3, 1], sprite={"sprite": "props/tree"}),
    ]
    for i, (x, y) in enumerate([(-6, 2.0), (9, 1.5)], 1):
        objs.append(obj(f"Butterfly{i}", position=[x, y, 2], sprite={"sprite": "props/butterfly_0"},
                        animator={"controller": "butterfly"},
                        components=[{"type": "butterflycontroll", "speed": 2, "turnDelay": 2}]))
    hero = obj("anakarakter", tag="anakarakter", layer=8, position=[-6, 1.05, 0],
               body={"type": "dynamic", "mass": 1, "fixedRotation": True},
               colliders=[{"shape": "capsule", "size": [1, 2], "material": "default"}],
               sprite={"sprite": "hero/wizard_idle_0"}, animator={"controller": "heroforms"},
               components=[{"type": "sonanakarakterkontrol", "fire": "Fire", "light1": "anakarakter/Light",
                            "canlar": ["Canvas/Hearts/h1", "Canvas/Hearts/h2", "Canvas/Hearts/h3"]}],
               children=[obj("kod1", colliders=[box(1.1, 0.4, trigger=True, offset=[0, -0.9])],
                             components=[{"type": "sonkod1", "kod4": "anakarakter/kod4"}]),
                         obj("kod4", colliders=[box(1.2, 2.1, trigger=True)],
                             components=[{"type": "sonkod4", "friction": "fullFriction", "smallFriction": "smallFriction",
                                          "notFriction": "noFriction", "capsule2D": "anakarakter",
                                          "anakarakter": "anakarakter", "kod1": "anakarakter/kod1"}]),
                         obj("fireplace", position=[0.8, 0.2, 0]),
                         obj("Light", active=False, position=[0, 0, 2], scale=[4, 4, 1],
                             sprite={"sprite": "props/light", "color": [1, 0.9, 0.6, 0.45]})])
    objs.append(hero)
    objs.append(obj("Canvas", children=[
        obj("Hearts", children=[obj(f"h{i}", ui={"anchor": [0, 1], "offset": [20 + 60 * i, -50], "size": [50, 50]},
                                    image={"sprite": "ui/heart"}) for i in (1, 2, 3)]),
        obj("ClosingText", ui={"anchor": [0.5, 0.5], "offset": [0, 120], "size": [1000, 200]},
            animator={"controller": "closingtext"},
            text=dict(words("closing.thanks"), fontSize=36, color=[1, 0.95, 0.8, 0]),
            components=[{"type": "yaziyiac"}]),
        speech("Wizard", "closing.wizard", offset=(0, -60)),
        obj("Keys", ui={"anchor": [0.5, 1], "offset": [0, -150], "size": [1000, 40]},
            text=dict(words("closing.keys"), fontSize=22, color=[1, 1, 1, 0.8])),
        final_controls()]))
    return {"_about": "The closing scene: king, knight and wizard in the sun; the closing text, then the menu.",
            "templates": {"Fire": levels.fire_template()}, "objects": objs}


def final_controls():
    """On-screen controls for the closing scene's hero, which reads keys: each button holds
    the keys (or the axis "Horizontal") the keyboard would, placed as in the levels."""
    def pad(name, anchor, offset, sprite, size=110, **button):
        return obj(name, ui={"anchor": anchor, "offset": offset, "size": [size, size], "touchOnly": True},
                   image={"sprite": sprite}, button=button)
    # R goes round the three forms: a clear picture takes the touch, the three form icons
    # inside it show what it does.
    forms = [("wizard", [0, 24]), ("crow", [-26, -22]), ("wolf", [26, -22])]
    form = obj("form", ui={"anchor": [1, 0], "offset": [-370, 60], "size": [100, 100], "touchOnly": True},
               image={"color": [1, 1, 1, 0]}, button={"holdKey": "R"},
               children=[obj(n, ui={"anchor": [0.5, 0.5], "offset": o, "size": [52, 52]},
                             image={"sprite": "ui/" + n}) for n, o in forms])
    return obj("Controls", children=[
        pad("left", [0, 0], [90, 90], "ui/arrow_left", slideIn=True, axis=-1),
        pad("right", [0, 0], [230, 90], "ui/arrow_right", slideIn=True, axis=1),
        pad("jump", [1, 0], [-90, 90], "ui/jump", slideIn=True, holdKey="Space"),
        # The wizard's fire and the wolf's howl: each acts only in its own form.
        pad("attack", [1, 0], [-230, 90], "ui/attack", slideIn=True, holdKey=["E", "Y"]),
        form])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    root = ap.parse_args().root

    def write(rel, data):
        with open(os.path.join(root, rel), "w") as f:
            json.dump(data, f, indent=1)
            f.write("\n")

    write("scenes/level01.json", intro())
    boss, flight = boss_level()
    write("scenes/bosslevel.json", boss)
    write("assets/animators/flight16.json", flight)
    write("scenes/finalscene1.json", final_scene())
    refresh_index(root)
    print("story scenes written")


def refresh_index(root):
    """New controllers must be in assets/index.json for the scene check."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import artgen
    artgen.write_index(os.path.join(root, "assets"))


if __name__ == "__main__":
    main()
