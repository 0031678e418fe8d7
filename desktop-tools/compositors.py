"""Real Wayland compositors for the end-to-end tests, each nested in a private Xvfb so that
real pointer and key events (xdotool on the Xvfb) reach them and screenshots show what they
draw: GNOME's mutter with its XWayland, and weston's X11 backend. Both run in the Desktop
session of desktop.py (private XDG_RUNTIME_DIR and D-Bus session, full teardown).

Wayland gives no client a view of other clients' windows, so a natively running program is
found on the screen by what changed there (Screen.changed_area) and followed through its own
protocol trace (WAYLAND_DEBUG=client).
"""
import json
import os
import re
import shutil
import subprocess
import time

from desktop import Desktop, die_with_parent


def wait_started(proc, ready, what, log_tail, timeout=30):
    """Polls ready() until it returns something true, and returns that; fails with the
    compositor's log once proc has ended or timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        found = ready()
        if found:
            return found
        if proc.poll() is not None or time.monotonic() > deadline:
            raise RuntimeError(f"{what} did not start:\n" + log_tail())
        time.sleep(0.05)


def traced(interface):
    """An object of `interface` in a protocol trace: libwayland 1.22 and before write
    xdg_toplevel@16, 1.23 and later xdg_toplevel#16."""
    return interface + r"[@#]\d+"


def requests(output, interface, name):
    """Arguments of each request `name` on `interface` in a client's protocol trace
    (WAYLAND_DEBUG=client), in order."""
    return re.findall(r"-> " + traced(interface) + r"\." + name + r"\((.*)\)", output)


def events(output, interface, name):
    """Arguments of each event `name` on `interface` a client received, in order: the lines
    without an arrow, after the time stamp and (libwayland 1.23) the queue's name."""
    return re.findall(r"^\[[^]]*\](?: \{[^}]*\})?\s+" + traced(interface) + r"\." + name + r"\((.*)\)",
                      output, re.M)


def attached_buffer(output):
    """Whether the client attached a buffer to a surface: a window mapped, not only created."""
    return any(re.match(traced("wl_buffer"), arguments) for arguments in requests(output, "wl_surface", "attach"))


def notes(output):
    """A program's own output, its protocol trace left out."""
    return "\n".join(line for line in output.splitlines() if line and not line.startswith("["))


