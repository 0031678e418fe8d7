#!/usr/bin/python3
"""End-to-end check that the program says nothing where nothing is wrong: started and closed
(Alt+F4) under openbox in sessions as plain desktops have them, with no XDG desktop portal and no
notification daemon, with and without an accessibility bus, and without a session bus at all,
also with the variables of desktops whose Qt theme listens to their settings, it writes nothing
to standard output or standard error and ends with exit code 0.

    quiet_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import os
import sys

from harness import Desktop, Failure, arguments, start_window_manager, verdict, x_desktop
from window_driver import App, Run

SESSIONS = [
    # (the session, whether it has an accessibility bus, the program's environment there)
    ("with an accessibility bus", True, {}),
    ("without an accessibility bus", False, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None}),
    ("without a session bus", False, {"DBUS_SESSION_BUS_ADDRESS": None, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None}),
    # Qt's theme of these desktops (from Qt 6.8 on) listens to their settings over the bus.
    ("GNOME's variables, without an accessibility bus", False,
     {"XDG_CURRENT_DESKTOP": "GNOME", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None}),
    ("Xfce's variables, without a session bus", False,
     {"XDG_CURRENT_DESKTOP": "XFCE", "DBUS_SESSION_BUS_ADDRESS": None, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None}),
]


def starts_and_closes_quietly(desktop, args, accessible, env):
    wm = start_window_manager(desktop)
    app = None
    try:
        app = App(desktop, args.binary, args.xwin, "de_DE.UTF-8", args.locpath, os.path.join(desktop.tmp, "program.log"),
                  env=env, accessible=accessible).start()
        app.keys("alt+F4")
        code = app.wait_exit()
        said = app.output()
        if code != 0 or said:
            raise Failure(f"exit code {code}, output {said!r}")
    finally:
        if app:
            app.kill()
        wm.terminate()
        wm.wait(timeout=10)


def main():
    args = arguments(["de_DE.UTF-8"])
    failures = []
    for name, accessibility_bus, env in SESSIONS:
        session = x_desktop() if accessibility_bus else Desktop(accessibility_bus=False)
        with session as desktop:
            run = Run(args, desktop)
            run.check(f"no portal, {name}: quiet start and close", starts_and_closes_quietly,
                      desktop, args, accessibility_bus, env)
            failures += run.failures
    return verdict(failures, "quiet: all checks passed")


if __name__ == "__main__":
    sys.exit(main())
