#!/usr/bin/python3
"""End-to-end test of the program on real compositors, driven by real pointer and key events:

  mutter   GNOME's compositor (nested on Xvfb, or from mutter 50 on shown there by its
           development kit's viewer; with XWayland), the program started with a GNOME Wayland
           session's environment: it goes to XWayland, under mutter's title bar, and no title
           bar action or key changes its size; Alt+F4 ends it with exit code 0. Then
           the same forced native (QT_QPA_PLATFORM=wayland): its own title strip. Both drawn
           at the desktop's scale on a monitor of scale 2.
  weston   weston's X11 backend without XWayland, so no X display for the program: native
           with its own title strip; clicks on the strip's top-right area and double clicks
           on the title leave it running; it closes from the strip with exit code 0. With a
           DISPLAY that leads nowhere, the same.
  sway     sway, headless, which decorates windows itself: native under sway's title bar,
           floating at its fixed size; sway's close command ends it with exit code 0.
  kwin     KWin, on its virtual backend: native under KWin's title bar, which KWin offers no
           maximise for; KWin's maximise and close commands, given by a KWin script.
  On sway and KWin, at output scales of 1.25, 1.5 and 1.75 (set by swaymsg and kscreen-doctor),
  from its start and as the scale changes while it runs, it is drawn at the output's scale.

    desktops_e2e.py --binary build/.../umrechnung mutter|weston|sway|kwin
"""
import argparse
import contextlib
import json
import math
import os
import re
import subprocess
import sys
import time

from harness import Checks, Failure, verdict, wait_for
# From desktop-tools, which the harness puts on the path.
from compositors import KWin, Mutter, Program, Sway, WestonX11, attached_buffer, changed_area  # noqa: E402

WIDTH, HEIGHT = 440, 325  # the client area and the menu bar above it
# Long enough for a compositor to act on an input, for the checks that it did nothing.
SETTLE = 1.0


def ends_with_0(program, what):
    code = program.wait_exit(10)
    if code != 0:
        raise Failure(f"{what}: exit code {code}" + ("" if code is not None else " (still running)"))


# -- the program on XWayland ----------------------------------------------------------------------

