#!/usr/bin/env python3
"""Draws the game's application icon: the hero's three forms as an emblem.

    tools/artgen/icons.py [--root DIR]

Writes assets/icons/threeforms-{48,128,192,256,512}.png: a dark rounded square with
three discs, one for each form (a wizard hat, a crow, a wolf's head), in colours from
assets/src/palette.txt. The shapes are described once in icon units (0..1, y down)
and drawn at each size with a one-pixel soft edge, so small sizes stay clean rather
than being shrunk from the big one. The desktop package installs them into the
hicolor icon theme; the browser build's web app manifest uses the 192 and 512 ones.
Only the Python standard library is used and the output depends only on this file
and the palette: running it twice gives the same bytes.
"""
import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artgen import SourceError, read_palette, write_png  # noqa: E402

SIZES = (48, 128, 192, 256, 512)

# --- signed distances (negative inside), in icon units ------------------------------


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ellipse(cx, cy, rx, ry):
    # First-order distance (the implicit function over its gradient): not exact far
    # from the edge, but right where the one-pixel soft edge is drawn.
    def d(x, y):
        ux, uy = (x - cx) / rx, (y - cy) / ry
        f = math.hypot(ux, uy)
        grad = math.hypot(ux / rx, uy / ry) / f if f > 0.0 else 1.0 / min(rx, ry)
        return (f - 1.0) / grad

    return d


