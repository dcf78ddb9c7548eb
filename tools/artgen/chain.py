#!/usr/bin/env python3
"""Writes tests/playthrough/whole_game.txt: one input script that plays the whole game
from the main menu of a fresh save: the intro (skipped), every ordinary level and the
boss level with their own recorded scripts, into the closing scene and back to the menu.

    tools/artgen/chain.py [--exe build/content/threeforms]

Each level's script counts from that level's load; the chain shifts it by the moment the
level was loaded in the run so far, found by running the chain up to there.
"""
import argparse
import json
import math
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
PLAY = os.path.join(ROOT, "tests", "playthrough")
FPS = 60


def run(exe, lines, seconds):
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "in.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([exe, "--data", ROOT, "--headless", "--seconds", str(seconds), "--input", "in.txt",
                        "--dump", "out.json", "--save", ":memory:", "--now", "2026-12-23 10:00:00"],
                       cwd=d, capture_output=True, check=True)
        with open(os.path.join(d, "out.json")) as f:
            return json.load(f)


def at_frame(frame):
    """A script time that fires in exactly this frame: the runner fires an event before
    the first frame that starts at or after its time, so the time is the frame's start
    written a hair below it (a rounded-up decimal would wait a frame more)."""
    return f"{math.floor(frame / FPS * 1e6) / 1e6:.6f}"


def level_events(n, shift):
    """The level's script moved to a load `shift` seconds into the run, each event in the
    frame it has in the level's own run, counted from the load's frame."""
    out = [f"# scene {n}"]
    load = round(shift * FPS)
    with open(os.path.join(PLAY, f"level{n:02d}.txt")) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                t, rest = line.split(None, 1)
                out.append(f"{at_frame(load + math.ceil(float(t) * FPS - 1e-9))} {rest}")
    return out


def last_event(n):
    times = [float(e.split()[0]) for e in level_events(n, 0)[1:]]
    return max(times, default=0)


def load_time(dump, index):
    for l in dump["loads"]:
        if l["index"] == index:
            return l["frame"] / FPS
    raise SystemExit(f"chain: scene {index} was never loaded: {dump['loads']}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "content", "threeforms"))
    # The game runs in a folder of its own: a relative path is from here.
    exe = os.path.abspath(ap.parse_args().exe)
    lines = ["# The whole game from a fresh save; made by tools/artgen/chain.py from the level scripts.",
             "1.0 click Menu/Panels/MainPanel/Play", "2.0 click Menu/Panels/LevelPanel/leveller/Level1"]
    d = run(exe, lines, 4)
    t = load_time(d, 1)
    lines += ["# scene 1: skip the intro", f"{t + 0.5:.3f} click Canvas/Skip"]
    horizon = t + 5
    for n in range(2, 17):
        d = run(exe, lines, horizon)
        t = load_time(d, n)
        lines += level_events(n, t)
        lines.append(f"{t + 0.1:.3f} dump scene{n:02d}.json")
        # Past the level's last event, with time for its finish (the boss fight is long; a
        # level may end with a long run to its flag after the last press).
        horizon = t + max(40, last_event(n) + 20)
    d = run(exe, lines, horizon)
    t = load_time(d, 17)
    lines.append(f"# the closing scene loads at {t:.2f} s and returns to the menu 15 s later")
    with open(os.path.join(PLAY, "whole_game.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"whole_game.txt: closing scene at {t:.2f} s; run {t + 17:.0f} s")


if __name__ == "__main__":
    main()