class NestedCompositor(Desktop):
    """Xvfb + D-Bus session + a compositor drawing into one window on the Xvfb.
    client_env is what a program of the compositor's session gets."""

    SCREEN = (1024, 768)
    # Where a test leaves the pointer between its inputs: inside the output, far from where
    # compositors put a window.
    POINTER_REST = (16, SCREEN[1] - 48)

    def __init__(self):
        super().__init__(screen=f"{self.SCREEN[0] + 64}x{self.SCREEN[1] + 64}x24", accessibility_bus=False)
        # How many pixels a window dragged by the pointer may land off where the pointer took it.
        self.pointer_slack = 0
        self.client_env = None
        self.log_path = None

    def _start(self):
        super()._start()
        self.log_path = os.path.join(self.tmp, "compositor.log")
        self._start_compositor()

    def log_tail(self, lines=20):
        try:
            with open(self.log_path, errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return "(no compositor log)"

    def xdotool(self, *args):
        """Input as the user gives it: on the Xvfb, into the compositor's window."""
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def screenshot(self, path):
        subprocess.run(["import", "-silent", "-window", "root", path], env=self.env, check=True)
        return path


def mutter_nests():
    """Whether this mutter runs nested in a window (`--nested`, up to mutter 48); mutter 50 has
    only its headless backend, which its development kit (`--devkit`) shows in a window."""
    return "--nested" in subprocess.run(["mutter", "--help"], capture_output=True, text=True).stdout


class Mutter(NestedCompositor):
    """GNOME's compositor with the XWayland it starts and its one monitor at the given scale:
    `mutter --nested --wayland` in a window on the Xvfb, or, where mutter no longer nests,
    `mutter --devkit --wayland`: headless, its monitor shown by its development kit's viewer, a
    GTK window on the Xvfb that gets the monitor through a PipeWire screencast and gives mutter
    the pointer and keys it receives. That window is moved for its monitor to lie at the
    Xvfb's origin, as the nested window does. mutter runs a command with its session's
    environment; that command reports the environment and waits."""

    def __init__(self, scale=1):
        super().__init__()
        self.scale = scale
        self.nests = mutter_nests()
        if not self.nests:
            # The viewer's pointer positions pass GTK's single-precision transforms: some come a
            # hair short of their pixel (221.999985 for 222), which mutter's drag takes as the
            # pixel before.
            self.pointer_slack = 1

    def _start_compositor(self):
        env = dict(self.env, MUTTER_DEBUG_DUMMY_MODE_SPECS="%dx%d" % self.SCREEN,
                   MUTTER_DEBUG_DUMMY_MONITOR_SCALES=str(self.scale))
        report = os.path.join(self.tmp, "session-env")
        # The session's variables as mutter gives them to the programs it starts.
        script = ('for v in WAYLAND_DISPLAY DISPLAY XAUTHORITY; do eval "echo $v=\\${$v}"; done > "$0.part";'
                  ' mv "$0.part" "$0"; exec sleep 1000000')
        mode = ["--nested"]
        if not self.nests:
            self._start_pipewire()
            mode = ["--devkit"]
            # The viewer inherits these: without the first it would find mutter's own Wayland
            # socket and show inside mutter; the second is the scale it asks for the monitor.
            env.update(GDK_BACKEND="x11", GDK_SCALE=str(self.scale))
        self.procs.append(subprocess.Popen(
            ["mutter", *mode, "--wayland", "--", "sh", "-c", script, report], env=env,
            stdout=open(self.log_path, "w"), stderr=subprocess.STDOUT, preexec_fn=die_with_parent))
        wait_started(self.procs[-1], lambda: os.path.exists(report), "mutter (its session)", self.log_tail, 60)
        with open(report) as f:
            session = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.client_env = dict(self.env, XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="GNOME",
                               XDG_SESSION_DESKTOP="gnome", **{k: v for k, v in session.items() if v})
        if not self.nests and self.scale == 1:
            self._fit_viewer()

    def _start_pipewire(self):
        """PipeWire for the viewer's screencast, and WirePlumber, which links its stream."""
        log = open(os.path.join(self.tmp, "pipewire.log"), "w")
        for daemon, ready in (("pipewire", "pipewire-0"), ("wireplumber", None)):
            self.procs.append(subprocess.Popen([daemon], env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                               preexec_fn=die_with_parent))
            if ready:
                socket = os.path.join(self.env["XDG_RUNTIME_DIR"], ready)
                wait_started(self.procs[-1], lambda: os.path.exists(socket), daemon, self.log_tail)

    def _fit_viewer(self):
        """Sizes the viewer's window for its monitor to be SCREEN and moves it for the monitor to
        lie at the Xvfb's origin: the screen's coordinates and pixels are the monitor's, the
        header bar above and the frame around it off the screen. At scale 2 no check needs that."""
        def size(env, *window):
            out = subprocess.run(["xwininfo", *(window or ["-root"])], env=env, capture_output=True, text=True,
                                 check=True).stdout
            return tuple(int(v) for v in re.findall(r"(?:Width|Height):\s+(\d+)", out))

        def shown():
            """The viewer's window, its size and the monitor's, once it shows the monitor (until
            then XWayland's screen is 0 x 0)."""
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "mutter-devkit"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if not found:
                return None
            window, monitor = size(self.env, "-id", found[0]), size(self.client_env)
            return (found[0], window, monitor) if 0 < monitor[0] < window[0] and 0 < monitor[1] < window[1] else None

        window, (width, height), monitor = wait_started(self.procs[-1], shown, "mutter's viewer", self.log_tail)
        # The monitor fills the window but for a frame as wide on three sides, and the header bar.
        side = (width - monitor[0]) // 2
        top = height - monitor[1] - side
        self.xdotool("windowsize", window, str(self.SCREEN[0] + 2 * side), str(self.SCREEN[1] + top + side),
                     "windowmove", window, str(-side), str(-top))
        wait_started(self.procs[-1], lambda: size(self.client_env) == self.SCREEN,
                     "mutter (its monitor resized to the screen)", self.log_tail)


class WestonX11(NestedCompositor):
    """weston on its X11 backend, one output in a window on the Xvfb, a plain background and
    no panel. Its clients get no X display: weston runs without XWayland here."""

    SOCKET = "wayland-umrechnung"
    BACKGROUND = "0xff204060"

    def _start_compositor(self):
        config = os.path.join(self.tmp, "weston.ini")
        with open(config, "w") as f:
            f.write(f"[shell]\nbackground-color={self.BACKGROUND}\npanel-position=none\n"
                    "locking=false\nanimation=none\nstartup-animation=none\n[core]\nidle-time=0\n")
        self.procs.append(subprocess.Popen(
            ["weston", "--backend=x11-backend.so", f"--socket={self.SOCKET}", f"--width={self.SCREEN[0]}",
             f"--height={self.SCREEN[1]}", f"--config={config}", f"--log={self.log_path}"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_parent))
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], self.SOCKET)
        wait_started(self.procs[-1], lambda: os.path.exists(path), "weston (its socket)", self.log_tail)
        # Its socket comes before its first frame: a screenshot taken in between shows an empty
        # window, not the output a test compares the program's window with.
        wait_started(self.procs[-1], self._shows_background, "weston (its background on the screen)", self.log_tail)
        wait_started(self.procs[-1], self._pointer_in_step, "weston (its pointer where X's is)", self.log_tail)
        self.client_env = {k: v for k, v in self.env.items() if k != "DISPLAY"}
        self.client_env["WAYLAND_DISPLAY"] = self.SOCKET

    def _shows_background(self):
        shot = self.screenshot(os.path.join(self.tmp, "background.png"))
        middle = f"%[hex:p{{{self.SCREEN[0] // 2},{self.SCREEN[1] // 2}}}]"
        pixel = subprocess.run(["convert", shot, "-format", middle, "info:"], capture_output=True, text=True,
                               check=True).stdout.strip()
        return pixel.upper().startswith(self.BACKGROUND[4:].upper())

    def _pointer_in_step(self):
        """Whether weston draws its pointer where X's is, after the pointer entered its window
        afresh at POINTER_REST. weston's X11 backend takes the pointer's place from X only as the
        pointer enters its window, and adds up X's motion after that; at start that entry can
        be missed, and then every click lands elsewhere than the test aims (about one start in
        twenty on a busy machine)."""
        x, y = self.POINTER_REST
        self.xdotool("mousemove", str(self.SCREEN[0] + 32), str(self.SCREEN[1] + 32))
        self.xdotool("mousemove", str(x), str(y))
        shot = self.screenshot(os.path.join(self.tmp, "pointer.png"))
        # The pointer's arrow lies below and right of its hot spot: more than the background there.
        colours = subprocess.run(["convert", shot, "-crop", f"8x12+{x}+{y}", "-unique-colors", "-format", "%k",
                                  "info:"], capture_output=True, text=True, check=True).stdout.strip()
        return int(colours) > 1


