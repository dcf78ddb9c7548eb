"""The darkness of the cave and night levels (scenes 9-15), laid over a built level scene:
the camera's darkness, the lights that cut into it (the wolf's light, the hero's fire)
and the lamps along the way. Kept apart from levels.py so the looks of a level and its
darkness change independently."""

# Scenes whose camera is dark (cave 9-11, night castle 12-15).
DARK_LEVELS = range(9, 16)

# How dark and in what colour: a white wall in the dark shows as a deep blue-grey.
DARKNESS = 0.9
DARK_COLOR = [0.05, 0.06, 0.14]

# The wolf's light: wide enough to read the ground a jump ahead (a full jump is about
# 9 units, the view 12 units high).
WOLF_LIGHT = {"radius": 6.5, "color": [1, 0.95, 0.8], "strength": 1}
# A fire ball lights its own way, and what it is about to hit.
FIRE_LIGHT = {"radius": 2.2, "color": [1, 0.65, 0.35], "strength": 0.9}
# Lamps mark the route: each a pool of warm light a few units wide.
LAMP_LIGHT = {"radius": 3.6, "color": [1, 0.8, 0.5], "strength": 0.85}
# One lamp about every LAMP_SPACING units from the start to the finish.
LAMP_SPACING = 16
LAMP_HEIGHT = 1.75  # the lantern above the lamp's foot (the picture is 2 units high)


def _find(objs, name):
    for o in objs:
        if o.get("name") == name:
            return o
    raise KeyError(name)


def _ground_top(level, x):
    """The highest walkable top over `x`, or None over a gap."""
    tops = [top for pieces in level.grounds.values() for (x0, x1, top, _, _) in pieces if x0 + 1 <= x <= x1 - 1]
    return max(tops) if tops else None


def _unlit(level, x):
    """Inside one of the level's stretches left dark on purpose (`level.unlit`, a list
    of (x0, x1)): there only the wolf's light shows the way."""
    return any(x0 <= x <= x1 for (x0, x1) in getattr(level, "unlit", ()))


def lamp_places(level):
    """(x, ground top) for the lamps: one at the edge before each gap, so the jump is
    seen coming, and between them one about every LAMP_SPACING units, moved to the
    nearest ground when its place falls over a gap. None stands in a stretch the level
    leaves dark."""
    fx = level.finish[0]
    pieces = [p for ps in level.grounds.values() for p in ps]
    edges = []
    for (x0, x1, top, _, _) in pieces:
        gap_after = not any(u0 <= x1 + 0.5 <= u1 for (u0, u1, _, _, _) in pieces)
        if gap_after and 0 < x1 < fx:
            edges.append((x1 - 1.2, top))
    out = list(edges)
    x = 6.0
    while x < fx - 4:
        for dx in (0, -2, 2, -4, 4, -6, 6):
            top = _ground_top(level, x + dx)
            if top is not None:
                if all(abs(x + dx - ox) > 6 for (ox, _) in out):
                    out.append((x + dx, top))
                break
        x += LAMP_SPACING
    return sorted(p for p in out if not _unlit(level, p[0]))


def darken(level, scene):
    """Makes the built `scene` of `level` dark when the level is one of the dark ones."""
    if not level.dark:
        return scene
    objs = scene["objects"]
    cam = _find(objs, "Main Camera")
    cam["camera"]["darkness"] = DARKNESS
    cam["camera"]["darkColor"] = DARK_COLOR
    hero = _find(objs, "anakarakter")
    wolf = _find(hero["children"], "Light")
    wolf["light"] = dict(WOLF_LIGHT)
    # The light itself shows the glow; its old picture would be a flat disc in the dark.
    wolf["sprite"]["enabled"] = False
    scene["templates"]["Fire"]["light"] = dict(FIRE_LIGHT)
    lamps = {"name": "Lamps", "children": []}
    for i, (x, top) in enumerate(lamp_places(level), 1):
        lamps["children"].append({"name": f"Lamp{i}", "position": [x, top, 3], "sprite": {"sprite": "lamps/lamp"},
                                  "children": [{"name": "Glow", "position": [0, LAMP_HEIGHT, 0],
                                                "light": dict(LAMP_LIGHT)}]})
    objs.insert(objs.index(hero), lamps)
    return scene
