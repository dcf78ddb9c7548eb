#!/usr/bin/env python3
"""Turns the text sources under assets/src/ into the game's pictures and sounds.

    tools/artgen/artgen.py [--root DIR]

assets/src/palette.txt       one colour a line: CHAR RRGGBB[AA]  ("." is always clear)
assets/src/sprites/NAME.txt  a sheet: header lines, then frames (see assets/src/README.md)
assets/src/sounds/*.json     sound effects and music loops (see assets/src/README.md)

Writes assets/sprites/SHEET.png + SHEET.json (or one PNG per frame for "output files")
and assets/sounds/<dir>/<name>.wav. Only the Python standard library is used, and the
output depends on nothing but the sources, so running it twice gives the same bytes.
"""
import argparse
import json
import math
import os
import random
import struct
import sys
import wave
import zlib

sys.dont_write_bytecode = True


class SourceError(Exception):
    pass


# --- palette --------------------------------------------------------------------------


def parse_colour(text, where):
    t = text.lstrip("#")
    if len(t) not in (6, 8):
        raise SourceError(f"{where}: colour {text!r} is not RRGGBB or RRGGBBAA")
    try:
        v = [int(t[i:i + 2], 16) for i in range(0, len(t), 2)]
    except ValueError:
        raise SourceError(f"{where}: colour {text!r} is not hexadecimal")
    return tuple(v + [255] if len(v) == 3 else v)


def read_palette(path):
    pal = {".": (0, 0, 0, 0)}
    with open(path) as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip() if not line.startswith("#") else ""
            if not line:
                continue
            parts = line.split()
            if len(parts) < 2 or len(parts[0]) != 1:
                raise SourceError(f"{path}:{n}: expected CHAR RRGGBB")
            pal[parts[0]] = parse_colour(parts[1], f"{path}:{n}")
    return pal


# --- pictures -------------------------------------------------------------------------
# A picture is a list of rows of RGBA tuples.


def grid_to_picture(rows, pal, where):
    width = max(len(r) for r in rows)
    pic = []
    for y, r in enumerate(rows):
        row = []
        for x, ch in enumerate(r.ljust(width, ".")):
            if ch not in pal:
                raise SourceError(f"{where}: row {y + 1}: unknown colour {ch!r}")
            row.append(pal[ch])
        pic.append(row)
    return pic


def shift(pic, dx, dy):
    h, w = len(pic), len(pic[0])
    out = [[(0, 0, 0, 0)] * w for _ in range(h)]
    for y in range(h):
        for x in range(w):
            sx, sy = x - dx, y + dy  # dy counts upwards
            if 0 <= sx < w and 0 <= sy < h:
                out[y][x] = pic[sy][sx]
    return out


