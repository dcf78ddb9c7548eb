#!/usr/bin/env python3
"""Plays a level headless with an input script and prints how the run went: the hero's
position every half second, stars, hearts, the finish and the scenes loaded.

    tools/artgen/tryrun.py SCENE SCRIPT SECONDS [--exe build/x/threeforms] [--every 0.5]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("scene")
    ap.add_argument("script")
    ap.add_argument("seconds", type=float)
    ap.add_argument("--exe", default="build/content/threeforms")
    ap.add_argument("--every", type=float, default=0.5)
    ap.add_argument("--from", dest="start", type=float, default=6.5)
    ap.add_argument("--watch", action="append", default=[], help="object path to show too")
    a = ap.parse_args()
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    with tempfile.TemporaryDirectory() as d:
        lines = open(a.script).read().splitlines()
        t = a.start
        n = 0
        while t < a.seconds:
            lines.append(f"{t:.3f} dump d{n}.json")
            t += a.every
            n += 1
        with open(os.path.join(d, "in.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        r = subprocess.run([os.path.join(root, a.exe), "--data", root, "--headless", "--scene", a.scene,
                            "--seconds", str(a.seconds), "--input", "in.txt", "--dump", "out.json",
                            "--save", ":memory:", "--now", "2026-12-23 10:00:00"],
                           cwd=d, capture_output=True, text=True)
        if r.returncode:
            print(r.stderr)
            sys.exit(1)
        for i in range(n):
            dd = json.load(open(os.path.join(d, f"d{i}.json")))
            hs = [o for o in dd["objects"] if o["path"] == "anakarakter"]
            if not hs:
                print(f"{a.start + i * a.every:6.2f} scene {dd['scene']}")
                continue
            for w in a.watch:
                ws = [o for o in dd["objects"] if o["path"] == w]
                print("        ", w, [round(v, 2) for v in ws[0]["position"][:2]] if ws else "gone",
                      ws[0].get("animator", {}).get("state") if ws else "")
            h = hs[0]
            f = [c for c in h["components"] if c["type"] == "anakarakterkontrol"][0]["fields"]
            print(f"{a.start + i * a.every:6.2f} scene {dd['scene']['index']} pos {h['position'][0]:7.2f} {h['position'][1]:6.2f}"
                  f" v {h['body']['velocity'][0]:6.2f} {h['body']['velocity'][1]:6.2f} {h['animator']['state']:14s}"
                  f" stars {f['yildizsayisi']} hearts {f['cansayisi']} form {f['characterNo']}"
                  f" finish {f['finishplace']} dead {f['finish']}")
        out = json.load(open(os.path.join(d, "out.json")))
        print("loads:", [(l["frame"], l["index"]) for l in out["loads"]])
        print("store:", {k: v for k, v in out["store"].items() if "yildiz" in k or k == "kacincilevel"})
        for l in out["log"]:
            if "life" not in l:
                print("log:", l)


if __name__ == "__main__":
    main()
