"""A private desktop session for end-to-end tests: Xvfb on a free display, a D-Bus session
bus (which starts the accessibility bus on demand), locales generated on the side, and a
teardown that leaves no process behind.

The harness makes itself a child subreaper, so daemons that detach from their parents
(the accessibility bus launcher, its bus and registry) are re-parented to it and can be
found and ended from here.
"""
import ctypes
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    """For Popen(preexec_fn=...): the child is killed should the harness itself be killed
    (a test runner's timeout), so that no display or bus outlives it."""
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def _raise_exit(signum, frame):
    raise SystemExit(128 + signum)


def _read_line_from(fd, timeout, what):
    """Reads one line a starting daemon writes to a pipe once it is ready."""
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            raise RuntimeError(f"{what} did not report readiness within {timeout} s")
        chunk = os.read(fd, 256)
        if not chunk:
            raise RuntimeError(f"{what} exited before it was ready")
        data += chunk
    return data.decode().strip()


def _children_of(pid):
    kids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in parentheses and may hold spaces; the parent follows the state.
        fields = stat[stat.rindex(")") + 2:].split()
        if int(fields[1]) == pid:
            kids.append(int(entry))
    return kids


def descendants(pid=None):
    pid = os.getpid() if pid is None else pid
    found, todo = [], [pid]
    while todo:
        for kid in _children_of(todo.pop()):
            found.append(kid)
            todo.append(kid)
    return found


def _command(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def ensure_locales(cache_dir, names):
    """Compiles the given glibc locales (e.g. de_DE.UTF-8) into cache_dir, without root and
    without touching the system, and returns the directory for LOCPATH."""
    os.makedirs(cache_dir, exist_ok=True)
    for name in names:
        target = os.path.join(cache_dir, name)
        if os.path.isdir(target):
            continue
        source, charmap = name.split(".")
        partial = target + ".partial"
        shutil.rmtree(partial, ignore_errors=True)
        # localedef exits 1 for mere warnings while still writing the locale.
        subprocess.run(["localedef", "-i", source, "-f", charmap, partial],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not os.path.exists(os.path.join(partial, "LC_NUMERIC")):
            raise RuntimeError(f"localedef could not build {name}; is the 'locales' package installed?")
        os.rename(partial, target)
    return cache_dir


class Desktop:
    """Xvfb + D-Bus session. Use as a context manager; env holds what clients need."""

    def __init__(self, screen="1024x768x24", accessibility_bus=True):
        self.screen = screen
        self.accessibility_bus = accessibility_bus
        self.procs = []
        self.env = None
        self.tmp = None

    def __enter__(self):
        if _libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")
        # A polite stop (a runner's SIGTERM, Ctrl+C) still runs the teardown below.
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, _raise_exit)
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        self.tmp = tempfile.mkdtemp(prefix="umrechnung-e2e-")
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_", "WAYLAND", "LC_"))
               and k not in ("DISPLAY", "LANG", "LANGUAGE", "XAUTHORITY", "SESSION_MANAGER")}
        env["XDG_RUNTIME_DIR"] = runtime
        self._start_display(env)

        r, w = os.pipe()
        self.procs.append(subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={w}"],
            pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
            preexec_fn=die_with_parent))
        os.close(w)
        try:
            env["DBUS_SESSION_BUS_ADDRESS"] = _read_line_from(r, 30, "dbus-daemon")
        finally:
            os.close(r)
        self.env = env
        if self.accessibility_bus:
            # As on a desktop, the accessibility bus runs before programs start: Qt looks for
            # it once at start-up and does not start it itself. The call returns once it runs.
            subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=30000",
                            "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=env, check=True, stdout=subprocess.DEVNULL, timeout=60)

    def _start_display(self, env):
        """Starts the display server and adds what clients need to reach it to env."""
        # Xvfb picks a free display itself and writes its number once it accepts clients.
        r, w = os.pipe()
        self.procs.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", self.screen, "-dpi", "96", "-nolisten", "tcp",
             "-noreset"], pass_fds=[w], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
            preexec_fn=die_with_parent))
        os.close(w)
        try:
            env["DISPLAY"] = ":" + _read_line_from(r, 30, "Xvfb")
        finally:
            os.close(r)

    def __exit__(self, *exc):
        # Everything started here, and every daemon re-parented to us, ends now.
        for attempt in range(3):
            pids = descendants()
            if not pids:
                break
            sig = signal.SIGTERM if attempt == 0 else signal.SIGKILL
            for pid in pids:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                try:
                    while os.waitpid(-1, os.WNOHANG)[0] != 0:
                        pass
                except ChildProcessError:
                    pass
                if not any(os.path.exists(f"/proc/{p}") and _command(p) for p in pids):
                    break
                time.sleep(0.05)
        for p in self.procs:
            try:
                p.wait(timeout=1)
            except subprocess.TimeoutExpired:
                pass
        # A process ended last may still be on its way to us as a zombie: reap it first.
        deadline = time.monotonic() + 2
        while True:
            try:
                while os.waitpid(-1, os.WNOHANG)[0] != 0:
                    pass
            except ChildProcessError:
                pass
            left = [f"{p} {_command(p)}" for p in descendants()]
            if not left or time.monotonic() > deadline:
                break
            time.sleep(0.05)
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
        if left:
            raise RuntimeError("processes left behind: " + "; ".join(left))
        return False
