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
import re
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop-tools"))
from desktop import Desktop, die_with_parent  # noqa: E402
from window_e2e import verdict  # noqa: E402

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
        deadline = time.monotonic() + 30
        while True:
            if self.procs[-1].poll() is not None:
                raise RuntimeError("weston exited at start:\n" + self.log_tail())
            try:
                with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                    probe.connect(path)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise RuntimeError("weston did not open its socket within 30 s:\n" + self.log_tail())
                time.sleep(0.05)
        env["WAYLAND_DISPLAY"] = self.SOCKET

    def log_tail(self):
        try:
            with open(self.weston_log) as f:
                return "".join(f.readlines()[-20:])
        except OSError:
            return "(no weston log)"


class WaylandApp:
    """One run of the program on the Wayland session; the accessibility helpers come from app.App."""

    def __init__(self, desktop, binary, log_path):
        from app import App
        self.app = App(desktop, binary, xwin=None, locale="C.UTF-8", locpath="", log_path=log_path)
        env = self.app.env
        env.pop("LOCPATH")
        env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        self.log_path = log_path

    def start(self):
        import pyatspi
        from app import Atspi, wait_for
        app = self.app
        app.log = open(self.log_path, "w")
        app.proc = subprocess.Popen([app.binary], env=app.env, stdout=app.log, stderr=subprocess.STDOUT,
                                    preexec_fn=die_with_parent)
        desktop = pyatspi.Registry.getDesktop(0)
        app.acc = wait_for(lambda: app.proc.poll() is None and next(
            (a for a in desktop if a is not None and a.get_process_id() == app.proc.pid), None),
            30, "the program to register with the accessibility bus")
        app.acc.set_cache_mask(Atspi.Cache.NONE)
        wait_for(lambda: app.frame(), 10, "the window in the accessibility tree")
        return app

    def requests(self, name):
        """Arguments of each xdg_toplevel request `name` the program sent, in order."""
        found = re.findall(r"-> xdg_toplevel@\d+\." + name + r"\((.*)\)", self.app.output())
        return found


def do_action(acc, name):
    """Runs the control's AT-SPI action of that name, as a screen reader's command would."""
    actions = acc.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    lowered = [n.lower() for n in names]
    if name not in lowered:
        raise AssertionError(f"{acc.name!r} offers no action {name!r}, only {names}")
    if not actions.doAction(lowered.index(name)):
        raise AssertionError(f"{acc.name!r} refused the action {name!r}")


def check(failures, what, body):
    try:
        body()
        print(f"ok    {what}", flush=True)
    except Exception as error:
        failures.append(what)
        print(f"FAIL  {what}: {error!r}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    args = parser.parse_args()

    failures = []
    with WestonDesktop(screen="1024x768") as desktop:
        # pyatspi finds its bus through the environment when it is first imported.
        os.environ.clear()
        os.environ.update(desktop.env)
        import pyatspi
        from app import Failure, wait_for

        run = WaylandApp(desktop, os.path.abspath(args.binary), os.path.join(desktop.tmp, "app.log"))
        try:
            app = run.start()
        except Exception as error:
            log = run.app.output() if run.app.log else ""
            trace = "\n".join(line for line in log.splitlines() if not line.startswith("[")) or log[-3000:]
            print(f"FAIL  start: {error}\n{trace}\nweston:\n{desktop.log_tail()}", flush=True)
            run.app.kill()
            return 1
        try:
            def opens_as_form1():
                frame = app.frame()
                if frame.name != "Form1":
                    raise Failure(f"the window is named {frame.name!r}")
                wait_for(lambda: run.requests("set_title"), 10, "a title sent to the compositor")
                titles, ids = run.requests("set_title"), run.requests("set_app_id")
                if titles[-1] != '"Form1"':
                    raise Failure(f"title sent: {titles}")
                if ids != [f'"{APP_ID}"']:
                    raise Failure(f"app id sent: {ids}")
                # A buffer on a surface: the window was mapped, not only created.
                wait_for(lambda: re.search(r"-> wl_surface@\d+\.attach\(wl_buffer@\d+", app.output()), 10,
                         "a buffer attached to the window's surface")

            def fixed_size():
                minimum = wait_for(lambda: run.requests("set_min_size"), 10, "a minimum size")[-1]
                maximum = wait_for(lambda: run.requests("set_max_size"), 10, "a maximum size")[-1]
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
                do_action(app.one(pyatspi.ROLE_PUSH_BUTTON, "Schließen"), "press")
                code = app.wait_exit()
                if code != 0:
                    raise Failure(f"exit code {code}")

            check(failures, "opens as Form1 with app id " + APP_ID, opens_as_form1)
            check(failures, "fixed size", fixed_size)
            check(failures, "converts a number set through AT-SPI", converts)
            check(failures, "the close button ends the program with exit code 0", closes_with_0)
            # Qt's notes on the Wayland session, for the record (the protocol trace left out).
            notes = [line for line in app.output().splitlines() if line and not line.startswith("[")]
            if notes:
                print("program output:\n  " + "\n  ".join(notes[:20]))
        finally:
            app.kill()
    return verdict(failures, "all Wayland checks passed")


if __name__ == "__main__":
    sys.exit(main())
