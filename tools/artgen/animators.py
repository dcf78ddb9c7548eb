#!/usr/bin/env python3
"""Writes the animation controllers of the level content (assets/animators/*.json).

    tools/artgen/animators.py [--root DIR]

The state graphs follow the parameters each kind of object's game logic sets; the
sprite frames are those the sheets under assets/src/sprites/ draw. The hand-made
controllers hero.json, camera.json and menu.json are left alone.
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True


def clip(frames, fps=8, loop=True):
    return {"frames": frames, "fps": fps, "loop": loop}


def hero_forms():
    forms = [("wizard", 0, "isWizardDie"), ("crow", 1, "isCrowDie"), ("wolf", 2, "isWolfDie")]
    clips, states, tr = {}, [], []
    frames = {
        "idle": (["{f}_idle_0", "{f}_idle_1"], 3, True),
        "run": (["{f}_run_0", "{f}_run_1", "{f}_run_2", "{f}_run_3"], 10, True),
        "jump": (["{f}_jump_0"], 1, False),
        "fall": (["{f}_fall_0"], 1, False),
        "attack": (["{f}_attack_0", "{f}_attack_1"], 4, False),
        "howl": (["{f}_howl_0"], 1, False),
        "hurt": (["{f}_hurt_0", "{f}_idle_0"], 6, True),
        "death": (["{f}_death_0"], 1, False),
    }
    have = {"crow": {"run_2": "run_0", "run_3": "run_1", "attack_1": "attack_0"},
            "wolf": {"run_3": "run_1", "attack_1": "attack_0"}}
    for f, n, die in forms:
        for s, (fr, fps, loop) in frames.items():
            names = []
            for x in fr:
                x = x.format(f=f)
                short = x[len(f) + 1:]
                names.append("hero/" + f + "_" + have.get(f, {}).get(short, short))
            clips[f"{f}_{s}"] = clip(names, fps, loop)
            states.append({"name": f"{f}_{s}", "clip": f"{f}_{s}"})
        tr.append({"from": "any", "to": f"{f}_death", "conditions": [{"param": die}]})
    for f, n, _ in forms:
        tr.append({"from": "any", "to": f"{f}_idle", "toSelf": True,
                   "conditions": [{"param": "changeCharacter"}, {"param": "characterNo", "equals": n}]})
    for f, n, _ in forms:
        tr.append({"from": "any", "to": f"{f}_hurt",
                   "conditions": [{"param": "isHurting"}, {"param": "characterNo", "equals": n},
                                  {"param": "isFinish", "if": False}]})
    for f, n, _ in forms:
        s = lambda x: f"{f}_{x}"
        tr += [
            {"from": s("hurt"), "to": s("idle"), "conditions": [{"param": "hurtingBool", "if": False}]},
            {"from": s("idle"), "to": s("attack"), "conditions": [{"param": "isAttacking"}]},
            {"from": s("run"), "to": s("attack"), "conditions": [{"param": "isAttacking"}]},
            {"from": s("attack"), "to": s("idle"), "exitTime": 1},
            {"from": s("idle"), "to": s("howl"), "conditions": [{"param": "isHowling"}]},
            {"from": s("run"), "to": s("howl"), "conditions": [{"param": "isHowling"}]},
            {"from": s("howl"), "to": s("idle"), "conditions": [{"param": "isHowlingBool", "if": False}]},
        ]
        for g in ("idle", "run"):
            tr += [{"from": s(g), "to": s("jump"), "conditions": [
                       {"param": "isGrounded", "if": False}, {"param": "velocityy", "greater": 0.5}]},
                   {"from": s(g), "to": s("fall"), "conditions": [
                       {"param": "isGrounded", "if": False}, {"param": "velocityy", "less": -1.5}]}]
        tr += [
            {"from": s("jump"), "to": s("fall"), "conditions": [{"param": "velocityy", "less": 0}]},
            {"from": s("jump"), "to": s("idle"), "conditions": [{"param": "isGrounded", "if": True},
                                                                  {"param": "velocityy", "less": 0.5}]},
            {"from": s("fall"), "to": s("idle"), "conditions": [{"param": "isGrounded", "if": True}]},
            {"from": s("idle"), "to": s("run"), "conditions": [{"param": "velocityx", "greater": 0.1}]},
            {"from": s("run"), "to": s("idle"), "conditions": [{"param": "velocityx", "less": 0.1}]},
        ]
    return {"parameters": {"isGrounded": {"type": "bool", "default": True}, "velocityx": "float",
                           "velocityy": "float", "characterNo": "int", "changeCharacter": "trigger",
                           "isAttacking": "trigger", "isHowling": "trigger", "isHurting": "trigger",
                           "hurtingBool": "bool", "isHowlingBool": "bool", "isFinish": "bool",
                           "isWizardDie": "trigger", "isCrowDie": "trigger", "isWolfDie": "trigger"},
            "defaultState": "wizard_idle", "clips": clips, "states": states, "transitions": tr}


def walker(kind, sheet="enemies"):
    """Patrolling monster, giant and zombie: isWalking / isAttacking bools,
    isHurting / isDeading triggers."""
    p = f"{sheet}/{kind}_"
    clips = {"idle": clip([p + "idle_0"], 1), "walk": clip([p + "walk_0", p + "walk_1"], 5),
             "attack": clip([p + "attack_0", p + "walk_0"], 4),
             "hurt": clip([p + "hurt_0", p + "walk_0"], 8, False),
             "death": clip([p + "hurt_0", p + "death_0"], 4, False)}
    if kind == "zombie":
        clips["walk"] = clip([p + "rise_0", p + "walk_0", p + "walk_1"], 4)
    tr = [{"from": "any", "to": "death", "conditions": [{"param": "isDeading"}]},
          {"from": "any", "to": "hurt", "conditions": [{"param": "isHurting"}]},
          {"from": "hurt", "to": "walk", "exitTime": 1},
          {"from": "idle", "to": "attack", "conditions": [{"param": "isAttacking", "if": True}]},
          {"from": "walk", "to": "attack", "conditions": [{"param": "isAttacking", "if": True}]},
          {"from": "attack", "to": "walk", "conditions": [{"param": "isAttacking", "if": False}]},
          {"from": "idle", "to": "walk", "conditions": [{"param": "isWalking", "if": True}]},
          {"from": "walk", "to": "idle", "conditions": [{"param": "isWalking", "if": False}]}]
    return {"parameters": {"isWalking": "bool", "isAttacking": "bool", "isHurting": "trigger",
                           "isDeading": "trigger"},
            "defaultState": "idle" if kind == "zombie" else "walk", "clips": clips,
            "states": [{"name": n, "clip": n} for n in clips], "transitions": tr}


def chaser(kind, walk_param, jumping):
    """Guarding monster (walking) and jumping follower (walk, jump, fall): bools for the
    poses, hurting / die triggers."""
    p = f"enemies/{kind}_"
    clips = {"idle": clip([p + "idle_0"], 1), "walk": clip([p + "walk_0", p + "walk_1"], 6),
             "attack": clip([p + "attack_0", p + "walk_0"], 4),
             "hurt": clip([p + "hurt_0", p + "walk_0"], 8, False),
             "death": clip([p + "hurt_0", p + "death_0"], 4, False)}
    pars = {walk_param: "bool", "attack": "bool", "idle": "bool", "hurting": "trigger", "die": "trigger"}
    tr = [{"from": "any", "to": "death", "conditions": [{"param": "die"}]},
          {"from": "any", "to": "hurt", "conditions": [{"param": "hurting"}]},
          {"from": "hurt", "to": "idle", "exitTime": 1}]
    if jumping:
        clips["jump"] = clip([p + "walk_1"], 1, False)
        pars.update({"jump": "bool", "fall": "bool"})
        tr += [{"from": s, "to": "jump", "conditions": [{"param": "jump", "if": True}]}
               for s in ("idle", "walk", "attack")]
        tr += [{"from": "jump", "to": "idle", "conditions": [{"param": "jump", "if": False},
                                                             {"param": "fall", "if": False}]}]
    for s in ("idle", "walk"):
        tr.append({"from": s, "to": "attack", "conditions": [{"param": "attack", "if": True}]})
    tr += [{"from": "attack", "to": "idle", "conditions": [{"param": "attack", "if": False}]},
           {"from": "idle", "to": "walk", "conditions": [{"param": walk_param, "if": True}]},
           {"from": "walk", "to": "idle", "conditions": [{"param": walk_param, "if": False}]}]
    return {"parameters": pars, "defaultState": "idle", "clips": clips,
            "states": [{"name": n, "clip": n} for n in clips], "transitions": tr}


def one_trigger(loop_frames, fps, trigger, end_frames, end_fps=8, end_loop=False, sheet_param=None):
    clips = {"loop": clip(loop_frames, fps), "end": clip(end_frames, end_fps, end_loop)}
    return {"parameters": {trigger: "trigger"}, "defaultState": "loop", "clips": clips,
            "states": [{"name": "loop", "clip": "loop"}, {"name": "end", "clip": "end"}],
            "transitions": [{"from": "loop", "to": "end", "conditions": [{"param": trigger}]}]}


def bat():
    p = "enemies/bat_"
    clips = {"fly": clip([p + "fly_0", p + "fly_1"], 8), "rest": clip([p + "fly_0"], 1),
             "attack": clip([p + "fly_0", p + "hurt_0"], 8),
             "hurt": clip([p + "hurt_0", p + "fly_1"], 8, False),
             "death": clip([p + "death_0"], 1, False)}
    tr = [{"from": "any", "to": "death", "conditions": [{"param": "isDeading"}]},
          {"from": "any", "to": "hurt", "conditions": [{"param": "isHurting"}]},
          {"from": "hurt", "to": "fly", "exitTime": 1},
          {"from": "fly", "to": "attack", "conditions": [{"param": "isAttacking", "if": True}]},
          {"from": "attack", "to": "fly", "conditions": [{"param": "isAttacking", "if": False}]},
          {"from": "rest", "to": "fly", "conditions": [{"param": "isFlying", "if": True}]},
          {"from": "fly", "to": "rest", "conditions": [{"param": "isFlying", "if": False}]}]
    return {"parameters": {"isFlying": {"type": "bool", "default": True}, "isAttacking": "bool",
                           "isHurting": "trigger", "isDeading": "trigger"},
            "defaultState": "fly", "clips": clips,
            "states": [{"name": n, "clip": n} for n in clips], "transitions": tr}


def boss():
    p = "boss/skeleton_"
    clips = {"idle": clip([p + "idle_0", p + "idle_1"], 3),
             "attack": clip([p + "attack_0", p + "idle_0"], 3, False),
             "attack2": clip([p + "attack_0", p + "attack_0", p + "idle_0"], 4, False),
             "hurt": clip([p + "hurt_0", p + "idle_0", p + "hurt_0"], 8, False),
             "death": clip([p + "hurt_0", p + "death_0"], 3, False)}
    tr = [{"from": "any", "to": "death", "conditions": [{"param": "die"}]},
          {"from": "any", "to": "hurt", "conditions": [{"param": "hurt"}]},
          {"from": "any", "to": "attack", "conditions": [{"param": "attack"}]},
          {"from": "any", "to": "attack2", "conditions": [{"param": "attack2"}]},
          {"from": "hurt", "to": "idle", "exitTime": 1},
          {"from": "attack", "to": "idle", "exitTime": 1},
          {"from": "attack2", "to": "idle", "exitTime": 1}]
    return {"parameters": {"idle": "bool", "attack": "trigger", "attack2": "trigger",
                           "hurt": "trigger", "die": "trigger"},
            "defaultState": "idle", "clips": clips,
            "states": [{"name": n, "clip": n} for n in clips], "transitions": tr}


def knight():
    p = "story/knight_"
    clips = {"walk": clip([p + "walk_0", p + "walk_1"], 6), "idle": clip([p + "idle_0"], 1)}
    return {"parameters": {"idle": "bool"}, "defaultState": "walk", "clips": clips,
            "states": [{"name": n, "clip": n} for n in clips],
            "transitions": [{"from": "walk", "to": "idle", "conditions": [{"param": "idle", "if": True}]},
                            {"from": "idle", "to": "walk", "conditions": [{"param": "idle", "if": False}]}]}


def appear(trigger, before, after, fps=4):
    """Hidden (or a first look) until `trigger`, then a short appearance that stays."""
    clips = {"before": {"loop": True, "length": 1, "tracks": before},
             "after": {"loop": False, "length": 1, "tracks": after}}
    return {"parameters": {trigger: "trigger"}, "defaultState": "before", "clips": clips,
            "states": [{"name": "before", "clip": "before"}, {"name": "after", "clip": "after"}],
            "transitions": [{"from": "before", "to": "after", "conditions": [{"param": trigger}]}]}


def sprite_keys(frames, step):
    return [{"property": "sprite", "keys": [[i * step, f] for i, f in enumerate(frames)]}]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    out = os.path.join(ap.parse_args().root, "assets", "animators")
    smoke_puff = sprite_keys(["props/smoke_0", "props/smoke_1", "props/smoke_2", "props/smoke_1"], 0.15)
    smoke_puff.append({"property": "color", "keys": [[0, [1, 1, 1, 1]], [0.6, [1, 1, 1, 0]]]})
    ctl = {
        "heroforms": hero_forms(),
        "monster": walker("monster"),
        "giant": walker("giant"),
        "zombie": walker("zombie"),
        "guard": chaser("guard", "walking", False),
        "follower": chaser("follower", "walk", True),
        "smallflyer": one_trigger(["enemies/smallflyer_0", "enemies/smallflyer_1"], 8, "dead",
                                  ["enemies/smallflyer_hurt_0", "enemies/smallflyer_death_0"], 4),
        "ghost": {"clips": {"float": clip(["enemies/ghost_0", "enemies/ghost_1"], 2)},
                  "states": [{"name": "float", "clip": "float"}], "transitions": []},
        "bat": bat(),
        "boss": boss(),
        "bossfire": {"clips": {"burn": clip(["boss/fire_0", "boss/fire_1"], 10)},
                     "states": [{"name": "burn", "clip": "burn"}], "transitions": []},
        "lightning": {"clips": {"flash": clip(["boss/lightning_0", "boss/lightning_1"], 12)},
                      "states": [{"name": "flash", "clip": "flash"}], "transitions": []},
        "herofire": one_trigger(["hero/fire_0", "hero/fire_1"], 12, "fireattacking",
                                ["hero/fire_burst_0"], 4),
        "smoke": {"parameters": {"smoke": "trigger"}, "defaultState": "none",
                  "clips": {"puff": {"loop": False, "length": 0.6, "tracks": smoke_puff},
                            "none": {"loop": False, "length": 0.1, "tracks": [
                                {"property": "color", "keys": [[0, [1, 1, 1, 0]]]}]}},
                  "states": [{"name": "none", "clip": "none"}, {"name": "puff", "clip": "puff"}],
                  "transitions": [{"from": "any", "to": "puff", "toSelf": True,
                                   "conditions": [{"param": "smoke"}]},
                                  {"from": "puff", "to": "none", "exitTime": 1}]},
        "portal": one_trigger(["props/portal_0", "props/portal_1"], 3, "isinla",
                              ["props/portal_0", "props/portal_1"], 12, True),
        "fairy": {"clips": {"fly": clip(["props/fairy_0", "props/fairy_1"], 8)},
                  "states": [{"name": "fly", "clip": "fly"}], "transitions": []},
        "butterfly": {"clips": {"fly": clip(["props/butterfly_0", "props/butterfly_1"], 6)},
                      "states": [{"name": "fly", "clip": "fly"}], "transitions": []},
        "star": {"clips": {"spin": clip(["props/star", "props/star_1"], 3)},
                 "states": [{"name": "spin", "clip": "spin"}], "transitions": []},
        "hint": one_trigger(["story/red_arrow"], 1, "klavuzanim",
                            ["story/red_arrow", "story/bubble"], 2, True),
        "knight": knight(),
        "king": {"parameters": {"zarfiver": "trigger"}, "defaultState": "idle",
                 "clips": {"idle": clip(["story/king_idle_0", "story/king_idle_1"], 2),
                           "give": clip(["story/king_give_0"], 1, False)},
                 "states": [{"name": "idle", "clip": "idle"}, {"name": "give", "clip": "give"}],
                 "transitions": [{"from": "idle", "to": "give", "conditions": [{"param": "zarfiver"}]}]},
        "introwizard": appear("wizardol", [{"property": "color", "keys": [[0, [1, 1, 1, 0.25]]]}],
                              [{"property": "color", "keys": [[0, [1, 1, 1, 0.25]], [1, [1, 1, 1, 1]]]},
                               {"property": "sprite", "keys": [[0, "hero/wizard_idle_0"]]}]),
        "introsmoke": appear("wizardoldumantrigger",
                             [{"property": "color", "keys": [[0, [1, 1, 1, 0]]]}], smoke_puff),
        "lights": {"parameters": {"isikac": "trigger", "isikkapa": "trigger"}, "defaultState": "off",
                   "clips": {"off": {"loop": False, "length": 0.5, "tracks": [
                                 {"property": "color", "keys": [[0, [1, 0.95, 0.7, 0]]]}]},
                             "on": {"loop": False, "length": 1, "tracks": [
                                 {"property": "color", "keys": [[0, [1, 0.95, 0.7, 0]], [1, [1, 0.95, 0.7, 0.6]]]}]}},
                   "states": [{"name": "off", "clip": "off"}, {"name": "on", "clip": "on"}],
                   "transitions": [{"from": "any", "to": "on", "conditions": [{"param": "isikac"}]},
                                   {"from": "any", "to": "off", "conditions": [{"param": "isikkapa"}]}]},
    }
    fade = {"property": "color", "keys": [[0, [0, 0, 0, 0]], [1.5, [0, 0, 0, 0.85]]]}
    ctl["foreground"] = {"parameters": {"oyunbitisanim": "trigger"}, "defaultState": "clear",
                         "clips": {"clear": {"loop": False, "length": 0.1, "tracks": [
                                       {"property": "color", "keys": [[0, [0, 0, 0, 0]]]}]},
                                   "dark": {"loop": False, "length": 1.5, "tracks": [fade]}},
                         "states": [{"name": "clear", "clip": "clear"}, {"name": "dark", "clip": "dark"}],
                         "transitions": [{"from": "clear", "to": "dark", "conditions": [{"param": "oyunbitisanim"}]}]}
    ctl["introlights"] = {"parameters": {"isiktrigger": "trigger", "isiktrigger2": "trigger"},
                          "defaultState": "off", "clips": ctl["lights"]["clips"],
                          "states": ctl["lights"]["states"],
                          "transitions": [{"from": "any", "to": "on", "conditions": [{"param": "isiktrigger"}]},
                                          {"from": "any", "to": "off", "conditions": [{"param": "isiktrigger2"}]}]}
    ctl["finalwizard"] = {"parameters": {"mektup": "trigger"}, "defaultState": "idle",
                          "clips": {"idle": clip(["hero/wizard_idle_0", "hero/wizard_idle_1"], 3),
                                    "letter": clip(["hero/wizard_attack_1", "story/letter"], 2, True)},
                          "states": [{"name": "idle", "clip": "idle"}, {"name": "letter", "clip": "letter"}],
                          "transitions": [{"from": "idle", "to": "letter", "conditions": [{"param": "mektup"}]}]}
    ctl["closingtext"] = {"parameters": {"yaziyiac": "trigger", "yaziyikapa": "trigger"}, "defaultState": "hidden",
                          "clips": {"hidden": {"loop": False, "length": 0.1, "tracks": [
                                        {"property": "color", "keys": [[0, [1, 0.95, 0.8, 0]]]}]},
                                    "open": {"loop": False, "length": 1, "tracks": [
                                        {"property": "color", "keys": [[0, [1, 0.95, 0.8, 0]], [1, [1, 0.95, 0.8, 1]]]}]},
                                    "close": {"loop": False, "length": 1, "tracks": [
                                        {"property": "color", "keys": [[0, [1, 0.95, 0.8, 1]], [1, [1, 0.95, 0.8, 0]]]}]}},
                          "states": [{"name": "hidden", "clip": "hidden"}, {"name": "open", "clip": "open"},
                                     {"name": "close", "clip": "close"}],
                          "transitions": [{"from": "any", "to": "open", "conditions": [{"param": "yaziyiac"}]},
                                          {"from": "any", "to": "close", "conditions": [{"param": "yaziyikapa"}]}]}
    for name, c in ctl.items():
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(c, f, indent=1)
            f.write("\n")
    refresh_index(os.path.join(out, "..", ".."))
    print(f"animators: {len(ctl)} controllers")


def refresh_index(root):
    """New controllers must be in assets/index.json for the scene check."""
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import artgen
    artgen.write_index(os.path.join(root, "assets"))


if __name__ == "__main__":
    main()
