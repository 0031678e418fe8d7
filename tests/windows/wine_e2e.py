#!/usr/bin/python3
"""End-to-end test of the Windows program under Wine: a private Xvfb with a window manager,
the build's own Wine prefix, real keys from xdotool, the result read from the clipboard that
Wine hands to X (Ctrl+C copies it), the decimal separator from the user's settings, and every
way of closing it ending the program with exit code 0.

    wine_e2e.py --exe umrechnung.exe --set-decimal set-decimal.exe --wine-run wine-run --prefix DIR
"""
import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Checks, expect, start_window_manager, verdict, wait_for  # noqa: E402
from window_texts import INVALID  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop-tools"))
from desktop import Desktop, die_with_parent  # noqa: E402


# Wine takes the Windows locale from the Linux one: German, with a decimal comma.
GERMAN = "de_DE.UTF-8"


class Program:
    """The program under Wine on the test's display; keys go to its window."""

    def __init__(self, args, desktop, locale):
        self.args = args
        self.env = dict(desktop.env, LANG=locale, LC_ALL=locale)
        self.proc = subprocess.Popen([args.wine_run, args.prefix, args.exe], env=self.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=die_with_parent)
        started = time.monotonic()
        self.window = wait_for(lambda: self.find("^Form1$"), 60, "the window Form1")
        self.opened_after = time.monotonic() - started
        # Keys go where the window manager put the focus once the window is mapped; the
        # window takes them once Ctrl+C copies its first result.
        self.xdotool("windowactivate", "--sync", self.window, check=False)
        wait_for(lambda: self.result() == "1", 20, "the window to take keys (Ctrl+C copying its first result)")

    def find(self, name):
        found = self.xdotool("search", "--onlyvisible", "--name", name, check=False).split()
        return found[0] if found else None

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, check=check,
                              timeout=30).stdout

    # Real key events to the focused window (Wine takes no events sent to a window).
    def keys(self, *keys):
        self.xdotool("key", "--delay", "30", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "30", text)

    def clipboard(self):
        return subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.env, capture_output=True,
                              text=True, timeout=10).stdout

    def result(self):
        """What Ctrl+C copies with nothing selected: the result field's text."""
        self.keys("ctrl+c")
        return self.clipboard()

    def wait_result(self, wanted, what):
        seen = []
        try:
            wait_for(lambda: seen.append(self.result()) or seen[-1] == wanted, 20, f"{what}: the result {wanted!r}")
        except AssertionError as failure:
            raise AssertionError(f"{failure}; shown: {seen[-1] if seen else None!r}") from None

    def xprop(self, *names):
        return subprocess.run(["xprop", "-id", self.window, *names], env=self.env, capture_output=True,
                              text=True, timeout=10).stdout

    def exit_code(self, timeout=20):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return "still running"


def set_decimal(args, env, separator):
    """As the Control Panel does: the user's separator set, and the change broadcast. Under
    the program's locale: Wine writes the settings of a locale anew when it starts under
    another one."""
    env = dict(env, LANG=GERMAN, LC_ALL=GERMAN)
    subprocess.run([args.wine_run, args.prefix, args.set_decimal, separator], env=env, check=True, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def window(app):
    props = app.xprop("WM_NAME", "_NET_WM_ICON", "WM_NORMAL_HINTS")
    expect(re.search(r'^WM_NAME\([A-Z_0-9]+\) = "(.*)"$', props, re.M).group(1), "Form1", "the title bar")
    if "_NET_WM_ICON(CARDINAL)" not in props:
        raise AssertionError("the window shows no icon")
    geometry = app.xdotool("getwindowgeometry", app.window)
    size = re.search(r"Geometry: (\d+)x(\d+)", geometry)
    # The client area and the menu bar above it, at 96 dpi.
    expect(int(size.group(1)), 440, "the window's width")
    if not 307 < int(size.group(2)) < 307 + 40:
        raise AssertionError(f"the window is {size.group(2)} pixels high: not the client area and a menu bar")


def typing(app):
    """Every key shows its result: Grad Celsius to Grad Fahrenheit, the input typed anew."""
    # The focus starts on the tab strip; the options of both groups come next, then the input.
    app.keys("Tab", "Tab", "Down", "Tab", "End")
    app.wait_result("33,8", "1 °C in °F")
    app.keys("ctrl+a")
    for typed, shown in (("3", "37,4"), ("7", "98,6"), (",", "98,6"), ("5", "99,5"), ("x", INVALID), ("BackSpace", "99,5")):
        app.keys(typed) if typed == "BackSpace" else app.type(typed)
        app.wait_result(shown, f"after typing {typed!r}")


def separator_from_the_settings(args, desktop, checks):
    """The user's separator in the settings is the one numbers are read and written with.
    (Wine keeps each process's copy of the settings, so a change reaches a program that
    runs already only on Windows; the running program's part, the re-read on Windows'
    broadcast, is the Windows widget test's.)"""
    def run():
        set_decimal(args, desktop.env, ".")
        try:
            app = Program(args, desktop, GERMAN)
            app.keys("Tab", "Tab", "Down", "Tab")
            app.type("37.5")
            app.wait_result("99.5", "37.5 °C in °F with a decimal point")
            app.keys("alt+F4")
            expect(app.exit_code(), 0, "the exit code")
        finally:
            set_decimal(args, desktop.env, ",")
    checks.check("the separator from the settings", run)


def tabs(app):
    """Ctrl+Tab goes to "Längen 1": both groups start at Millimeter again; Ctrl+Shift+Tab back."""
    app.keys("ctrl+Tab")
    app.wait_result("37,5", "millimetres to millimetres")
    app.keys("ctrl+shift+Tab")
    app.wait_result("37,5", "degrees Celsius to Celsius")


def close_with(args, desktop, keys, what, checks):
    def run():
        app = Program(args, desktop, GERMAN)
        app.keys(*keys)
        expect(app.exit_code(), 0, f"the exit code after {what}")
    checks.check(f"closes with {what}", run)


def wait_for_wine_of_others(prefix):
    """Wine serves one display per prefix: the first program's. A server of the prefix left by
    the tests before (on another display) ends within seconds; it is waited for, so that this
    test's programs, their clipboard included, are on this test's display."""
    subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=os.path.realpath(prefix)), timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser()
    for name in ("--exe", "--set-decimal", "--wine-run", "--prefix"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    checks = Checks()
    wait_for_wine_of_others(args.prefix)
    with Desktop(screen="1024x768x24", accessibility_bus=False) as desktop:
        start_window_manager(desktop)
        app = None

        def start():
            nonlocal app
            # The prefix's user may have kept another separator from an earlier run.
            set_decimal(args, desktop.env, ",")
            app = Program(args, desktop, GERMAN)
            print(f"      the window opened after {app.opened_after:.1f} s", flush=True)

        checks.check("opens its window", start)
        if app:
            for name, body in (("title, icon and size", window), ("a result on every key", typing),
                               ("the tab strip", tabs)):
                checks.check(name, body, app)
            app.keys("alt+F4")
            checks.check("closes with Alt+F4", lambda: expect(app.exit_code(), 0, "the exit code after Alt+F4"))
        separator_from_the_settings(args, desktop, checks)
        close_with(args, desktop, ["alt+d", "b"], "the menu's Beenden", checks)
        close_with(args, desktop, ["alt+c"], "the close button", checks)
    return verdict(checks.failures, "all Wine checks passed")


if __name__ == "__main__":
    sys.exit(main())
