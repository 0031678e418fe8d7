#!/usr/bin/python3
"""End-to-end test of where the window opens under a window manager (openbox) on screens of
several sizes and scales: at its designed place (192, 107, scaled with the screen) where its
whole frame fits on the screen there, as on a 1024 x 768 screen at scale 1 and 1.5; otherwise
moved as little as keeps the frame whole, and where it is larger than the screen, its title bar
in the screen's top-left corner. Read from the X server as the window manager framed it; where
the close button is on the screen, a click on it ends the program with exit code 0.

    placement_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import math
import os
import re
import subprocess
import sys
import time

from harness import (Checks, Desktop, Failure, arguments, die_with_parent, expect, start_window_manager, verdict,
                     wait_for)
from window_e2e import frame_extents

WIDTH, HEIGHT = 440, 325  # the client area and the menu bar above it
CORNER = (192, 107)
# The close button's centre, from the window's bottom-left corner, in layout pixels.
CLOSE_BUTTON = (168 + 75 / 2, 10 + 25 / 2)

# (screen, scale, how the scale is set): the environment the program gets, or Xft.dpi.
SCREENS = [
    ("1024x768", 1, {}),
    ("1024x768", 1.5, {"Xft.dpi": "144"}),
    ("640x480", 1.25, {"QT_SCALE_FACTOR": "1.25"}),
    ("800x600", 1.5, {"Xft.dpi": "144"}),
    ("1024x768", 1.75, {"QT_SCALE_FACTOR": "1.75"}),
    ("1280x720", 2, {"QT_SCALE_FACTOR": "2"}),
    ("800x600", 2, {"Xft.dpi": "192"}),
]


class Window:
    """The program's window on the display and the frame openbox put around it."""

    def __init__(self, env, pid):
        self.env = env
        self.id = wait_for(lambda: self._find(pid), 20, "the program's window")

    def _find(self, pid):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env,
                             capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def xprop(self, *names):
        return subprocess.run(["xprop", "-id", self.id, *names], env=self.env, capture_output=True, text=True,
                              check=True).stdout

    def geometry(self, window=None):
        info = subprocess.run(["xwininfo", "-id", window or self.id], env=self.env, capture_output=True,
                              text=True, check=True).stdout
        return tuple(int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
                     for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame(self):
        tree = subprocess.run(["xwininfo", "-tree", "-id", self.id], env=self.env, capture_output=True, text=True,
                              check=True).stdout
        return self.geometry(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1))


def least_move(place, length, screen):
    """Where a stretch of `length` starting at `place` lies whole on 0 .. screen, moved as little
    as it must; at 0 where it is longer."""
    return 0 if length > screen else min(max(place, 0), screen - length)


def placed(args, checks, screen, scale, settings):
    name = f"{screen} at scale {scale}"
    width, height = (int(v) for v in screen.split("x"))
    with Desktop(screen=f"{screen}x24", accessibility_bus=False) as desktop:
        env = dict(desktop.env, LANG="de_DE.UTF-8", LOCPATH=args.locpath,
                   **{k: v for k, v in settings.items() if not k.startswith("Xft.")})
        if "Xft.dpi" in settings:
            subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                            f"Xft.dpi:\t{settings['Xft.dpi']}\n"], env=env, check=True)
        wm = start_window_manager(desktop)
        program = subprocess.Popen([args.binary], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   preexec_fn=die_with_parent)
        try:
            window = Window(env, program.pid)
            wait_for(lambda: frame_extents(window), 10, "the frame extents")
            # The window manager may move the frame once after mapping it: read it once still.
            time.sleep(0.5)
            fx, fy, fw, fh = window.frame()
            cx, cy, cw, ch = window.geometry()
            print(f"      {name}: frame at {fx},{fy} ({fw} x {fh}), window at {cx},{cy} ({cw} x {ch})", flush=True)

            def size_and_place():
                if abs(cw - WIDTH * scale) >= 1 or abs(ch - HEIGHT * scale) >= 1:
                    raise Failure(f"the window is {cw} x {ch}, want {WIDTH} x {HEIGHT} at scale {scale}")
                # Qt rounds halves up.
                designed = tuple(math.floor(v * scale + 0.5) for v in CORNER)
                if designed[0] + fw <= width and designed[1] + fh <= height:
                    expect((fx, fy), designed, "the frame at its designed place")
                    return
                for axis, got, place, length, side in (("x", fx, designed[0], fw, width),
                                                       ("y", fy, designed[1], fh, height)):
                    least = least_move(place, length, side)
                    # Qt rounds the frame's sides, the window's size and place and, at a
                    # fractional scale, the screen's size to whole logical pixels: the window may
                    # stand up to two of them further in.
                    if not least - math.ceil(2 * scale) <= got <= least or got < 0:
                        raise Failure(f"frame {axis} {got}, want {least} (or up to two logical pixels further in)")
                if (fw <= width and fx + fw > width) or (fh <= height and fy + fh > height):
                    raise Failure(f"the frame {fx},{fy} {fw} x {fh} reaches beyond the screen {screen}")

            checks.check(f"{name}: the window at its place or whole on the screen", size_and_place)
            if cx + cw <= width and cy + ch <= height:
                def closes():
                    x = cx + round(CLOSE_BUTTON[0] * scale)
                    y = cy + ch - round(CLOSE_BUTTON[1] * scale)
                    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=env, check=True)
                    try:
                        code = program.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        raise Failure(f"a click on the close button at {x},{y} left the program running")
                    expect(code, 0, "exit code after the close button")
                checks.check(f"{name}: the close button on the screen ends the program", closes)
        except Failure as error:
            checks.fail(f"{name}: start", error)
        finally:
            if program.poll() is None:
                program.kill()
            out = program.communicate()[0].decode(errors="replace")
            if checks.failures and out:
                print(out[-1500:])
            wm.terminate()
            wm.wait(timeout=10)


def main():
    args = arguments(["de_DE.UTF-8"])
    checks = Checks()
    for screen, scale, settings in SCREENS:
        placed(args, checks, screen, scale, settings)
    return verdict(checks.failures, "all placement checks passed")


if __name__ == "__main__":
    sys.exit(main())