def changed_area(before, after):
    """The bounding box (x, y, width, height) of the pixels that differ between two
    screenshots, or None."""
    out = subprocess.run(["convert", before, after, "-compose", "difference", "-composite",
                          "-threshold", "1%", "-format", "%@", "info:"],
                         capture_output=True, text=True, check=True).stdout.strip()
    found = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", out)
    if not found or found[1] == "0":
        return None
    w, h, x, y = (int(v) for v in found.groups())
    return (x, y, w, h) if w > 1 and h > 1 else None


class Program:
    """One run of the program in a compositor's session, its output (and protocol trace,
    when asked for) in a log."""

    def __init__(self, binary, env, log_path, trace=False):
        self.env = dict(env, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        if trace:
            self.env["WAYLAND_DEBUG"] = "client"
        self.log_path = log_path
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen([binary], env=self.env, stdout=self.log, stderr=subprocess.STDOUT,
                                     preexec_fn=die_with_parent)

    def output(self):
        self.log.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def notes(self):
        return notes(self.output())

    def requests(self, interface, name):
        """Arguments of each request `name` on `interface` that the program sent, in order."""
        return requests(self.output(), interface, name)

    def events(self, interface, name):
        """Arguments of each event `name` on `interface` that the program received, in order."""
        return events(self.output(), interface, name)

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def running(self):
        return self.proc.poll() is None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()




class Sway(Desktop):
    """sway on wlroots' headless backend, without XWayland. sway refuses to run as root,
    so it runs as the unprivileged user nobody, owning the session's runtime directory; the
    program, whoever runs it, reaches its socket there. swaymsg(*args) asks sway over its IPC."""

    NOBODY = 65534

    def __init__(self):
        super().__init__(accessibility_bus=False)
        self.client_env = None
        self.log_path = None

    def _as_nobody(self):
        return ["setpriv", f"--reuid={self.NOBODY}", f"--regid={self.NOBODY}", "--clear-groups"]

    def _start_display(self, env):
        runtime = env["XDG_RUNTIME_DIR"]
        os.chmod(self.tmp, 0o711)
        os.chown(runtime, self.NOBODY, self.NOBODY)
        config = os.path.join(self.tmp, "sway.config")
        with open(config, "w") as f:
            f.write("xwayland disable\n")
        os.chmod(config, 0o644)
        self.log_path = os.path.join(self.tmp, "compositor.log")
        sway_env = dict(env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
                        HOME=runtime)
        self.procs.append(subprocess.Popen(
            self._as_nobody() + ["sway", "-c", config], env=sway_env, stdout=open(self.log_path, "w"),
            stderr=subprocess.STDOUT, preexec_fn=die_with_parent))

        def sockets():
            names = os.listdir(runtime)
            socket_name = next((n for n in names if n.startswith("wayland-") and not n.endswith(".lock")), None)
            ipc = next((n for n in names if n.startswith("sway-ipc.")), None)
            return (socket_name, ipc) if socket_name and ipc else None

        socket_name, ipc = wait_started(self.procs[-1], sockets, "sway", self.log_tail)
        self.ipc = os.path.join(runtime, ipc)
        self.client_env = dict(env, WAYLAND_DISPLAY=socket_name)

    def log_tail(self, lines=20):
        return NestedCompositor.log_tail(self, lines)

    def swaymsg(self, *args):
        out = subprocess.run(self._as_nobody() + ["swaymsg", "-r", "-s", self.ipc, *args], env=self.client_env,
                             capture_output=True, text=True, check=True).stdout
        return json.loads(out) if out.strip() else None


class KWin(Desktop):
    """KDE's compositor (KWin 5 or 6), `kwin_wayland --virtual`, without XWayland. Debian's
    binary carries a file capability that a container refuses to execute, so a plain copy of
    it runs.
    script(js) runs a KWin script; what it prints comes back as lines."""

    SOCKET = "wayland-kwin"

    def __init__(self):
        super().__init__(accessibility_bus=False)
        self.client_env = None
        self.log_path = None
        self.scripts = 0

    def _start_display(self, env):
        pass

    def _start(self):
        super()._start()
        binary = os.path.join(self.tmp, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), binary)
        self.log_path = os.path.join(self.tmp, "compositor.log")
        self.procs.append(subprocess.Popen(
            [binary, "--virtual", f"--socket={self.SOCKET}", "--width=1024", "--height=768"],
            env=dict(self.env, HOME=self.tmp), stdout=open(self.log_path, "w"), stderr=subprocess.STDOUT,
            preexec_fn=die_with_parent))
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], self.SOCKET)
        wait_started(self.procs[-1], lambda: os.path.exists(path), "kwin_wayland", self.log_tail)
        self.client_env = dict(self.env, WAYLAND_DISPLAY=self.SOCKET)

    def log_tail(self, lines=20):
        return NestedCompositor.log_tail(self, lines)

    def script(self, source):
        """Runs a KWin script; returns the lines it printed with print()."""
        self.scripts += 1
        marker = f"script{self.scripts}:"
        path = os.path.join(self.tmp, f"script{self.scripts}.js")
        with open(path, "w") as f:
            f.write(f"function say(text) {{ print({marker!r} + text); }}\n{source}\nsay('end');\n")
        def call(path_, method, *args):
            return subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin", path_, method, *args],
                                  env=self.env, capture_output=True, text=True, check=True).stdout
        number = call("/Scripting", "org.kde.kwin.Scripting.loadScript", f"string:{path}", f"string:test{self.scripts}").split()[-1]
        # KWin 6 puts the loaded script below /Scripting, KWin 5 at the top: ask which.
        below = call("/Scripting", "org.freedesktop.DBus.Introspectable.Introspect")
        call(f"/Scripting/Script{number}" if f'"Script{number}"' in below else f"/{number}", "org.kde.kwin.Script.run")
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            with open(self.log_path, errors="replace") as f:
                said = [line.split(marker, 1)[1].strip() for line in f if marker in line]
            if said and said[-1] == "end":
                return said[:-1]
            time.sleep(0.05)
        raise RuntimeError("the KWin script did not finish:\n" + self.log_tail())
