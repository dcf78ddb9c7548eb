#!/usr/bin/env python3
"""Checks the layers of the tree by their includes: the host runtime (src/host) includes
only itself; the game (src/hero, src/progress, src/enemies, src/story, and src/game, its
component list) includes the host
and the game, never the front ends (src/app). One line per include that breaks a rule;
exit status 1 if there is any.

    python3 tools/layering.py
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = ("hero", "progress", "enemies", "story", "game")
# What each layer may include of the tree's own folders.
ALLOWED = {"host": {"host"}}
ALLOWED.update({g: {"host", *GAME} for g in GAME})
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def main():
    broken = []
    src = os.path.join(ROOT, "src")
    for layer, allowed in ALLOWED.items():
        for folder, _, files in os.walk(os.path.join(src, layer)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for n, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m and m.group(1) not in allowed:
                            broken.append(f"{os.path.relpath(path, ROOT)}:{n}: src/{layer} "
                                          f"includes src/{m.group(1)} (\"{m.group(1)}/...\")")
    for b in broken:
        print(f"layering: {b}", file=sys.stderr)
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
