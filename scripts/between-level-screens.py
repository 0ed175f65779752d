#!/usr/bin/env python3
"""Renders the screens between levels into docs/screens/: the start panel, the unit reward
panel, the win screen while its stars and coins fly, and the lose screen, at a phone, a tall
phone and a tablet size. Taps are scripted at the buttons' places on each size, so the run
goes through the real input path. Usage: scripts/between-level-screens.py [build folder]."""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
GAME = os.path.join(BUILD, "siegedrop")
OUT = os.path.join(ROOT, "docs", "screens")
SIZES = [tuple(map(int, s.split("x"))) for s in os.environ.get("SIZES", "540x960 1080x2340 1536x2048").split()]
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")


def canvas(width, height):
    """The canvas size in interface units (1080 x 1920 reference, match 0.5) and its scale."""
    scale = math.exp2(0.5 * math.log2(width / 1080) + 0.5 * math.log2(height / 1920))
    return width / scale, height / scale, scale


def at(size, anchor_x, dx, up):
    """Screen pixels of a point anchor_x (0..1) across the canvas plus dx units, and `up`
    units above its bottom edge."""
    w, h, scale = canvas(*size)
    return [(anchor_x * w + dx) * scale, (h - up) * scale]


def tap(t, point):
    return [{"t": t, "type": "down", "x": point[0], "y": point[1]},
            {"t": t + 0.05, "type": "up", "x": point[0], "y": point[1]}]


def run(size, data, frames, events=None, autoplay=False, extra=(), shot=None):
    args = [GAME, "--data-dir", data, "--size", f"{size[0]}x{size[1]}", "--frames", str(frames), "--seed", "1"]
    if events is not None:
        script = os.path.join(data, "taps.json")
        with open(script, "w") as f:
            json.dump({"units": "pixels", "events": events}, f)
        args += ["--script", script]
    if autoplay:
        args.append("--autoplay")
    if shot:
        args += ["--screenshot", shot]
    args += list(extra)
    done = subprocess.run(args, env=ENV, capture_output=True, text=True, check=True)
    return done.stdout


def fresh(template):
    folder = tempfile.mkdtemp(prefix="siegedrop-screens-")
    if template:
        shutil.copytree(template, folder, dirs_exist_ok=True)
    return folder


def main():
    os.makedirs(OUT, exist_ok=True)
    # A player with money to spend: three levels played by the built-in player.
    rich = fresh(None)
    subprocess.run([GAME, "--headless", "--autoplay", "--levels", "3", "--seed", "1", "--data-dir", rich],
                   env=ENV, capture_output=True, check=True)
    for size in SIZES:
        name = f"{size[0]}x{size[1]}"
        go = at(size, 0.5, 0, 170)
        offer = at(size, 1.0, -205, 630)
        run(size, fresh(rich), 210, tap(2.0, go), shot=os.path.join(OUT, f"start-{name}.png"))
        run(size, fresh(rich), 300, tap(2.0, go) + tap(3.0, offer), shot=os.path.join(OUT, f"reward-{name}.png"))
        # The built-in player wins the level; the picture is taken 1.6 s into the win screen.
        line = run(size, fresh(rich), 100000, autoplay=True, extra=["--levels", "1", "--result-json"])
        won_at = json.loads(line.strip().splitlines()[-1])["frames"]
        run(size, fresh(rich), won_at + 96, autoplay=True, shot=os.path.join(OUT, f"win-{name}.png"))
        # A handful of units dropped in one place and nothing more: the level is lost.
        field = at(size, 0.8, 0, 760)
        drop = [{"t": 4.0, "type": "down", "x": field[0], "y": field[1]},
                {"t": 4.3, "type": "up", "x": field[0], "y": field[1]}]
        fight = at(size, 0.5, 0, 270)
        run(size, fresh(None), 3600, tap(2.0, go) + tap(3.0, fight) + drop, extra=["--level", "3"],
            shot=os.path.join(OUT, f"lose-{name}.png"))
    print("pictures in", OUT)


if __name__ == "__main__":
    main()
