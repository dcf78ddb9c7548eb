"""The looks of the ordinary levels: which theme a level has and what each theme is made
of (ground and platform tiles, the earth under them, the backdrop behind everything, the
far layers drawn with parallax, the music loop). tools/artgen/levels.py reads it; the
pictures are assets/src/sprites/themes.txt (the meadow's are props.txt), the loops
assets/src/sounds/music_*.json.

A layer is laid out over the whole level whatever its parallax, so that the view is never
empty of it, also when reduce motion lets it move closer to the world (docs/scene-format.md,
"Parallax")."""

# The camera's height at rest over the main ground: the flight and the follow camera
# keep it near y = 2, so a layer's place is chosen for that view.
REST_EYE_Y = 2.0


class Layer:
    def __init__(self, name, frame, parallax, z, centre_y, scale, spacing, offset=0.0, color=None):
        self.name = name          # object names: NAME0, NAME1, ...
        self.frame = frame
        self.parallax = parallax  # share of the camera's motion (0..1)
        self.z = z                # farther layers have a larger z and are drawn first; below 30,
                                  # the camera's backdrop (its child at z 40, the camera at -10)
        self.centre_y = centre_y  # where the picture's centre shows with the camera at rest
        self.scale = scale        # [x, y] of the 4 x 2 unit (or so) frame
        self.spacing = spacing    # units between copies along the layer
        self.offset = offset      # the first copy's x
        self.color = color

    def objects(self, length):
        """The copies from well before the start to well after the finish."""
        # Drawn at position + (1 - parallax) * camera: placed so it shows at centre_y
        # while the camera is at rest.
        y = round(self.centre_y - (1 - self.parallax) * REST_EYE_Y, 3)
        out, x, i = [], -20.0 + self.offset, 0
        while x <= length + 20:
            o = {"name": f"{self.name}{i}", "position": [round(x, 3), y, self.z], "parallax": self.parallax,
                 "scale": [self.scale[0], self.scale[1], 1], "sprite": {"sprite": self.frame}}
            if self.color:
                o["sprite"]["color"] = self.color
            out.append(o)
            x += self.spacing
            i += 1
        return out


class Theme:
    def __init__(self, name, ground, platform, earth, backdrop, background, music, layers):
        self.name = name
        self.ground = ground          # the 4 x 1 unit tile along the top of a ground piece
        self.platform = platform      # the same for platforms and the end wall
        self.earth = earth            # the plain fill under a tile
        self.backdrop = backdrop      # the camera's far picture (sky, cave wall, night sky)
        self.background = background  # the camera's clear colour around it
        self.music = music            # the level's loop (scenes/templates/level_canvas.json)
        self.layers = layers

    def sprites(self):
        """Every sprite name the theme puts into a level."""
        return sorted({self.ground, self.platform, self.earth, self.backdrop} | {l.frame for l in self.layers})


THEMES = {t.name: t for t in [
    Theme("meadow", "props/ground", "props/stone", "props/earth", "props/sky", [0.45, 0.75, 0.95], "music/level",
          [Layer("FarHill", "props/hill", 0.25, 24, 0.9, [3, 4], 11, color=[0.7, 0.88, 1, 0.6]),
           Layer("Hill", "props/hill", 0.5, 20, 0.7, [1.6, 2.5], 15, offset=4, color=[0.75, 0.9, 0.8, 1])]),
    Theme("forest", "themes/forest_ground", "themes/forest_platform", "themes/forest_earth", "themes/forest_sky",
          [0.5, 0.68, 0.56], "music/forest",
          [Layer("FarPines", "themes/forest_far", 0.2, 26, 2.4, [3, 3], 12),
           Layer("Trees", "themes/forest_near", 0.5, 22, 1.7, [2, 2], 8, color=[0.72, 0.84, 0.8, 1])]),
    Theme("cave", "themes/cave_ground", "themes/cave_platform", "themes/cave_earth", "themes/cave_wall",
          [0.11, 0.09, 0.15], "music/cave",
          [Layer("Rocks", "themes/cave_rocks", 0.3, 26, 2.5, [3, 3], 12),
           Layer("Stalactites", "themes/cave_stalactites", 0.5, 22, 6.4, [3, 3], 12, offset=5,
                 color=[0.72, 0.72, 0.8, 1])]),
    Theme("castle", "themes/castle_ground", "themes/castle_platform", "themes/castle_earth", "themes/castle_sky",
          [0.05, 0.06, 0.12], "music/castle",
          [Layer("Stars", "themes/castle_stars", 0.05, 29, 5.0, [4, 4], 16),
           Layer("Moon", "themes/castle_moon", 0.05, 28, 4.8, [2, 2], 70, offset=26),
           Layer("Towers", "themes/castle_towers", 0.3, 26, 2.2, [2, 2], 8)]),
]}


def theme_of(index):
    """The theme a level gets unless it names its own: the meadow for the first levels,
    then the forest, the cave and the night castle."""
    if index <= 5:
        return "meadow"
    if index <= 8:
        return "forest"
    if index <= 11:
        return "cave"
    return "castle"
