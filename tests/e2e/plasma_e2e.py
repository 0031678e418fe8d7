#!/usr/bin/python3
"""End-to-end check of the program as a KDE Plasma 6 session starts it, with Breeze Dark: the
environment such a session sets (QT_QPA_PLATFORMTHEME=kde and the KDE session variables) and a
kdeglobals made from Debian's BreezeDark colour scheme with the Breeze widget style. On the
real pixels of its window (Xvfb, read with ImageMagick's import) and the controls' places (AT-SPI):

- the window's face is dark, and so are the input and the result fields;
- each field stands out from its surroundings along all four sides (framed or outlined), and
  the result's surface is told from the input's;
- on "Längen 1" the six options of each group lie inside the group, one below the other.

    plasma_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales DIR
"""
import os
import subprocess
import sys

import pyatspi

from harness import Failure, arguments, verdict, wait_for, x_desktop
from window_driver import Run

SCHEME = "/usr/share/color-schemes/BreezeDark.colors"
# UMRECHNUNG_STYLE_PICTURES=<folder> keeps the window's picture there; read before the desktop
# session replaces the environment.
PICTURES = os.environ.get("UMRECHNUNG_STYLE_PICTURES")


def luminance(rgb):
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


class Picture:
    """The window's pixels, in desktop coordinates."""

    def __init__(self, app):
        info = subprocess.run(["xwininfo", "-id", app.window], env=app.desktop.env, check=True,
                              capture_output=True, text=True).stdout
        field = lambda name: int(next(l for l in info.splitlines() if name in l).split(":")[1])
        self.left, self.top = field("Absolute upper-left X"), field("Absolute upper-left Y")
        self.width, self.height = field("Width"), field("Height")
        self.data = subprocess.run(["import", "-window", app.window, "-depth", "8", "rgb:-"],
                                   env=app.desktop.env, check=True, capture_output=True).stdout
        if len(self.data) != self.width * self.height * 3:
            raise Failure(f"picture of {len(self.data)} bytes for {self.width}x{self.height}")

    def at(self, x, y):
        i = ((y - self.top) * self.width + (x - self.left)) * 3
        return tuple(self.data[i:i + 3])

    def surface(self, x0, y0, x1, y1):
        counts = {}
        for y in range(y0, y1):
            for x in range(x0, x1):
                pixel = self.at(x, y)
                counts[pixel] = counts.get(pixel, 0) + 1
        return max(counts, key=counts.get)


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def outlined(picture, box):
    """Along each side, most edge pixels (outermost two) differ from the surroundings two out."""
    x, y, w, h = box
    sides = [([(x + i, y) for i in range(2, w - 2)], (0, -1)), ([(x + i, y + h - 1) for i in range(2, w - 2)], (0, 1)),
             ([(x, y + i) for i in range(2, h - 2)], (-1, 0)), ([(x + w - 1, y + i) for i in range(2, h - 2)], (1, 0))]
    for points, (dx, dy) in sides:
        seen = sum(1 for px, py in points
                   if max(contrast(picture.at(px, py), picture.at(px + 2 * dx, py + 2 * dy)),
                          contrast(picture.at(px - dx, py - dy), picture.at(px + 2 * dx, py + 2 * dy))) >= 1.5)
        if seen < len(points) * 8 // 10:
            return False
    return True


def dark_window_and_fields(app):
    picture = wait_for(lambda: Picture(app), 10, "a picture of the window")
    if PICTURES:
        subprocess.run(["import", "-window", app.window, os.path.join(PICTURES, "plasma-breeze-dark.png")],
                       env=app.desktop.env, check=True)
    face = picture.surface(picture.left, picture.top, picture.left + picture.width, picture.top + picture.height)
    if luminance(face) >= 0.2:
        raise Failure(f"window face {face} is not dark")
    surfaces = {}
    for name, field in (("input", app.eingabe()), ("result", app.ausgabe())):
        x, y, w, h = extents(field)
        surfaces[name] = picture.surface(x + 4, y + 4, x + w - 4, y + h - 4)
        if luminance(surfaces[name]) >= 0.2:
            raise Failure(f"{name} field {surfaces[name]} is not dark")
        if not outlined(picture, (x, y, w, h)):
            raise Failure(f"{name} field at {x},{y} {w}x{h} is neither framed nor outlined")
    if max(abs(a - b) for a, b in zip(surfaces["input"], surfaces["result"])) < 10:
        raise Failure(f"result {surfaces['result']} not told from input {surfaces['input']}")


def six_options_in_their_groups(app):
    app.click(next(t for t in app.tabs() if t.name == "Längen 1"))
    for caption in ("von", "nach"):
        options = wait_for(lambda: len(app.options(caption)) == 6 and app.options(caption), 10,
                           f"six options under {caption!r}")
        gx, gy, gw, gh = extents(app.group(caption))
        places = sorted((extents(option), option.name) for option in options)
        for (x, y, w, h), name in places:
            if not (gx <= x and gy <= y and x + w <= gx + gw and y + h <= gy + gh):
                raise Failure(f"{caption} {name} at {x},{y} {w}x{h} outside its group {gx},{gy} {gw}x{gh}")
        for ((_, y0, _, h0), above), ((_, y1, _, _), name) in zip(places, places[1:]):
            if y1 < y0 + h0:
                raise Failure(f"{caption} {name} at y {y1} overlaps {above} at y {y0}, {h0} high")


def main():
    if not os.path.exists(SCHEME):
        print(f"{SCHEME} missing: install the packages in scripts/packages-test.txt", file=sys.stderr)
        return 1
    args = arguments(["de_DE.UTF-8"])
    with x_desktop() as desktop:
        config = os.path.join(desktop.tmp, "config")
        os.makedirs(config)
        with open(SCHEME) as scheme, open(os.path.join(config, "kdeglobals"), "w") as out:
            out.write(scheme.read())
            out.write("\n[General]\nColorScheme=BreezeDark\n\n[KDE]\nwidgetStyle=Breeze\n")
        run = Run(args, desktop)
        env = {"QT_QPA_PLATFORMTHEME": "kde", "XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true",
               "KDE_SESSION_VERSION": "6", "XDG_CONFIG_HOME": config, "QT_STYLE_OVERRIDE": None}
        from window_driver import App
        log = os.path.join(desktop.tmp, "program.log")
        try:
            app = App(desktop, args.binary, args.xwin, "de_DE.UTF-8", args.locpath, log, env=env).start()
        except Exception as error:
            run.fail("start under Plasma's settings", error)
            return verdict(run.failures, "")
        try:
            run.check("Breeze Dark: a dark window, fields framed and told apart", dark_window_and_fields, app)
            run.check("Breeze: six options inside each group", six_options_in_their_groups, app)
        finally:
            app.kill()
    return verdict(run.failures, "plasma: all checks passed")


if __name__ == "__main__":
    sys.exit(main())