def rotate(pic, degrees):
    for _ in range((degrees // 90) % 4):
        # 90 degrees counter-clockwise
        h, w = len(pic), len(pic[0])
        pic = [[pic[y][w - 1 - x] for y in range(h)] for x in range(w)]
    return pic


def tint(pic, colour):
    return [[(p[0] * colour[0] // 255, p[1] * colour[1] // 255, p[2] * colour[2] // 255,
              p[3] * colour[3] // 255) for p in row] for row in pic]


def square(pic):
    """Pads to a square (centred horizontally, on the bottom edge) so a rotated
    picture keeps its frame size."""
    h, w = len(pic), len(pic[0])
    n = max(w, h)
    clear = (0, 0, 0, 0)
    left = (n - w) // 2
    rows = [[clear] * n for _ in range(n - h)]
    rows += [[clear] * left + r + [clear] * (n - w - left) for r in pic]
    return rows


def over(pic, top):
    """`top`'s opaque pixels laid over `pic`, both from their top left corner."""
    out = [list(r) for r in pic]
    for y, row in enumerate(top[:len(out)]):
        for x, p in enumerate(row[:len(out[y])]):
            if p[3]:
                out[y][x] = p
    return out


def derive(base, ops, where, pal=None, pics=None):
    pic = [list(r) for r in base]
    i = 0
    while i < len(ops):
        op = ops[i]
        try:
            if op == "shift":
                pic = shift(pic, int(ops[i + 1]), int(ops[i + 2]))
                i += 3
            elif op == "flipx":
                pic = [list(reversed(r)) for r in pic]
                i += 1
            elif op == "flipy":
                pic = list(reversed(pic))
                i += 1
            elif op == "rot":
                pic = rotate(square(pic), int(ops[i + 1]))
                i += 2
            elif op == "tint":
                pic = tint(pic, parse_colour(ops[i + 1], where))
                i += 2
            elif op == "recolor":
                a, b = ops[i + 1], ops[i + 2]
                if a not in pal or b not in pal:
                    raise SourceError(f"{where}: recolor needs two palette characters")
                pic = [[pal[b] if p == pal[a] else p for p in row] for row in pic]
                i += 3
            elif op == "over":
                if not pics or ops[i + 1] not in pics:
                    raise SourceError(f"{where}: over: frame {ops[i + 1]!r} is not drawn above")
                pic = over(pic, pics[ops[i + 1]])
                i += 2
            else:
                raise SourceError(f"{where}: unknown operation {op!r} "
                                  "(known: shift DX DY, flipx, flipy, rot DEG, tint RRGGBB[AA], recolor A B, "
                                  "over OTHER)")
        except (IndexError, ValueError):
            raise SourceError(f"{where}: operation {op!r} lacks its numbers")
    return pic


def upscale(pic, k):
    out = []
    for row in pic:
        wide = [p for p in row for _ in range(k)]
        out.extend([wide] * k)
    return out


def write_png(path, pic):
    h, w = len(pic), len(pic[0])
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in pic)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def read_sheet(path, base_pal):
    """Reads one sheet source: header keys, then `frame NAME` blocks of grid rows or
    `frame NAME = OTHER op ...` lines."""
    sheet = {"name": os.path.splitext(os.path.basename(path))[0], "ppu": 16, "scale": 4,
             "pivot": [0.5, 0.5], "output": "sheet", "frames": [], "pivots": {}}
    pal = dict(base_pal)
    pics = {}
    current = None
    rows = []

    def close(n):
        nonlocal current, rows
        if current is not None:
            if not rows:
                raise SourceError(f"{path}:{n}: frame {current!r} has no rows")
            pics[current] = grid_to_picture(rows, pal, f"{path}: frame {current}")
            sheet["frames"].append(current)
        current, rows = None, []

    with open(path) as f:
        lines = f.read().splitlines()
    for n, line in enumerate(lines, 1):
        stripped = line.strip()
        if current is not None and stripped and not stripped.startswith(("frame ", "#")):
            rows.append(stripped)
            continue
        if not stripped:
            close(n)
            continue
        if stripped.startswith("#"):
            continue
        words = stripped.split()
        key = words[0]
        where = f"{path}:{n}"
        if key == "frame":
            close(n)
            if len(words) < 2:
                raise SourceError(f"{where}: frame needs a name")
            name = words[1]
            if name in pics or name == current:
                raise SourceError(f"{where}: frame {name!r} given twice")
            if len(words) > 2:
                if words[2] != "=" or len(words) < 4:
                    raise SourceError(f"{where}: expected 'frame NAME = OTHER [ops]'")
                if words[3] not in pics:
                    raise SourceError(f"{where}: frame {words[3]!r} is not drawn above")
                pics[name] = derive(pics[words[3]], words[4:], where, pal, pics)
                sheet["frames"].append(name)
            else:
                current = name
        elif key == "ppuof" and len(words) == 3:
            sheet.setdefault("ppuof", []).append((words[1], int(words[2])))
        elif key == "pivotof" and len(words) == 4:
            sheet["pivots"][words[1]] = [float(words[2]), float(words[3])]
        elif key in ("ppu", "scale") and len(words) == 2:
            sheet[key] = int(words[1])
        elif key == "pivot" and len(words) == 3:
            sheet["pivot"] = [float(words[1]), float(words[2])]
        elif key == "output" and len(words) == 2 and words[1] in ("sheet", "files"):
            sheet["output"] = words[1]
        elif key == "sheet" and len(words) == 2:
            sheet["name"] = words[1]
        elif key == "color" and len(words) == 3 and len(words[1]) == 1:
            pal[words[1]] = parse_colour(words[2], where)
        else:
            raise SourceError(f"{where}: cannot read {stripped!r}")
    close(len(lines))
    sheet["pics"] = pics
    return sheet


def build_sheet(sheet, out_dir):
    k = sheet["scale"]
    pics = {n: upscale(sheet["pics"][n], k) for n in sheet["frames"]}
    name = sheet["name"]
    if sheet["output"] == "files":
        for n, p in pics.items():
            write_png(os.path.join(out_dir, name, n + ".png"), p)
        return [f"{name}/{n}" for n in pics]
    # Shelf packing in source order, rows at most 1024 pixels wide, 2 px apart.
    gap, limit = 2, 1024
    x = y = shelf = 0
    rects = {}
    width = 0
    for n in sheet["frames"]:
        h, w = len(pics[n]), len(pics[n][0])
        if x and x + w > limit:
            x, y, shelf = 0, y + shelf + gap, 0
        rects[n] = [x, y, w, h]
        x += w + gap
        shelf = max(shelf, h)
        width = max(width, x - gap)
    height = y + shelf
    canvas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for n, (rx, ry, w, h) in rects.items():
        for yy in range(h):
            canvas[ry + yy][rx:rx + w] = pics[n][yy]
    write_png(os.path.join(out_dir, name + ".png"), canvas)
    frames = {}
    for n in sheet["frames"]:
        entry = {"rect": rects[n]}
        if n in sheet["pivots"]:
            entry["pivot"] = sheet["pivots"][n]
        for prefix, ppu in sheet.get("ppuof", []):
            if n.startswith(prefix):
                entry["pixelsPerUnit"] = ppu * k
        frames[n] = entry
    atlas = {"image": os.path.basename(name) + ".png", "pixelsPerUnit": sheet["ppu"] * k,
             "pivot": sheet["pivot"], "frames": frames}
    path = os.path.join(out_dir, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")
    return [f"{name}/{n}" for n in sheet["frames"]]


# --- sounds ---------------------------------------------------------------------------

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_freq(text, where):
    """A4 = 440 Hz; "C#5", "Eb3"; "R" is a rest (0)."""
    if text == "R":
        return 0.0
    try:
        semis = NOTE[text[0].upper()]
        rest = text[1:]
        if rest and rest[0] in "#b":
            semis += 1 if rest[0] == "#" else -1
            rest = rest[1:]
        octave = int(rest)
    except (KeyError, ValueError, IndexError):
        raise SourceError(f"{where}: bad note {text!r}")
    return 440.0 * 2 ** ((semis + (octave - 4) * 12) / 12)


def oscillator(kind, phase, rng):
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if kind == "saw":
        return 2 * p - 1
    if kind == "triangle":
        return 4 * abs(p - 0.5) - 1
    if kind == "noise":
        return rng.uniform(-1, 1)
    raise SourceError(f"unknown wave {kind!r} (sine, square, pulse, saw, triangle, noise)")


def render_tone(buf, rate, start, dur, wave_kind, f0, f1, vol, attack, release, rng):
    """Adds one tone to `buf` (floats): the pitch slides from f0 to f1 (exponentially),
    the volume rises over `attack` and falls over `release` seconds."""
    n0 = int(start * rate)
    n = int(dur * rate)
    phase = 0.0
    held = 0.0
    step = max(1, int(rate / max(f0, 1) / 2)) if wave_kind == "noise" else 1
    for i in range(n):
        t = i / rate
        frac = i / max(n - 1, 1)
        f = f0 * (f1 / f0) ** frac if f0 > 0 and f1 > 0 else f0
        phase += f / rate
        env = 1.0
        if attack > 0 and t < attack:
            env = t / attack
        if release > 0 and t > dur - release:
            env = min(env, max(0.0, (dur - t) / release))
        if wave_kind == "noise":
            if i % step == 0:  # noise pitch: hold each random value for a while
                held = rng.uniform(-1, 1)
            s = held
        else:
            s = oscillator(wave_kind, phase, rng)
        j = n0 + i
        if j < len(buf):
            buf[j] += s * vol * env


def render_sound(params, where):
    rate = int(params.get("rate", 22050))
    rng = random.Random(params.get("seed", 1))
    if "tracks" in params:  # music: notes on a beat grid
        beat = 60.0 / float(params["bpm"])
        length = 0.0
        for tr in params["tracks"]:
            length = max(length, sum(float(w.split("/")[1]) if "/" in w else 1.0
                                     for w in tr["notes"].split()) * beat)
        buf = [0.0] * int(length * rate)
        for tr in params["tracks"]:
            t = 0.0
            for word in tr["notes"].split():
                name, _, beats = word.partition("/")
                d = float(beats or 1) * beat
                f = note_freq(name, where)
                if f > 0:
                    gate = d * float(tr.get("gate", 0.9))
                    render_tone(buf, rate, t, gate, tr.get("wave", "square"), f, f,
                                float(tr.get("vol", 0.2)), float(tr.get("attack", 0.005)),
                                min(gate, float(tr.get("release", 0.05))), rng)
                t += d
    else:
        dur = float(params["dur"])
        buf = [0.0] * int(dur * rate)
        for layer in params["layers"]:
            render_tone(buf, rate, float(layer.get("start", 0)),
                        float(layer.get("dur", dur)), layer.get("wave", "square"),
                        float(layer["f0"]), float(layer.get("f1", layer["f0"])),
                        float(layer.get("vol", 0.3)), float(layer.get("attack", 0.005)),
                        float(layer.get("release", 0.05)), rng)
    return rate, buf


def write_wav(path, rate, buf):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in buf)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(frames)


# --- index -------------------------------------------------------------------------


def write_index(assets):
    """assets/index.json: every sprite, clip and controller name there is, so that
    `threeforms --check` can tell a misspelt name in a scene. Made from what is on disk,
    so hand-made sheets (the menu's ui.json) and controllers count too."""
    sprites, clips, controllers = set(), set(), set()
    sdir = os.path.join(assets, "sprites")
    for dirpath, _, files in os.walk(sdir):
        rel = os.path.relpath(dirpath, sdir)
        for fn in files:
            stem, ext = os.path.splitext(fn)
            name = stem if rel == "." else f"{rel}/{stem}"
            if ext == ".png" and not os.path.exists(os.path.join(dirpath, stem + ".json")):
                sprites.add(name)
            elif ext == ".json":
                with open(os.path.join(dirpath, fn)) as f:
                    for frame in json.load(f).get("frames", {}):
                        sprites.add(f"{name}/{frame}")
    adir = os.path.join(assets, "sounds")
    for dirpath, _, files in os.walk(adir):
        rel = os.path.relpath(dirpath, adir)
        for fn in files:
            stem, ext = os.path.splitext(fn)
            if ext in (".wav", ".ogg"):
                clips.add(stem if rel == "." else f"{rel}/{stem}")
    cdir = os.path.join(assets, "animators")
    if os.path.isdir(cdir):
        controllers = {fn[:-5] for fn in os.listdir(cdir) if fn.endswith(".json")}
    with open(os.path.join(assets, "index.json"), "w") as f:
        json.dump({"_about": "Made by tools/artgen/artgen.py from the files under assets/.",
                   "sprites": sorted(sprites), "clips": sorted(clips),
                   "controllers": sorted(controllers)}, f, indent=0)
        f.write("\n")


# --- main -----------------------------------------------------------------------------


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    args = ap.parse_args()
    src = os.path.join(args.root, "assets", "src")
    try:
        pal = read_palette(os.path.join(src, "palette.txt"))
        names = []
        sdir = os.path.join(src, "sprites")
        for fn in sorted(os.listdir(sdir)):
            if fn.endswith(".txt"):
                sheet = read_sheet(os.path.join(sdir, fn), pal)
                names += build_sheet(sheet, os.path.join(args.root, "assets", "sprites"))
        clips = []
        adir = os.path.join(src, "sounds")
        for fn in sorted(os.listdir(adir)):
            if not fn.endswith(".json"):
                continue
            path = os.path.join(adir, fn)
            try:
                with open(path) as f:
                    params = json.load(f)
            except json.JSONDecodeError as e:
                raise SourceError(f"{path}: bad JSON: {e}")
            clip = params.get("clip") or ("sfx/" + fn[:-5])
            rate, buf = render_sound(params, path)
            write_wav(os.path.join(args.root, "assets", "sounds", clip + ".wav"), rate, buf)
            clips.append(clip)
        write_index(os.path.join(args.root, "assets"))
    except SourceError as e:
        print(f"artgen: {e}", file=sys.stderr)
        return 1
    print(f"artgen: {len(names)} sprites, {len(clips)} clips")
    return 0


if __name__ == "__main__":
    sys.exit(main())
