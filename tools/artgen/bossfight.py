#!/usr/bin/env python3
"""Records the boss fight's input script, tests/playthrough/level16.txt.

    tools/artgen/bossfight.py [--exe build/content/threeforms]

The skeleton's shield takes every shot but in its rest phases, so each of its eight hearts
costs one cycle: a fire phase (its aimed fire), a lane phase (lightning everywhere but the
safe lane) and the rest phase. The hero waits at the left wall, which no lane reaches, and
faces the boss. In each fire phase the crow jumps twice every so often, so the aimed fire
passes under or over it; in the rest phase the wizard fires until a shot lands, and that
hit starts the next fire phase. The run repeats exactly, so the tool plays it cycle by
cycle: for each fire phase it keeps the first of a few jump timings that loses no heart,
then finds the moment of the hit.
"""
import argparse
import json
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "tests", "playthrough", "level16.txt")
FIRST_FIRE_PHASE = 4.52  # the boss's first fire phase starts 4.5 s into the level
FIRE_PHASE, CYCLE_TO_REST = 7.5, 20.5
HITS = 8
# (period, time between the two jumps, first jump after the phase's start)
DODGES = [(p, g, o) for o in (2.48, 2.3, 2.0, 2.6, 1.8) for p in (2.5, 2.2, 2.8, 1.9, 3.1) for g in (0.25, 0.4)]
OPENING = ["6.5 down Controls/left", "6.6 click Controls/crow", "7.0 up Controls/left",
           "7.05 down Controls/right", "7.1 up Controls/right"]
HEADER = """# Level 16, the boss: the shield keeps every shot off but in the rest phases, so each of
# the eight hits comes when the shield drops. Walk back to the left wall (the lanes never
# reach it) and face the boss; in each fire phase the crow jumps twice every 2.5 s or so,
# so the boss's aimed fire passes below or above it; in the rest phase the wizard fires
# until a shot lands, and the hit starts the next fire phase. Recorded by
# tools/artgen/bossfight.py."""


def play(exe, lines, seconds, start, every=0.05):
    """The boss's health and the hero's hearts every `every` seconds from `start`."""
    with tempfile.TemporaryDirectory() as d:
        times, t = [], start
        script = list(lines)
        while t < seconds:
            script.append(f"{t:.2f} dump s{len(times)}.json")
            times.append(t)
            t += every
        with open(os.path.join(d, "in.txt"), "w") as f:
            f.write("\n".join(script) + "\n")
        subprocess.run([exe, "--data", ROOT, "--headless", "--scene", "16", "--save", ":memory:",
                        "--now", "2026-12-23 10:00:00", "--input", "in.txt", "--seconds", str(seconds)],
                       cwd=d, capture_output=True, check=True)
        rows = []
        for i, t in enumerate(times):
            p = os.path.join(d, f"s{i}.json")
            if not os.path.exists(p):
                break
            row = {"t": t}
            for o in json.load(open(p))["objects"]:
                for c in o.get("components", []):
                    if o["path"] == "Boss/Boss" and c["type"] == "iskeletkontrol":
                        row["boss"] = c["fields"]["cansayisi"]
                    if o["path"] == "anakarakter" and c["type"] == "anakarakterkontrol":
                        row["hearts"] = c["fields"]["cansayisi"]
            rows.append(row)
        return rows


def hearts_lost(rows, t0, t1):
    return any(t0 <= b["t"] <= t1 and "hearts" in a and "hearts" in b and b["hearts"] < a["hearts"]
               for a, b in zip(rows, rows[1:]))


def dodge(start, period, gap, first):
    out, t = [], start + first
    while t < start + FIRE_PHASE + 0.1:
        out += [f"{t:.2f} click Controls/jump", f"{t + gap:.2f} click Controls/jump"]
        t += period
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "content", "threeforms"))
    exe = os.path.abspath(ap.parse_args().exe)
    lines, start = list(OPENING), FIRST_FIRE_PHASE
    for hit in range(HITS):
        crow = [] if hit == 0 else [f"{start + 0.3:.2f} click Controls/crow"]
        for d in DODGES:
            rows = play(exe, lines + crow + dodge(start, *d), start + FIRE_PHASE + 1, max(6.0, start))
            if not hearts_lost(rows, start, start + FIRE_PHASE + 1) and min(r.get("hearts", 3) for r in rows) > 0:
                lines += crow + dodge(start, *d)
                break
        else:
            raise SystemExit(f"bossfight: no jump timing keeps the hero whole in the fire phase at {start:.2f} s")
        rest = start + CYCLE_TO_REST
        volley = [f"{rest - 2:.2f} click Controls/wizard"] + [f"{rest + 0.05 + 0.5 * i:.2f} click Controls/attack"
                                                            for i in range(8)]
        rows = play(exe, lines + volley, rest + 5, start + FIRE_PHASE)
        before, landed = None, None
        for r in rows:
            if r["t"] >= rest and "boss" in r and before is not None and r["boss"] < before:
                landed = r["t"]
                break
            before = r.get("boss", before)
        if landed is None or hearts_lost(rows, start + FIRE_PHASE, landed):
            raise SystemExit(f"bossfight: the rest phase at {rest:.2f} s brought no hit")
        # The shot that landed left about 1.1 s before; later ones are not pressed.
        lines += [v for v in volley if not (v.endswith("attack") and float(v.split()[0]) > landed - 0.9)]
        print(f"hit {hit + 1} at {landed:.2f} s")
        start = landed - 0.03
    lines.sort(key=lambda line: float(line.split()[0]))
    with open(OUT, "w") as f:
        f.write(HEADER + "\n" + "\n".join(lines) + "\n")
    print(f"level16.txt: the boss falls at {start:.2f} s")


if __name__ == "__main__":
    main()