def sd_rounded_square(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return d


def sd_polygon(points):
    """Exact distance to a simple polygon (even-odd inside test)."""
    pts = list(points)

    def d(x, y):
        best = float("inf")
        inside = False
        j = len(pts) - 1
        for i in range(len(pts)):
            ax, ay = pts[i]
            bx, by = pts[j]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
            j = i
        return -best if inside else best

    return d


def star(cx, cy, r_out, r_in, points=5, turn=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = turn + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def placed(cx, cy, s, points):
    """Points given around a form's own centre in units of its disc radius."""
    return [(cx + px * s, cy + py * s) for px, py in points]


def bounds_of(points, pad=0.0):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)


# --- the emblem ---------------------------------------------------------------------
# Each layer: (colour, distance function, bounds in icon units). Painted in order.

# Form outlines in disc-radius units around the disc centre.
HAT = [(0.10, -0.78), (0.30, -0.62), (0.22, -0.52), (0.42, 0.20), (-0.42, 0.20),
       (-0.12, -0.40), (-0.02, -0.66)]
CROW_BODY = [(0.40, -0.36), (0.56, -0.26), (0.80, -0.22), (0.56, -0.12), (0.50, 0.04),
             (0.22, 0.36), (-0.10, 0.48), (-0.70, 0.66), (-0.48, 0.40), (-0.62, 0.36),
             (-0.20, 0.12), (0.10, -0.22), (0.22, -0.34)]
CROW_BEAK = [(0.56, -0.26), (0.86, -0.20), (0.56, -0.14)]
WOLF = [(-0.56, -0.74), (-0.24, -0.40), (0.24, -0.40), (0.56, -0.74), (0.64, -0.12),
        (0.80, 0.14), (0.44, 0.28), (0.16, 0.74), (-0.16, 0.74), (-0.44, 0.28),
        (-0.80, 0.14), (-0.64, -0.12)]
WOLF_EYE_LEFT = [(-0.40, -0.06), (-0.12, 0.04), (-0.34, 0.10)]


def emblem(pal):
    R = 0.205  # disc radius
    forms = {"wizard": (0.50, 0.315), "crow": (0.285, 0.675), "wolf": (0.715, 0.675)}
    layers = []

    def add(colour, d, box):
        layers.append((pal[colour], d, box))

    def add_poly(colour, points):
        add(colour, sd_polygon(points), bounds_of(points))

    def add_disc(colour, cx, cy, r):
        add(colour, sd_circle(cx, cy, r), (cx - r, cy - r, cx + r, cy + r))

    # The tile: a lighter rim around the night-coloured square.
    add("a", sd_rounded_square(0.02, 0.02, 0.98, 0.98, 0.19), (0, 0, 1, 1))
    add("k", sd_rounded_square(0.05, 0.05, 0.95, 0.95, 0.16), (0, 0, 1, 1))

    # Discs: purple for the wizard, sky blue for the crow, orange for the wolf; a
    # darker ring under each lifts it off the tile.
    for name, ring, fill in (("wizard", "m", "p"), ("crow", "B", "c"), ("wolf", "r", "o")):
        cx, cy = forms[name]
        add_disc(ring, cx, cy, R)
        add_disc(fill, cx, cy, R * 0.90)

    cx, cy = forms["wizard"]
    add_poly("k", placed(cx, cy, R, HAT))
    add("k", sd_ellipse(cx, cy + 0.22 * R, 0.66 * R, 0.13 * R),
        (cx - 0.7 * R, cy + 0.05 * R, cx + 0.7 * R, cy + 0.4 * R))
    add_poly("y", placed(cx, cy, R, star(0.02, -0.12, 0.20, 0.085)))

    cx, cy = forms["crow"]
    add_poly("k", placed(cx, cy, R, CROW_BODY))
    add_poly("y", placed(cx, cy, R, CROW_BEAK))
    add_disc("y", cx + 0.40 * R, cy - 0.24 * R, 0.055 * R)
    add_poly("k", placed(cx, cy, R, [(0.04, 0.40), (0.10, 0.40), (0.12, 0.62),
                                     (0.06, 0.62)]))

    cx, cy = forms["wolf"]
    add_poly("k", placed(cx, cy, R, WOLF))
    add_poly("y", placed(cx, cy, R, WOLF_EYE_LEFT))
    add_poly("y", placed(cx, cy, R, [(-px, py) for px, py in WOLF_EYE_LEFT]))
    add_poly("o", placed(cx, cy, R, [(-0.14, 0.56), (0.14, 0.56), (0.0, 0.70)]))
    return layers


def render(layers, size):
    """Composites the layers (straight alpha, "over") at size x size pixels."""
    px = 1.0 / size
    # Premultiplied accumulation per pixel.
    acc = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]
    for (r, g, b, a), d, (x0, y0, x1, y1) in layers:
        alpha = a / 255.0
        lo_x, hi_x = max(0, int((x0 - px) * size)), min(size, int((x1 + px) * size) + 1)
        lo_y, hi_y = max(0, int((y0 - px) * size)), min(size, int((y1 + px) * size) + 1)
        for j in range(lo_y, hi_y):
            y = (j + 0.5) * px
            row = j * size
            for i in range(lo_x, hi_x):
                cover = 0.5 - d((i + 0.5) * px, y) / px
                if cover <= 0.0:
                    continue
                k = alpha * (1.0 if cover >= 1.0 else cover)
                p = acc[row + i]
                keep = 1.0 - k
                p[0] = r * k + p[0] * keep
                p[1] = g * k + p[1] * keep
                p[2] = b * k + p[2] * keep
                p[3] = 255.0 * k + p[3] * keep
    pic = []
    for j in range(size):
        out = []
        for i in range(size):
            pr, pg, pb, pa = acc[j * size + i]
            if pa <= 0.0:
                out.append((0, 0, 0, 0))
                continue
            s = 255.0 / pa
            out.append((min(255, round(pr * s)), min(255, round(pg * s)),
                        min(255, round(pb * s)), min(255, round(pa))))
        pic.append(out)
    return pic


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."),
                    help="the repository (default: the one holding this script)")
    args = ap.parse_args()
    root = os.path.normpath(args.root)
    try:
        pal = read_palette(os.path.join(root, "assets", "src", "palette.txt"))
        layers = emblem(pal)
    except (OSError, SourceError) as e:
        print(f"icons: {e}", file=sys.stderr)
        return 1
    except KeyError as e:
        print(f"icons: assets/src/palette.txt has no colour {e}", file=sys.stderr)
        return 1
    for size in SIZES:
        write_png(os.path.join(root, "assets", "icons", f"threeforms-{size}.png"),
                  render(layers, size))
    print(f"icons: {len(SIZES)} sizes in assets/icons/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
