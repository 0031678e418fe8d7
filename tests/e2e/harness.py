"""The runner of the end-to-end scripts: their command line, the desktop session they run in,
waiting for a condition, and named checks that run in order and end in one closing line.

Each script's checks are steps on one running program (and, in the Orca test, one screen
reader): a check starts where the one before left the window's focus and state, and the last
one closes the program. unittest runs methods in alphabetical order with fresh fixtures, so
here the scripts list their checks in the order they run.

The program driven through AT-SPI is in window_driver, the window's texts in window_texts.
"""
import argparse
import contextlib
import os
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop-tools"))
from desktop import Desktop, die_with_parent, ensure_locales  # noqa: E402,F401


class Failure(AssertionError):
    pass


def wait_for(predicate, timeout, what):
    """Re-evaluates predicate until it returns something truthy; the window answers
    asynchronously, so every check after an input waits for its condition, never a fixed time."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = predicate()
            if last:
                return last
        except Exception as error:  # the tree changes under us while controls are rebuilt
            last = error
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what} (last: {last!r})")
        time.sleep(0.02)


def start_window_manager(desktop):
    """openbox with its default settings, on the session's display; returns once it runs."""
    env = dict(desktop.env, XDG_CONFIG_HOME=os.path.join(desktop.tmp, "wm-config"))
    proc = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
    wait_for(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=desktop.env,
                                                   capture_output=True, text=True).stdout,
             20, "openbox to manage the screen")
    return proc


def expect(actual, wanted, what):
    if actual != wanted:
        raise Failure(f"{what}: got {actual!r}, want {wanted!r}")


def arguments(locales):
    """The command line every X test script takes; the given locales are compiled on the side."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--xwin", required=True)
    parser.add_argument("--locales", required=True, help="cache directory for compiled locales")
    args = parser.parse_args()
    args.locpath = ensure_locales(args.locales, locales)
    return args


@contextlib.contextmanager
def x_desktop():
    """A Desktop on Xvfb whose buses this process uses from now on."""
    with Desktop(screen="1024x768x24") as desktop:
        # Atspi connects to its bus on first use, not on import: it finds the bus through the
        # environment set here.
        os.environ.clear()
        os.environ.update(desktop.env)
        yield desktop


def verdict(failures, passed):
    """The exit code of a test script, after one closing line naming what failed."""
    if failures:
        print(f"{len(failures)} failed: {', '.join(failures)}")
        return 1
    print(passed)
    return 0


class Checks:
    """Runs named checks, says how each went and keeps the names of those that failed."""

    def __init__(self):
        self.failures = []

    def check(self, name, body, *args):
        started = time.monotonic()
        try:
            body(*args)
            print(f"ok    {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception as error:
            self.fail(name, error)
            if not isinstance(error, AssertionError):
                traceback.print_exc()

    def fail(self, name, why):
        self.failures.append(name)
        print(f"FAIL  {name}: {why}", flush=True)
