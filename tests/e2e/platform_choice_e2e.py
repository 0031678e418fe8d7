#!/usr/bin/python3
"""End-to-end test of how the program chooses its window system when WAYLAND_DISPLAY leads
nowhere useful: no socket, a socket nobody answers, a compositor that dies mid-way. In each
case the program gives up on Wayland within its bound and opens its window on X where an X
display answers (a private Xvfb), and otherwise ends at once with a message and exit code 1.
A platform the user chose (QT_QPA_PLATFORM) is obeyed without asking the compositor.

    platform_choice_e2e.py --binary build/.../umrechnung --xwin build/.../xwin
"""
import argparse
import os
import re
import socket
import subprocess
import sys
import threading
import time

from harness import Checks, Desktop, verdict

# Far above the program's own bound of one second, far below "hangs".
GIVES_UP_WITHIN = 5.0


class FakeCompositor:
    """A Wayland socket whose other end misbehaves. `silent` accepts and never answers;
    `dying` reads the first request and closes the connection. Counts the connections."""

    def __init__(self, runtime, name, behaviour):
        self.path = os.path.join(runtime, name)
        self.behaviour = behaviour
        self.connections = 0
        self.held = []
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(8)
        threading.Thread(target=self._serve, daemon=True).start()

    def _serve(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:
                return
            self.connections += 1
            if self.behaviour == "dying":
                connection.recv(4096)
                connection.close()
            else:
                self.held.append(connection)


def run(binary, env, timeout=30):
    started = time.monotonic()
    result = subprocess.run([binary], env=env, capture_output=True, text=True, timeout=timeout)
    return result, time.monotonic() - started




def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--xwin", required=True)
    args = parser.parse_args()
    binary, xwin = os.path.abspath(args.binary), os.path.abspath(args.xwin)

    checks = Checks()
    with Desktop(accessibility_bus=False) as desktop:
        runtime = desktop.env["XDG_RUNTIME_DIR"]
        fakes = {"silent": FakeCompositor(runtime, "wayland-silent", "silent"),
                 "dying": FakeCompositor(runtime, "wayland-dying", "dying")}
        cases = [("no socket", "wayland-nobody"), ("a socket nobody answers", "wayland-silent"),
                 ("a compositor that dies mid-way", "wayland-dying")]
        base = dict(desktop.env, LANG="C.UTF-8", LC_ALL="C.UTF-8")

        for what, name in cases:
            def on_x(name=name):
                env = dict(base, WAYLAND_DISPLAY=name)
                out = subprocess.run([xwin, "launch", "--settle-ms", "0", "--", binary], env=env,
                                     capture_output=True, text=True, timeout=60)
                found = re.search(r"map_ms=([\d.]+) .* exit=(-?\d+)", out.stdout)
                if not found:
                    raise AssertionError(f"no window on X: {out.stdout}{out.stderr}")
                if float(found[1]) > GIVES_UP_WITHIN * 1000 or found[2] != "0":
                    raise AssertionError(f"window after {found[1]} ms, exit code {found[2]}")

            def no_display(name=name, display=None):
                env = {k: v for k, v in base.items() if k != "DISPLAY"}
                env["WAYLAND_DISPLAY"] = name
                if display:
                    env["DISPLAY"] = display
                result, took = run(binary, env)
                if result.returncode != 1 or "no display" not in result.stderr or took > GIVES_UP_WITHIN:
                    raise AssertionError(f"exit code {result.returncode} after {took:.1f} s: {result.stderr.strip()!r}")
                print(f"      {took:.2f} s: {result.stderr.strip()}")

            checks.check(f"{what}: the window opens on X, closes with exit code 0", on_x)
            checks.check(f"{what}, no X display: ends with a message and exit code 1", no_display)

        def unreachable_x():
            # A display name that no server answers: Qt would abort; the program says why.
            no_display("wayland-nobody", display=":" + str(os.getpid() % 1000 + 30000))

        def user_choice_obeyed():
            silent = fakes["silent"]
            before = silent.connections
            env = dict(base, WAYLAND_DISPLAY="wayland-silent", QT_QPA_PLATFORM="xcb")
            out = subprocess.run([xwin, "launch", "--settle-ms", "0", "--", binary], env=env,
                                 capture_output=True, text=True, timeout=60)
            if not out.stdout.rstrip().endswith("exit=0"):
                raise AssertionError(f"no window on X: {out.stdout}{out.stderr}")
            if silent.connections != before:
                raise AssertionError("the compositor was asked although the user chose X")

        checks.check("an X display nobody answers, no compositor: message and exit code 1", unreachable_x)
        checks.check("QT_QPA_PLATFORM=xcb: X at once, the compositor is not asked", user_choice_obeyed)
    return verdict(checks.failures, "all platform choice checks passed")


if __name__ == "__main__":
    sys.exit(main())
