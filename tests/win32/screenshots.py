#!/usr/bin/env python3
"""Screenshots of plimsa.exe under Wine in Xvfb, at 100 % and 200 %: a selection, the board with the keyboard's focus
ring (F6, then the arrows), a take, the refused take of a lone cell (lone cells may not be taken in the first game),
and a new game. Each resolution has a prefix of its own, as
Wine reads the screen's resolution from the prefix's registry.

Usage: tests/win32/screenshots.py [BUILD_DIR]   (default build-windows; plimsa.exe must be built)
Writes BUILD_DIR/screenshots/windows-<dpi>-<n>-<what>.png and copies the 100 % selection to docs/images/windows-1x.png.
"""
import os
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-windows"))
WINE_RUN = os.path.join(ROOT, "cmake", "wine-run")
CAPTION = "　" * 15 + "ゲーム　プリムサ"
MARKS = {(255, 0, 0): 1, (0, 255, 0): 2, (255, 255, 0): 3, (0, 0, 255): 4, (255, 0, 255): 5, (0, 255, 255): 6}
GREY = (128, 128, 128)
WHITE = (255, 255, 255)


class Screen:
    def __init__(self, env, window):
        self.env = env
        self.window = window

    def grab(self, path=None):
        """The window's pixels as rows of (r, g, b), and a PNG of them when path is given."""
        png = subprocess.run(["import", "-window", self.window, "png:-"], env=self.env, capture_output=True,
                             check=True).stdout
        if path:
            with open(path, "wb") as f:
                f.write(png)
        ppm = subprocess.run(["convert", "png:-", "ppm:-"], input=png, capture_output=True, check=True).stdout
        header = ppm.split(b"\n", 3)
        width, height = map(int, header[1].split())
        data = header[3]
        return [[tuple(data[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                for y in range(height)]


def cell_marks(pixels, scale):
    """The mark of every cell of the grid, read from the pixels of its mark colour; 0 where none shows."""
    cw, ch = 20 * scale, 22 * scale
    marks = {}
    for cx in range(22):
        for cy in range(17):
            counts = {}
            for y in range(cy * ch + 2 * scale, (cy + 1) * ch - 2 * scale):
                for x in range(cx * cw + 2 * scale, (cx + 1) * cw - 2 * scale, 2):
                    mark = MARKS.get(pixels[y][x])
                    if mark:
                        counts[mark] = counts.get(mark, 0) + 1
            marks[(cx, cy)] = max(counts, key=counts.get) if counts else 0
    return marks


def find_cell(marks, paired):
    for (x, y), mark in sorted(marks.items()):
        if not mark:
            continue
        near = [marks.get(n, 0) for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))]
        if (mark in near) == paired:
            return x, y
    raise SystemExit(f"no {'paired' if paired else 'lone'} cell on the board")


def run(dpi):
    state = os.path.join(BUILD, f"wine-shots-{dpi}")
    env = dict(os.environ, PLIMSA_WINE_DPI=str(dpi))
    out = subprocess.run([WINE_RUN, state, "--env"], env=env, capture_output=True, text=True, check=True).stdout
    for part in out.replace("export ", "").split():
        key, value = part.split("=", 1)
        env[key] = value.strip("'")
    program = subprocess.Popen([WINE_RUN, state, os.path.join(BUILD, "plimsa.exe")], env=env)
    try:
        window = None
        for _ in range(200):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{CAPTION}$"], env=env,
                                   capture_output=True, text=True).stdout.split()
            if found:
                window = found[0]
                break
            time.sleep(0.05)
        if not window:
            raise SystemExit("no window")
        time.sleep(0.5)
        scale = dpi // 96
        screen = Screen(env, window)
        shots = os.path.join(BUILD, "screenshots")
        os.makedirs(shots, exist_ok=True)
        name = lambda n, what: os.path.join(shots, f"windows-{dpi}-{n}-{what}.png")

        def click(cell):
            x, y = cell
            subprocess.run(["xdotool", "mousemove", "--window", window, str(scale * (20 * x + 10)),
                            str(scale * (22 * y + 11)), "click", "1"], env=env, check=True)
            time.sleep(0.4)

        def key(k):
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
            subprocess.run(["xdotool", "key", k], env=env, check=True)
            time.sleep(0.4)

        marks = cell_marks(screen.grab(), scale)
        click(find_cell(marks, True))
        pixels = screen.grab(name(1, "selection"))
        white = sum(1 for row in pixels for p in row if p == WHITE)
        print(f"{dpi} dpi: selection shows {white} white pixels")
        for k in ("F6", "Right", "Down"):
            key(k)
        screen.grab(name(2, "board-focus"))
        key("F6")
        key("p")
        screen.grab(name(3, "take"))
        marks = cell_marks(screen.grab(), scale)
        click(find_cell(marks, False))
        key("p")
        screen.grab(name(4, "lone-refused"))
        key("b")
        pixels = screen.grab(name(5, "new-game"))
        print(f"{dpi} dpi: window {len(pixels[0])}x{len(pixels)}, screenshots in {shots}")
        if dpi == 96:
            shutil.copy(name(1, "selection"), os.path.join(ROOT, "docs", "images", "windows-1x.png"))
        key("x")
        program.wait(timeout=10)
    finally:
        if program.poll() is None:
            program.kill()
        subprocess.run([WINE_RUN, state, "--stop"], env=env)


for dpi in (96, 192):
    run(dpi)
