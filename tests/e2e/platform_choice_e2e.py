#!/usr/bin/python3
"""End-to-end test of how the program chooses its window system, and of its end where no
window can open. WAYLAND_DISPLAY and DISPLAY lead to sockets of the test's own that
misbehave: no socket, nobody listening, a queue nobody takes from, a server that accepts and
never answers, a compositor that dies mid-way, a Wayland client library that cannot be
loaded. Where an X display answers (a private Xvfb) the
window opens there within the program's bound; where none does, the program ends within its
bound with one line that names what it tried, and exit code 1: never Qt's advice to reinstall,
never an abort; so too where Qt cannot start a platform at all. A platform the user chose
(QT_QPA_PLATFORM) is obeyed.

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
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop-tools"))
from desktop import Desktop  # noqa: E402

# The program waits at most one second for each display; far below "hangs".
GIVES_UP_WITHIN = 5.0
PREFIX = "umrechnung: no display to open the window on: "
NO_ANSWER = "gave no answer within 1000 ms"

BINARY = XWIN = None


class FakeServer:
    """A listening socket of the test's own whose other end misbehaves: `silent` accepts and
    never answers, `dying` reads the first request and closes the connection, `full` never
    accepts and has its one place in the queue taken (a connect to it blocks), `deaf` is bound
    but not listening (a connect is refused). On a Unix path, or on a TCP port of 127.0.0.1
    that the kernel picked, which names the X display port - 6000 with nobody else on it."""

    def __init__(self, behaviour, path=None):
        self.behaviour = behaviour
        self.connections = 0
        self.held = []
        if path:
            self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            self.listener.bind(path)
            self.address = path
        else:
            self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            self.listener.bind(("127.0.0.1", 0))
            port = self.listener.getsockname()[1]
            assert port > 6000, port
            self.address = f"127.0.0.1:{port - 6000}"
        if behaviour == "deaf":
            return
        self.listener.listen(0 if behaviour == "full" else 8)
        if behaviour == "full":
            filler = socket.socket(self.listener.family, socket.SOCK_STREAM)
            filler.connect(self.listener.getsockname())
            self.held.append(filler)
            return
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

    def close(self):
        for s in self.held + [self.listener]:
            s.close()


def run(env):
    started = time.monotonic()
    result = subprocess.run([BINARY], env=env, capture_output=True, text=True, timeout=30)
    return result, time.monotonic() - started


def launch_on_x(env):
    """Starts the program through xwin, which closes its window once mapped: map time in ms and exit code."""
    out = subprocess.run([XWIN, "launch", "--settle-ms", "0", "--", BINARY], env=env,
                         capture_output=True, text=True, timeout=60)
    found = re.search(r"map_ms=([\d.]+) .* exit=(-?\d+)", out.stdout)
    if not found:
        raise AssertionError(f"no window on X: {out.stdout}{out.stderr}")
    return float(found[1]), int(found[2])


class PlatformChoiceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(accessibility_bus=False).__enter__()
        cls.runtime = cls.desktop.env["XDG_RUNTIME_DIR"]
        cls.fakes = {name: FakeServer(behaviour, os.path.join(cls.runtime, name))
                     for name, behaviour in (("wayland-silent", "silent"), ("wayland-dying", "dying"),
                                             ("wayland-full", "full"), ("wayland-deaf", "deaf"))}
        cls.x_silent = FakeServer("silent")
        cls.x_deaf = FakeServer("deaf")
        cls.base = {k: v for k, v in cls.desktop.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        cls.base.update(LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # The program loads the Wayland client library only to ask a compositor: a broken one
        # found first leaves the compositor unasked, as if unreachable.
        cls.broken_library = os.path.join(cls.runtime, "broken-wayland")
        os.mkdir(cls.broken_library)
        open(os.path.join(cls.broken_library, "libwayland-client.so.0"), "w").close()

    @classmethod
    def tearDownClass(cls):
        for fake in list(cls.fakes.values()) + [cls.x_silent, cls.x_deaf]:
            fake.close()
        cls.desktop.__exit__(None, None, None)

    def socket_path(self, name):
        return re.escape(f'"{os.path.join(self.runtime, name)}" (WAYLAND_DISPLAY)')

    def wayland_states(self):
        """What each WAYLAND_DISPLAY of the test leads to, as the program says it."""
        return [
            ("no socket", "wayland-nobody", "there is no Wayland socket " + self.socket_path("wayland-nobody")),
            ("nobody listening", "wayland-deaf", "nobody listens on the Wayland socket " + self.socket_path("wayland-deaf")),
            ("a full queue", "wayland-full", "the Wayland compositor on " + self.socket_path("wayland-full") + " " + NO_ANSWER),
            ("a silent compositor", "wayland-silent", "the Wayland compositor on " + self.socket_path("wayland-silent") + " " + NO_ANSWER),
            ("a compositor that dies", "wayland-dying", "the Wayland compositor on " + self.socket_path("wayland-dying") + " ended the connection"),
        ]

    def test_window_opens_on_x_where_wayland_leads_nowhere(self):
        rows = [("no WAYLAND_DISPLAY", None, {})] + [(what, name, {}) for what, name, _ in self.wayland_states()]
        rows.append(("no Wayland client library", "wayland-silent", {"LD_LIBRARY_PATH": self.broken_library}))
        for what, name, more in rows:
            with self.subTest(what):
                env = dict(self.base, DISPLAY=self.desktop.env["DISPLAY"], **more)
                if name:
                    env["WAYLAND_DISPLAY"] = name
                map_ms, code = launch_on_x(env)
                print(f"      {what}: window after {map_ms:.0f} ms, exit code {code}", flush=True)
                self.assertEqual(code, 0)
                self.assertLess(map_ms, GIVES_UP_WITHIN * 1000)

    def test_no_display_ends_with_one_sentence(self):
        no_x = '"' + self.x_deaf.address + '" (DISPLAY)'
        silent_x = '"' + self.x_silent.address + '" (DISPLAY)'
        unset = ("WAYLAND_DISPLAY is not set", "DISPLAY is not set")
        x_states = [("DISPLAY naming no server", self.x_deaf.address, "no X server can be reached at " + re.escape(no_x)),
                    ("an X server that never answers", self.x_silent.address,
                     "the X server at " + re.escape(silent_x) + " " + NO_ANSWER)]
        # (what, environment, QT_QPA_PLATFORM, what the sentence says after the prefix)
        rows = [("neither variable set", {}, None, re.escape(f"{unset[0]}, and {unset[1]}"))]
        rows += [(f"{what}, DISPLAY unset", {"WAYLAND_DISPLAY": name}, None, f"{said}, and {unset[1]}")
                 for what, name, said in self.wayland_states()]
        rows += [(f"WAYLAND_DISPLAY unset, {what}", {"DISPLAY": display}, None, f"{unset[0]}, and {said}")
                 for what, display, said in x_states]
        nobody = self.wayland_states()[0][2]
        silent = self.wayland_states()[3][2]
        rows += [
            ("both naming nothing", {"WAYLAND_DISPLAY": "wayland-nobody", "DISPLAY": self.x_deaf.address}, None,
             f"{nobody}, and {x_states[0][2]}"),
            ("both silent", {"WAYLAND_DISPLAY": "wayland-silent", "DISPLAY": self.x_silent.address}, None,
             f"{silent}, and {x_states[1][2]}"),
            ("a compositor, no Wayland client library",
             {"WAYLAND_DISPLAY": "wayland-silent", "LD_LIBRARY_PATH": self.broken_library}, None,
             r"the Wayland client library cannot be loaded \(.+\), and " + unset[1]),
            ("WAYLAND_DISPLAY a name, XDG_RUNTIME_DIR unset", {"WAYLAND_DISPLAY": "wayland-0", "XDG_RUNTIME_DIR": None},
             None, re.escape('XDG_RUNTIME_DIR, where the Wayland socket "wayland-0" (WAYLAND_DISPLAY) would be, is not set') + f", and {unset[1]}"),
            ("the user's xcb, an X server that never answers", {"DISPLAY": self.x_silent.address}, "xcb",
             re.escape('QT_QPA_PLATFORM asks for "xcb", but ') + x_states[1][2]),
            ("the user's wayland, no socket", {"WAYLAND_DISPLAY": "wayland-nobody"}, "wayland",
             re.escape('QT_QPA_PLATFORM asks for "wayland", but ') + nobody),
            ("the user's wayland;xcb, both naming nothing",
             {"WAYLAND_DISPLAY": "wayland-deaf", "DISPLAY": self.x_deaf.address}, "wayland;xcb",
             re.escape('QT_QPA_PLATFORM asks for "wayland;xcb", but ') + self.wayland_states()[1][2]
             + ", and " + x_states[0][2]),
        ]
        for what, variables, platform, said in rows:
            with self.subTest(what):
                env = dict(self.base, **{k: v for k, v in variables.items() if v is not None})
                for k in [k for k, v in variables.items() if v is None]:
                    env.pop(k, None)
                if platform:
                    env["QT_QPA_PLATFORM"] = platform
                result, took = run(env)
                print(f"      {what}: {took:.2f} s, exit code {result.returncode}: {result.stderr.strip()}", flush=True)
                self.assertEqual(result.returncode, 1, "an abort or a crash" if result.returncode < 0 else None)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertRegex(result.stderr, "^" + re.escape(PREFIX) + said + "\n$")
                self.assertLess(took, GIVES_UP_WITHIN)

    def test_qt_that_cannot_start_ends_plainly(self):
        # A platform Qt has no plugin for stands for one whose plugin is missing: Qt's reasons,
        # then the program's line instead of Qt's advice to reinstall and an abort.
        result, took = run(dict(self.base, QT_QPA_PLATFORM="nosuchplatform"))
        print(f"      {took:.2f} s, exit code {result.returncode}: {result.stderr.strip()}", flush=True)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines()[-1], PREFIX + 'Qt could not start "nosuchplatform"')
        self.assertNotIn("Reinstalling", result.stderr)

    def test_users_choice_is_obeyed(self):
        silent = self.fakes["wayland-silent"]
        before = silent.connections
        env = dict(self.base, WAYLAND_DISPLAY="wayland-silent", DISPLAY=self.desktop.env["DISPLAY"],
                   QT_QPA_PLATFORM="xcb")
        map_ms, code = launch_on_x(env)
        self.assertEqual(code, 0)
        self.assertEqual(silent.connections, before, "the compositor was asked although the user chose X")


def main():
    global BINARY, XWIN
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--xwin", required=True)
    args, rest = parser.parse_known_args()
    BINARY, XWIN = os.path.abspath(args.binary), os.path.abspath(args.xwin)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
