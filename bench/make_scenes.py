#!/usr/bin/env python3
"""Writes the benchmark scenes under bench/scenes/ from scenes/test_hero.json:

  dense_level.json      the test level stretched to 400 units with a crowd of every
                        ground enemy kind and the small flyers (the densest level we have)
  patrol_N.json         the test level with N patrolling monsters (N = 10, 100, 1000)

Run it again when the test level or the enemy templates change:  bench/make_scenes.py
The build puts them in a data folder of their own with copies of scenes/templates and
assets/ (bench/CMakeLists.txt), so a run can also be watched with
  threeforms --data build/release/bench/data --headless --scene DenseLevel --seconds 60
"""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
OUT = os.path.join(HERE, "scenes")


def base(width):
    doc = json.load(open(os.path.join(ROOT, "scenes", "test_hero.json")))
    doc.pop("_about", None)
    doc["include"] = ["templates/ground_enemies.json", "templates/boss_and_air.json"]
    for o in doc["objects"]:
        if o["name"] == "yer":  # one long ground under everything
            o["position"] = [width / 2 - 10, -0.5, 0]
            o["colliders"][0]["size"] = [width + 20, 1]
            for c in o.get("children", []):
                c["scale"] = [width + 20, 1, 1]
        if o["name"] == "Controls":
            o["active"] = True
    return doc


def copy_of(template, name, x, y):
    return {"template": template, "name": name, "position": [x, y, 0]}


def patrol(n):
    spacing = 3.0
    doc = base(int(n * spacing) + 40)
    for i in range(n):
        doc["objects"].append(copy_of("PatrollingMonster", "Patrol%d" % i, 20 + i * spacing, 1.5))
    return doc


def dense():
    doc = base(400)
    kinds = [("PatrollingMonster", 1.5, 20), ("Giant", 2.0, 8), ("GuardingMonster", 1.5, 8),
             ("JumpingFollower", 1.5, 8), ("Zombie", 1.0, 8), ("SmallFlyingMonster", 4.0, 8),
             ("Ghost", 4.0, 4)]
    x = 15.0
    for kind, y, count in kinds:
        for i in range(count):
            doc["objects"].append(copy_of(kind, "%s%d" % (kind, i), x, y))
            x += 5.5
    doc["objects"].append(copy_of("MakeMonsterActive", "MakeMonsterActive", 0, 0))
    for i in range(20):
        doc["objects"].append(copy_of("JumpMarker", "JumpMarker%d" % i, 20 + i * 18, 0.5))
    return doc


def write(name, doc):
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(doc, f, indent=None, separators=(",", ":"))
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write("dense_level.json", dense())
    for n in (10, 100, 1000):
        write("patrol_%d.json" % n, patrol(n))
    scenes = [{"index": 0, "name": "DenseLevel", "file": "dense_level.json"}]
    for i, n in enumerate((10, 100, 1000)):
        scenes.append({"index": i + 1, "name": "Patrol%d" % n, "file": "patrol_%d.json" % n})
    with open(os.path.join(OUT, "manifest.json"), "w") as f:
        json.dump({"scenes": scenes}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
