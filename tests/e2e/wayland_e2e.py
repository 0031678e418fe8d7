#!/usr/bin/python3
"""End-to-end test of the real program as a native Wayland client: a headless weston, the
program on Qt's wayland platform plugin (no XWayland), the window read and driven through
AT-SPI, and closing it ending the program with exit code 0.

What the program tells the compositor (title, app id, size limits, a buffer on its surface) is
read from its own protocol trace (WAYLAND_DEBUG=client): Wayland gives no client a view of
another client's windows. Where the window lands is the compositor's choice on Wayland.

    wayland_e2e.py --binary build/.../umrechnung
"""
import argparse
import os
import socket
import subprocess
import sys

import pyatspi

from harness import Checks, Desktop, Failure, die_with_parent, verdict, wait_for
from window_driver import App
# From desktop-tools, which the harness puts on the path.
from compositors import attached_buffer, notes, requests, wait_started  # noqa: E402

APP_ID = "de.umrechnung.Umrechnung"


class WestonDesktop(Desktop):
    """The session of Desktop (D-Bus, accessibility bus, teardown) on a headless weston."""

    SOCKET = "wayland-umrechnung"

    def _start_display(self, env):
        self.weston_log = os.path.join(self.tmp, "weston.log")
        width, height = self.screen.split("x")[:2]
        self.procs.append(subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={self.SOCKET}", f"--width={width}",
             f"--height={height}", "--idle-time=0", f"--log={self.weston_log}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env, preexec_fn=die_with_parent))
        path = os.path.join(env["XDG_RUNTIME_DIR"], self.SOCKET)

        def accepts():
            try:
                with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                    probe.connect(path)
                return True
            except OSError:
                return False

        wait_started(self.procs[-1], accepts, "weston (a connection to its socket)", self.log_tail)
        env["WAYLAND_DISPLAY"] = self.SOCKET

    def log_tail(self):
        try:
            with open(self.weston_log) as f:
                return "".join(f.readlines()[-20:])
        except OSError:
            return "(no weston log)"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    args = parser.parse_args()

    checks = Checks()
    with WestonDesktop(screen="1024x768") as desktop:
        os.environ.clear()
        os.environ.update(desktop.env)
        # Natively on Wayland, no XWayland; the protocol trace goes to the program's log.
        app = App(desktop, os.path.abspath(args.binary), None, "C.UTF-8", None, os.path.join(desktop.tmp, "app.log"),
                  env={"LOCPATH": None, "QT_QPA_PLATFORM": "wayland", "WAYLAND_DEBUG": "client"})
        try:
            app.start()
        except Exception as error:
            log = app.output() if app.log else ""
            trace = notes(log) or log[-3000:]
            print(f"FAIL  start: {error}\n{trace}\nweston:\n{desktop.log_tail()}", flush=True)
            return 1
        def sent(name):
            """Arguments of each xdg_toplevel request `name` the program sent, in order."""
            return requests(app.output(), "xdg_toplevel", name)

        try:
            def opens_as_form1():
                frame = app.frame()
                if frame.name != "Form1":
                    raise Failure(f"the window is named {frame.name!r}")
                wait_for(lambda: sent("set_title"), 10, "a title sent to the compositor")
                titles, ids = sent("set_title"), sent("set_app_id")
                if titles[-1] != '"Form1"':
                    raise Failure(f"title sent: {titles}")
                if ids != [f'"{APP_ID}"']:
                    raise Failure(f"app id sent: {ids}")
                # A buffer on a surface: the window was mapped, not only created.
                wait_for(lambda: attached_buffer(app.output()), 10, "a buffer attached to the window's surface")

            def fixed_size():
                minimum = wait_for(lambda: sent("set_min_size"), 10, "a minimum size")[-1]
                maximum = wait_for(lambda: sent("set_max_size"), 10, "a maximum size")[-1]
                if minimum != maximum or minimum.startswith("0"):
                    raise Failure(f"the window can be resized: min ({minimum}), max ({maximum})")
                width, height = (int(v) for v in minimum.split(","))
                # The client area is 440 wide; Qt's own title bar and frame add a few pixels.
                # The client area of 440 x 307 and the menu bar above it.
                if width != 440 or not 307 < height < 360:
                    raise Failure(f"fixed at {width} x {height}, not the window's size")

            def converts():
                # Celsius to Celsius: the result is the input read and written again with at
                # most three decimals, so a copied text would show.
                if not app.eingabe().queryEditableText().setTextContents("1.23456"):
                    raise Failure("the input field refused the text")
                wait_for(lambda: app.text(app.ausgabe()) == "1.235", 10, "the result 1.235")

            def closes_with_0():
                app.do_action(app.one(pyatspi.ROLE_PUSH_BUTTON, "Schließen"), "press")
                code = app.wait_exit()
                if code != 0:
                    raise Failure(f"exit code {code}")

            checks.check("opens as Form1 with app id " + APP_ID, opens_as_form1)
            checks.check("fixed size", fixed_size)
            checks.check("converts a number set through AT-SPI", converts)
            checks.check("the close button ends the program with exit code 0", closes_with_0)
            # Qt's notes on the Wayland session, for the record (the protocol trace left out).
            own = notes(app.output()).splitlines()
            if own:
                print("program output:\n  " + "\n  ".join(own[:20]))
        finally:
            app.kill()
    return verdict(checks.failures, "all Wayland checks passed")


if __name__ == "__main__":
    sys.exit(main())
