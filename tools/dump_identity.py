#!/usr/bin/env python3
"""The game's state, fingerprinted: a fixed set of headless runs, each dumped at several
moments, and the SHA-256 of every dump kept in tools/dump_identity.json.

A change that should not change what the game does (a clean-up, a new structure, a
faster path) must leave every fingerprint as it was:

    python3 tools/dump_identity.py --exe build/debug/threeforms          # compare
    python3 tools/dump_identity.py --exe build/debug/threeforms --update # take anew

The runs: every scene of the row left alone for 20 s (dumps at 1, 5 and 20 s); every
recorded level run of tests/playthrough (a dump every 10 s and at its end); the whole
recorded game (a dump every 100 s and at its end; --quick leaves it out, as ./check does:
the playthrough tests check its end). All with an empty store in memory and the same
fake clock. A change that is meant to change the game (a level, a rule) takes
the fingerprints anew with --update, and the diff of the JSON file shows which runs it
touched. ./check compares.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "tools", "dump_identity.json")
PLAYS = os.path.join(ROOT, "tests", "playthrough")
NOW = "2026-12-23 10:00:00"


def last_event_time(script):
    last = 0.0
    with open(script) as f:
        for line in f:
            m = re.match(r"\s*([0-9.]+)\s", line)
            if m:
                last = max(last, float(m.group(1)))
    return last


def runs(quick):
    """(name, scene, script or None, seconds, dump moments)"""
    with open(os.path.join(ROOT, "scenes", "manifest.json")) as f:
        row = json.load(f)["scenes"]
    out = []
    for s in row:
        out.append((f"idle/{s['index']:02d}-{s['name']}", s["index"], None, 20, [1, 5, 20]))
    for name in sorted(os.listdir(PLAYS)):
        m = re.fullmatch(r"level(\d\d)\.txt", name)
        if not m:
            continue
        script = os.path.join(PLAYS, name)
        end = int(last_event_time(script)) + 12
        out.append((f"play/{name[:-4]}", int(m.group(1)), script, end,
                    list(range(10, end, 10)) + [end]))
    if quick:
        return out
    whole = os.path.join(PLAYS, "whole_game.txt")
    end = int(last_event_time(whole)) + 20
    out.append(("play/whole_game", 0, whole, end, list(range(100, end, 100)) + [end]))
    return out


def fingerprint(exe, run, work):
    name, scene, script, seconds, moments = run
    folder = os.path.join(work, name.replace("/", "_"))
    os.makedirs(folder)
    lines = []
    if script:
        with open(script) as f:
            lines = f.read().splitlines()
    # A dump just before the frame at each moment; the last one after the last frame.
    for t in moments[:-1]:
        lines.append(f"{t} dump {os.path.join(folder, f'{t}.json')}")
    combined = os.path.join(folder, "script.txt")
    with open(combined, "w") as f:
        f.write("\n".join(lines) + "\n")
    cmd = [exe, "--headless", "--data", ROOT, "--scene", str(scene), "--save", ":memory:",
           "--now", NOW, "--seconds", str(seconds), "--input", combined,
           "--dump", os.path.join(folder, f"{moments[-1]}.json")]
    # In its own folder: the whole game's script dumps into the working folder too.
    done = subprocess.run(cmd, capture_output=True, text=True, cwd=folder)
    if done.returncode != 0:
        return name, None, f"exit {done.returncode}: {done.stderr.strip()[:300]}"
    prints = {}
    for t in moments:
        path = os.path.join(folder, f"{t}.json")
        if not os.path.exists(path):
            return name, None, f"no dump at {t} s"
        with open(path, "rb") as f:
            prints[str(t)] = hashlib.sha256(f.read()).hexdigest()[:16]
    return name, prints, None


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "debug", "threeforms"))
    ap.add_argument("--update", action="store_true", help="take the fingerprints anew")
    ap.add_argument("--quick", action="store_true", help="leave out the whole recorded game")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    args.exe = os.path.abspath(args.exe)

    table = {}
    failures = []
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for name, prints, error in pool.map(lambda r: fingerprint(args.exe, r, work), runs(args.quick)):
                if error:
                    failures.append(f"{name}: {error}")
                else:
                    table[name] = prints
    for f in failures:
        print(f"dump identity: {f}", file=sys.stderr)
    if failures:
        return 1

    if args.update and args.quick:
        print("dump identity: --update takes every run; leave out --quick", file=sys.stderr)
        return 2
    if args.update:
        with open(TABLE, "w") as f:
            json.dump(table, f, indent=1, sort_keys=True)
            f.write("\n")
        print(f"dump identity: {sum(len(p) for p in table.values())} fingerprints of "
              f"{len(table)} runs written to {os.path.relpath(TABLE, ROOT)}")
        return 0

    try:
        with open(TABLE) as f:
            kept = json.load(f)
    except (OSError, ValueError) as e:
        print(f"dump identity: {os.path.relpath(TABLE, ROOT)}: {e}", file=sys.stderr)
        return 1
    changed = []
    for name in sorted(set(kept) | set(table)):
        if name not in table and args.quick and name == "play/whole_game":
            continue
        if name not in table:
            changed.append(f"{name}: no longer run")
        elif name not in kept:
            changed.append(f"{name}: new (take the fingerprints with --update)")
        else:
            moments = [t for t in table[name] if kept[name].get(t) != table[name][t]]
            moments += [t for t in kept[name] if t not in table[name]]
            if moments:
                changed.append(f"{name}: differs at {', '.join(sorted(set(moments), key=float))} s")
    for c in changed:
        print(f"dump identity: {c}", file=sys.stderr)
    if changed:
        print("dump identity: the game's state changed; if that is meant, take the "
              "fingerprints anew with --update", file=sys.stderr)
        return 1
    print(f"dump identity: all {sum(len(p) for p in table.values())} fingerprints of "
          f"{len(table)} runs as kept")
    return 0


if __name__ == "__main__":
    sys.exit(main())