class XClient:
    """The program's window on the compositor's X display, in the compositor's coordinates."""

    def __init__(self, env, program):
        self.env = env
        self.program = program
        self.window = wait_for(lambda: self._find(), 20, "the program's window on XWayland")

    def _find(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.program.proc.pid)],
                             env=self.env, capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def geometry(self):
        out = subprocess.run(["xwininfo", "-id", self.window], env=self.env, capture_output=True,
                             text=True, check=True).stdout
        value = {k: int(v) for k, v in re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", out)}
        return value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"], value["Height"]

    def prop(self, name):
        return subprocess.run(["xprop", "-id", self.window, name], env=self.env, capture_output=True,
                              text=True, check=True).stdout.strip()

    def frame_extents(self):
        found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", self.prop("_NET_FRAME_EXTENTS"))
        return tuple(int(v) for v in found.groups()) if found else None


@contextlib.contextmanager
def started(checks, session, program, name, errors=Failure):
    """The checks of one start of the program: an error that ends them early counts as the
    failure `name`, told with the program's own output and the compositor's log; the program
    ends with them."""
    try:
        yield
    except errors as error:
        checks.failures.append(name)
        print(f"FAIL  {name}: {error}\n{program.notes()[-2000:]}\n{session.log_tail()}")
    finally:
        program.kill()


def near(position, want, slack):
    return all(abs(a - b) <= slack for a, b in zip(position, want))


def drag(session, start, dx, dy, pressed=lambda: None):
    """Presses the left button at start, and once pressed() returns and the compositor had a
    moment to take the grab, moves the pointer by (dx, dy) in steps and releases it."""
    session.xdotool("mousemove", *start, "mousedown", "1")
    pressed()
    time.sleep(0.3)
    for step in range(1, 8):
        session.xdotool("mousemove", str(int(start[0]) + dx * step // 7), str(int(start[1]) + dy * step // 7))
        time.sleep(0.05)
    session.xdotool("mouseup", "1")


def on_xwayland(session, binary, checks):
    program = Program(binary, session.client_env, os.path.join(session.tmp, "xwayland.log"))
    with started(checks, session, program, "start on XWayland"):
        client = XClient(session.client_env, program)

        def chooses_xwayland():
            if program.proc.pid != int(client.prop("_NET_WM_PID").split()[-1]):
                raise Failure("the window found is not the program's")
            if client.prop("WM_NAME") != 'WM_NAME(STRING) = "Form1"' and '"Form1"' not in client.prop("_NET_WM_NAME"):
                raise Failure(f"title: {client.prop('_NET_WM_NAME')}")
            # Qt draws no decoration on X, so the X window is the client area and menu bar.
            if client.geometry()[2:] != (WIDTH, HEIGHT):
                raise Failure(f"the window is {client.geometry()[2:]}, want {(WIDTH, HEIGHT)}")

        def mutter_title_bar():
            extents = wait_for(client.frame_extents, 10, "mutter's frame around the window")
            if extents[2] < 10:
                raise Failure(f"no title bar above the window: frame extents {extents}")
            actions = client.prop("_NET_WM_ALLOWED_ACTIONS")
            if "MAXIMIZE" in actions or "_NET_WM_ACTION_CLOSE" not in actions:
                raise Failure(actions)

        def keeps_size(action, *steps):
            def body():
                before = client.geometry()
                for step in steps:
                    session.xdotool(*step)
                time.sleep(SETTLE)
                after = client.geometry()
                state = client.prop("_NET_WM_STATE")
                if after[2:] != before[2:] or "MAXIMIZED" in state or not program.running():
                    raise Failure(f"after {action}: {before} -> {after}, {state}, running {program.running()}")
            return body

        checks.check("GNOME session: on XWayland, title Form1, no Qt title bar", chooses_xwayland)
        checks.check("mutter's own title bar, no maximise among the allowed actions", mutter_title_bar)
        x, y, w, h = client.geometry()
        top = (client.frame_extents() or (0, 0, 30, 0))[2]
        title = (str(x + w // 2), str(y - top // 2))

        def title_bar_moves():
            # The pointer reaches mutter's title bar: dragging it moves the window. Not while
            # mutter still animates the window's appearance: it ignores presses then.
            still_screenshot(session, os.path.join(session.tmp, "xwayland-shown.png"))
            drag(session, title, 80, 50)
            try:
                wait_for(lambda: near(client.geometry()[:2], (x + 80, y + 50), session.pointer_slack), 5,
                         "the window to follow the drag")
            except Failure:
                raise Failure(f"dragged from {(x, y)} by (80, 50): the window is at {client.geometry()[:2]}")

        checks.check("dragging mutter's title bar moves the window", title_bar_moves)
        x, y, w, h = client.geometry()
        title = (str(x + w // 2), str(y - top // 2))
        checks.check("double click on the title bar leaves the size alone",
              keeps_size("double click", ("mousemove", *title), ("click", "--repeat", "2", "--delay", "80", "1")))
        checks.check("Super+Up leaves the size alone", keeps_size("Super+Up", ("key", "super+Up")))
        checks.check("Alt+F10 leaves the size alone", keeps_size("Alt+F10", ("key", "alt+F10")))

        def alt_f4():
            session.xdotool("key", "alt+F4")
            ends_with_0(program, "Alt+F4")

        checks.check("Alt+F4 ends it with exit code 0", alt_f4)


# -- the program native, with its own title strip ----------------------------------------------

def still_screenshot(session, path):
    """The screen once the compositor has drawn it: two screenshots in a row agree."""
    previous = session.screenshot(path + ".previous.png")
    deadline = time.monotonic() + 15
    while True:
        current = session.screenshot(path)
        if changed_area(previous, current) is None:
            return current
        if time.monotonic() > deadline:
            raise Failure("the screen does not keep still")
        os.replace(current, previous)
        time.sleep(0.2)


def native(session, binary, checks, env, label, keys=()):
    """The program native on a compositor without server-side decorations: found on the screen
    by what it changed there; every click on its title strip but the close button, and the
    compositor's keys, leave it running at its size; dragging the strip moves it; the strip's
    close button ends it with exit code 0."""
    shots = os.path.join(session.tmp, label)
    os.makedirs(shots)
    # The pointer rests inside the output, far from the window: weston draws its own pointer
    # and, once the pointer leaves its output, keeps it at the output's nearest corner, where
    # it would widen what seems to have changed on the screen.
    park = ("mousemove", *(str(v) for v in session.POINTER_REST))
    session.xdotool(*park)
    empty = still_screenshot(session, os.path.join(shots, "empty.png"))
    program = Program(binary, env, os.path.join(shots, "program.log"), trace=True)
    counter = iter(range(1000))

    def window_area():
        """Where the window shows, once two screenshots agree."""
        session.xdotool(*park)
        last = None
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            area = changed_area(empty, session.screenshot(os.path.join(shots, f"{next(counter)}.png")))
            if area and area == last:
                return area
            last = area
            time.sleep(0.2)
        raise Failure(f"the window did not settle on the screen (last seen at {last})")

    with started(checks, session, program, f"{label}: start"):
        wait_for(lambda: attached_buffer(program.output()), 20, "a buffer on the program's surface")
        x, y, w, h = window_area()
        strip = h - HEIGHT

        def own_title_strip():
            if "zxdg_toplevel_decoration" in program.output():
                raise Failure("the program asked for server-side decorations")
            minimum, maximum = program.requests("xdg_toplevel", "set_min_size"), program.requests("xdg_toplevel", "set_max_size")
            geometry = program.requests("xdg_surface", "set_window_geometry")
            if not minimum or minimum[-1] != maximum[-1] or minimum[-1] != f"{w}, {h}":
                raise Failure(f"size limits {minimum} .. {maximum}, shown {w} x {h}")
            if geometry and geometry[-1] != f"0, 0, {w}, {h}":
                raise Failure(f"window geometry {geometry[-1]}: Qt's own frame around it?")
            # The client area and the menu bar, below a strip that is not Qt's 30-pixel title bar
            # with its three buttons: the window is exactly as wide as its client area.
            if w != WIDTH or not 15 <= strip <= 40:
                raise Failure(f"the window shows {w} x {h}")
            titles = program.requests("xdg_toplevel", "set_title")
            if not titles or titles[-1] != '"Form1"':
                raise Failure(f"title {titles}")

        def stays(action, *steps):
            def body():
                for step in steps:
                    session.xdotool(*step)
                time.sleep(SETTLE)
                area = window_area()
                if not program.running():
                    raise Failure(f"{action} ended the program ({program.wait_exit(1)}):\n{program.notes()[-1500:]}")
                if area != (x, y, w, h):
                    raise Failure(f"after {action} the window shows at {area}, was {(x, y, w, h)}")
            return body

        checks.check(f"{label}: native, title Form1, its own title strip, fixed size", own_title_strip)
        centre = (str(x + w // 2), str(y + strip // 2))
        checks.check(f"{label}: double click on the title leaves it running at its size",
              stays("double click", ("mousemove", *centre), ("click", "--repeat", "2", "--delay", "80", "1")))
        # Where Qt's own title bar has its maximise and its minimise button.
        for dx in (40, 63):
            spot = (str(x + w - dx), str(y + strip // 2))
            checks.check(f"{label}: click {dx} px left of the title strip's right end leaves it running",
                  stays(f"a click at {spot}", ("mousemove", *spot), ("click", "1")))
        for key in keys:
            checks.check(f"{label}: {key} leaves it running at its size", stays(key, ("key", key)))

        def moves():
            nonlocal x, y
            asked = len(program.requests("xdg_toplevel", "move"))
            # The compositor moves the window once the program has asked it to.
            drag(session, centre, 70, 49, pressed=lambda: wait_for(
                lambda: len(program.requests("xdg_toplevel", "move")) > asked, 10,
                "the program to ask the compositor for a move"))
            time.sleep(SETTLE)
            area = window_area()
            if area[2:] != (w, h) or not near(area[:2], (x + 70, y + 49), session.pointer_slack):
                raise Failure(f"dragging the strip: the window shows at {area}, was {(x, y, w, h)}")
            x, y = area[:2]

        checks.check(f"{label}: dragging the title strip moves the window", moves)

        def closes():
            session.xdotool("mousemove", str(x + w - strip // 2), str(y + strip // 2), "click", "1")
            ends_with_0(program, "the strip's close button")

        checks.check(f"{label}: the strip's close button ends it with exit code 0", closes)


# -- the program native under the compositor's title bar ---------------------------------------

def sway_window(session, program):
    """The program's node in sway's tree, or None."""
    def find(node):
        if node.get("pid") == program.proc.pid:
            return node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = find(child)
            if found:
                return found
        return None
    return find(session.swaymsg("-t", "get_tree"))


def under_sway(session, binary, checks):
    program = Program(binary, session.client_env, os.path.join(session.tmp, "program.log"), trace=True)

    def window():
        return sway_window(session, program)

    with started(checks, session, program, "sway: start"):
        wait_for(window, 20, "the program's window in sway's tree")

        def server_side():
            # Mode 2 of xdg-decoration: the compositor draws the title bar.
            wait_for(lambda: "2" in program.events("zxdg_toplevel_decoration_v1", "configure"), 10,
                     "sway to take over the decoration")
            node = wait_for(lambda: (found := window()) and found.get("border") == "normal" and found, 5,
                            "sway's title bar on the window")
            if node.get("app_id") != "de.umrechnung.Umrechnung" or node.get("name") != "Form1":
                raise Failure(f"app id {node.get('app_id')!r}, title {node.get('name')!r}")
            if node.get("border") != "normal" or node.get("type") != "floating_con":
                raise Failure(f"border {node.get('border')!r}, {node.get('type')}: not a floating window with a title bar")
            size = (node["window_rect"]["width"], node["window_rect"]["height"])
            if size != (WIDTH, HEIGHT):
                raise Failure(f"the window is {size}: a title strip of its own inside?")

        def closes():
            session.swaymsg(f"[pid={program.proc.pid}]", "kill")
            ends_with_0(program, "sway's close command")

        checks.check("sway: native, its title bar (server-side), floating at 440 x 325, app id and title", server_side)
        checks.check("sway: its close command ends the program with exit code 0", closes)


def kwin_find(program):
    """A KWin script's line that finds the program's window as `w`. KWin 6 lists its windows
    with windowList(), KWin 5 with clientList()."""
    return ("const w = (workspace.windowList ? workspace.windowList() : workspace.clientList())"
            f".find(c => c.pid == {program.proc.pid});\n")


# A KWin script's line that tells of `w`; its buffer's size is in KWin's logical units.
KWIN_DESCRIBE = ("say(JSON.stringify({caption: w.caption, maximizable: w.maximizable, resizeable: w.resizeable,"
                 " noBorder: w.noBorder, frame: [w.frameGeometry.width, w.frameGeometry.height],"
                 " buffer: [w.bufferGeometry.width, w.bufferGeometry.height]}));\n")


def under_kwin(session, binary, checks):
    program = Program(binary, session.client_env, os.path.join(session.tmp, "program.log"), trace=True)
    find, describe = kwin_find(program), KWIN_DESCRIBE
    with started(checks, session, program, "KWin: start", errors=Exception):
        wait_for(lambda: "2" in program.events("zxdg_toplevel_decoration_v1", "configure"), 20,
                 "KWin to take over the decoration")
        wait_for(lambda: session.script(find + "if (w) say('found');"), 10, "the window among KWin's")
        window = json.loads(session.script(find + describe)[0])

        def server_side():
            if window["caption"] != "Form1" or window["noBorder"]:
                raise Failure(window)
            # KWin's title bar lies outside the window's own 440 x 325.
            if window["buffer"] != [WIDTH, HEIGHT] or window["frame"][1] <= HEIGHT:
                raise Failure(f"window {window['buffer']} in a frame of {window['frame']}")
            if window["maximizable"] or window["resizeable"]:
                raise Failure(f"KWin offers to maximise or resize it: {window}")

        def maximise_refused():
            after = json.loads(session.script(find + "w.setMaximize(true, true);\n" + describe)[0])
            time.sleep(SETTLE)
            again = json.loads(session.script(find + describe)[0])
            if after["frame"] != window["frame"] or again["frame"] != window["frame"] or not program.running():
                raise Failure(f"{window['frame']} -> {after['frame']}, {again['frame']}, running {program.running()}")

        def closes():
            session.script(find + "w.closeWindow();")
            ends_with_0(program, "KWin's close command")

        checks.check("KWin: native, its title bar (server-side), 440 x 325, no maximise or resize offered",
              server_side)
        checks.check("KWin: its maximise command leaves the size alone", maximise_refused)
        checks.check("KWin: its close command ends the program with exit code 0", closes)


def dead_display(session, binary, checks):
    """A DISPLAY that no X server answers: the program tries X and goes on natively, with its
    own title strip, rather than failing."""
    env = dict(session.client_env, DISPLAY=":" + str(os.getpid() % 1000 + 31000))
    program = Program(binary, env, os.path.join(session.tmp, "dead-display.log"), trace=True)
    with started(checks, session, program, "weston, an X display nobody answers: start"):
        def native_after_all():
            limits = wait_for(lambda: program.requests("xdg_toplevel", "set_min_size"), 20, "the window on Wayland")
            width, height = (int(v) for v in limits[-1].split(", "))
            if (width, height) == (WIDTH, HEIGHT) or width != WIDTH or not program.running():
                raise Failure(f"fixed at {width} x {height}, running {program.running()}: no title strip?")
        checks.check("weston, an X display nobody answers: native with its own title strip", native_after_all)


def logical_width_and_density(program):
    """The window's width in the compositor's units and the buffer's pixels per unit, as the
    program tells them: a buffer scale (Qt 6.4), or a viewport whose destination is the
    logical size of a larger buffer (Qt 6.8 with fractional scaling). None before both are sent."""
    widths = [int(b.split(", ")[2]) for b in program.requests("wl_shm_pool", "create_buffer")]
    scales = program.requests("wl_surface", "set_buffer_scale")
    destinations = [d for d in program.requests("wp_viewport", "set_destination") if d != "-1, -1"]
    if not widths or not (scales or destinations):
        return None
    width = max(widths)
    if destinations:
        logical = int(destinations[-1].split(", ")[0])
        return logical, width / logical
    scale = max(int(v) for v in scales)
    return width // scale, scale


def at_scale_2(binary, checks):
    """On a monitor of scale 2 the window is drawn at twice the size, not enlarged: on XWayland
    from the X resource Xft.dpi 192 that GNOME's settings daemon sets there, natively from the
    output's scale."""
    with Mutter(scale=2) as session:
        env = session.client_env
        subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                        "Xft.dpi:\t192\n"], env=env, check=True)
        program = Program(binary, env, os.path.join(session.tmp, "x2.log"))
        with started(checks, session, program, "mutter at scale 2: start on XWayland"):
            def on_xwayland():
                client = XClient(env, program)
                try:
                    wait_for(lambda: client.geometry()[2:] == (2 * WIDTH, 2 * HEIGHT), 10, "twice the size")
                except Failure:
                    raise Failure(f"the X window is {client.geometry()[2:]}, want {(2 * WIDTH, 2 * HEIGHT)}")
            checks.check("mutter at scale 2: on XWayland drawn at 880 x 650", on_xwayland)
        program = Program(binary, dict(env, QT_QPA_PLATFORM="wayland"), os.path.join(session.tmp, "w2.log"),
                          trace=True)
        with started(checks, session, program, "mutter at scale 2: start natively"):
            def native_scale():
                try:
                    wait_for(lambda: logical_width_and_density(program) == (WIDTH, 2), 20, "a buffer of density 2")
                except Failure:
                    sent = [line for line in program.output().splitlines()
                            if re.search(r"set_buffer_scale|set_destination|create_buffer", line)]
                    raise Failure(f"logical width and density {logical_width_and_density(program)}, "
                                  f"want {(WIDTH, 2)}:\n" + "\n".join(sent[-10:]))
            checks.check("mutter at scale 2: forced native, 440 wide at density 2 (a buffer scale or a viewport)",
                         native_scale)


FRACTIONAL_SCALES = (1.25, 1.5, 1.75)


def drawn_at(program):
    """The window's width in the compositor's units and its newest buffer's width in pixels, as
    the program drew last (buffers narrower than the window, such as a pointer's, left out):
    over a viewport's destination (Qt 6.8 with fractional scaling) or at its buffer scale (Qt
    6.4). None before both are sent."""
    widths = [int(b.split(", ")[2]) for b in program.requests("wl_shm_pool", "create_buffer")]
    widths = [w for w in widths if w >= WIDTH]
    scales = program.requests("wl_surface", "set_buffer_scale")
    destinations = [d for d in program.requests("wp_viewport", "set_destination") if d != "-1, -1"]
    if not widths or not (scales or destinations):
        return None
    if destinations:
        return int(destinations[-1].split(", ")[0]), widths[-1]
    return widths[-1] // int(scales[-1]), widths[-1]


def scales_fractionally(program):
    """Whether the program's Qt asked the compositor for fractional scales (wp_fractional_scale_v1,
    Qt 6.5 on); Qt 6.4 knows only the outputs' whole scales."""
    return bool(program.requests("wp_fractional_scale_manager_v1", "get_fractional_scale"))


def at_fractional_scales(session, binary, checks, name, set_scale, logical_size):
    """At each fractional scale of the output, from its start and as the scale changes while it
    runs, the window keeps its size in the compositor's units and is drawn at the output's
    scale: a buffer of that many pixels per unit (550, 660, 770 wide) shown through a viewport
    of its size, which the compositor puts on the output pixel for pixel, sharp. Qt 6.4 cannot:
    it draws at the scale rounded up (880 wide), which the compositor shrinks, blurred, and it
    keeps the scale it started with; for it the first is checked, the second said."""
    def drawn(program, scale):
        def body():
            try:
                wait_for(lambda: logical_size(program) == (WIDTH, HEIGHT), 20, f"the window in {name}'s tree")
            except Failure:
                raise Failure(f"the window is {logical_size(program)} in {name}'s units, want {(WIDTH, HEIGHT)}")
            wait_for(lambda: drawn_at(program), 20, "a buffer on the window")
            per_unit = scale if scales_fractionally(program) else math.ceil(scale)
            want = (WIDTH, math.floor(WIDTH * per_unit + 0.5))
            try:
                wait_for(lambda: drawn_at(program) == want, 10, f"a buffer {want[1]} pixels wide")
            except Failure:
                raise Failure(f"(units, pixels) wide {drawn_at(program)}, want {want}")
            print(f"      {want[0]} units wide in a buffer {want[1]} pixels wide", flush=True)
        return body

    for scale in FRACTIONAL_SCALES:
        set_scale(scale)
        program = Program(binary, session.client_env, os.path.join(session.tmp, f"at-{scale}.log"), trace=True)
        with started(checks, session, program, f"{name} at {scale}: start", errors=Exception):
            checks.check(f"{name} at {scale}: {WIDTH} units wide, drawn at the output's scale", drawn(program, scale))
    set_scale(1)
    program = Program(binary, session.client_env, os.path.join(session.tmp, "scale-changes.log"), trace=True)
    with started(checks, session, program, f"{name}, scale changes: start", errors=Exception):
        checks.check(f"{name} at 1: drawn at 1 pixel a unit", drawn(program, 1))
        if not scales_fractionally(program):
            print(f"skip  {name}: a scale change while it runs; Qt without fractional scaling (6.4) keeps the "
                  "scale it started with", flush=True)
            return
        for scale in FRACTIONAL_SCALES + (1,):
            set_scale(scale)
            checks.check(f"{name}, the output changed to {scale} while it runs: drawn at its scale",
                         drawn(program, scale))


def sway_scales(session, binary, checks):
    output = session.swaymsg("-t", "get_outputs")[0]["name"]

    def size(program):
        node = sway_window(session, program)
        return (node["window_rect"]["width"], node["window_rect"]["height"]) if node else None

    at_fractional_scales(session, binary, checks, "sway", lambda scale: session.swaymsg("output", output, "scale", str(scale)),
                         size)


def kwin_scales(session, binary, checks):
    def set_scale(scale):
        # KWin's own tool for its outputs, a Wayland client of its own.
        subprocess.run(["kscreen-doctor", f"output.1.scale.{scale}"], env=dict(session.client_env, QT_QPA_PLATFORM="wayland"),
                       check=True, capture_output=True, timeout=30)

    def size(program):
        # KWin tells the buffer's size divided by the scale: 406 pixels at 1.25 are 324.8 units.
        said = session.script(kwin_find(program) + "if (w) " + KWIN_DESCRIBE)
        return tuple(round(v) for v in json.loads(said[0])["buffer"]) if said else None

    at_fractional_scales(session, binary, checks, "KWin", set_scale, size)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("desktop", choices=["mutter", "weston", "sway", "kwin"])
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)

    checks = Checks()
    began = time.monotonic()
    if args.desktop == "mutter":
        with Mutter() as session:
            on_xwayland(session, binary, checks)
            forced = dict(session.client_env, QT_QPA_PLATFORM="wayland")
            native(session, binary, checks, forced, "mutter, forced native", keys=("super+Up", "alt+F10"))
        at_scale_2(binary, checks)
    elif args.desktop == "weston":
        with WestonX11() as session:
            native(session, binary, checks, session.client_env, "weston")
            dead_display(session, binary, checks)
    elif args.desktop == "sway":
        with Sway() as session:
            under_sway(session, binary, checks)
            sway_scales(session, binary, checks)
    else:
        with KWin() as session:
            under_kwin(session, binary, checks)
            kwin_scales(session, binary, checks)
    print(f"({time.monotonic() - began:.1f} s)")
    return verdict(checks.failures, f"all {args.desktop} checks passed")


if __name__ == "__main__":
    sys.exit(main())
