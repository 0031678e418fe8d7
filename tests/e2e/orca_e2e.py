#!/usr/bin/python3
"""End-to-end test with a real screen reader: Orca runs in the test session with its own
preferences and its debug log in a file, the program is driven with real keys, and the
test checks what Orca said. Orca logs every utterance ("SPEECH OUTPUT: '...'") whether or
not a speech synthesizer is there. Orca runs in a PID namespace of its own and never signals
any process of the machine: a screen reader already running, or another run of this test,
keeps running (an unrelated process named orca proves it).

    orca_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import tty

import pyatspi

from harness import Checks, Failure, arguments, die_with_parent, expect, verdict, wait_for, x_desktop
from window_driver import App
from window_texts import INVALID
from desktop import descendants


def orca_reads_user_prefs():
    """Whether this Orca takes its settings from a folder (--user-prefs, up to Orca 50)."""
    return "--user-prefs" in subprocess.run(["orca", "--help"], capture_output=True, text=True).stdout


class Orca:
    """Orca with a private home, preferences and debug log, started into a Desktop.

    Orca writes its debug log through a buffer that it never flushes; into a terminal it
    writes line by line. So the log goes to a pseudo-terminal that is read here as it comes.
    """

    def __init__(self, desktop, locpath, name="orca-home"):
        home = os.path.join(desktop.tmp, name)
        config = os.path.join(home, "config")
        env = dict(desktop.env, HOME=home, XDG_CONFIG_HOME=config,
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   GSETTINGS_BACKEND="memory", PYTHONIOENCODING="utf-8", LANGUAGE="de", LANG="de_DE.UTF-8",
                   LC_ALL="de_DE.UTF-8", LOCPATH=locpath)
        # German, as the program, and with positions spoken on focus, as a user who wants
        # to hear where an option or a tab stands in its group. Orca up to 50 reads this from
        # a folder given with --user-prefs; Orca 51 keeps its settings in GSettings, here a
        # private key file.
        settings = []
        if orca_reads_user_prefs():
            self.prefs = os.path.join(home, "prefs")
            os.makedirs(self.prefs)
            with open(os.path.join(self.prefs, "user-settings.conf"), "w") as f:
                json.dump({"general": {}, "pronunciations": {}, "keybindings": {},
                           "profiles": {"default": {"profile": ["Default", "default"],
                                                    "enablePositionSpeaking": True}}}, f)
            settings = ["--user-prefs", self.prefs]
        else:
            keyfile = os.path.join(config, "glib-2.0", "settings", "keyfile")
            os.makedirs(os.path.dirname(keyfile))
            with open(keyfile, "w") as f:
                f.write("[org/gnome/orca/default/speech]\nspeak-position-in-set=true\n")
            env["GSETTINGS_BACKEND"] = "keyfile"
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.chunks = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.out = open(os.path.join(home, "orca.out"), "w")
        # Orca refuses to start while another Orca of the user runs anywhere on the machine,
        # and --replace would kill that one (a developer's own screen reader, another test
        # run's). In a PID namespace of its own it sees only itself; unshare ends it should
        # the test die, and with it the namespace.
        self.proc = subprocess.Popen(["unshare", "--map-current-user", "--pid", "--fork", "--mount-proc",
                                      "--kill-child", "orca", *settings,
                                      "--debug-file", os.ttyname(self.slave)],
                                     env=env, stdout=self.out, stderr=subprocess.STDOUT,
                                     preexec_fn=die_with_parent)

    def _read(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.chunks.append(data)

    def log(self):
        with self.lock:
            return b"".join(self.chunks).decode("utf-8", errors="replace")

    def mark(self):
        return len(self.log())

    def spoken(self, since=0):
        return re.findall(r"SPEECH OUTPUT: '(.*?)'", self.log()[since:])

    def wait_log(self, pattern, timeout, what, since=0):
        if self.proc.poll() is not None:
            raise AssertionError(f"Orca ended with {self.proc.returncode}")
        return wait_for(lambda: re.search(pattern, self.log()[since:]), timeout, what)

    def wait_started(self):
        # The last line of Orca's start: Orca 43 says "Startup complete", Orca 48 that it starts
        # its event loop.
        self.wait_log(r"ORCA: (?:Startup complete|Starting Atspi main event loop)", 60, "Orca to start")

    def wait_focus(self, target, timeout, what):
        """Waits for Orca to move its locus of focus to target (a pattern of Orca's name for an
        object): Orca 43 logs "locusOfFocus from", Orca 48 "Changing locus of focus from"."""
        self.wait_log(r"(?:locusOfFocus|locus of focus) from .* to " + target, timeout, what)

    def stop(self):
        if self.proc.poll() is None:
            # unshare waits for Orca and ignores SIGTERM itself: ask Orca, then unshare, which
            # takes Orca and its namespace along.
            for pid in descendants(self.proc.pid)[:1]:
                os.kill(pid, signal.SIGTERM)
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.out.close()
        os.close(self.slave)
        os.close(self.master)


def named(role, name):
    """The pattern of an object as Orca's log names it: [frame | Form1] (Orca 43),
    [frame: 'Form1'] (Orca 48) or [frame: 'Form1' (0x55d0c8a1b2c0)] (Orca 51)."""
    return r"\[" + role + r"(?: \| |: ')" + re.escape(name) + r"'?(?: \(0x[0-9a-f]+\))?\]"


def said(orca, since):
    """Orca's utterances since a mark, without the full stops it adds."""
    return [u.strip().rstrip(".").strip() for u in orca.spoken(since)]


def hear(app, orca, action, wanted, what, timeout=10):
    """Runs action and waits until Orca has said an utterance beginning with each of wanted,
    in this order; then presses Shift, whose echo closes what the action made Orca say. Returns that."""
    mark = orca.mark()
    action()

    def in_order():
        heard, i = said(orca, mark), 0
        for utterance in heard:
            if i < len(wanted) and utterance.startswith(wanted[i]):
                i += 1
        return i == len(wanted)
    try:
        wait_for(in_order, timeout, f"Orca to say {wanted}")
        end = orca.mark()
        app.keys("shift")
        orca.wait_log(r"SPEECH OUTPUT: 'Umschalt", timeout, "the echo of Shift", since=end)
    finally:
        print(f"      {what}: Orca said {said(orca, mark)}", flush=True)
    heard = said(orca, mark)
    return heard[:max(i for i, u in enumerate(heard) if u.startswith("Umschalt"))]


def orca_release():
    try:
        from orca import orca_platform
    except ImportError:
        return 0
    return int(orca_platform.version.split(".")[0])


def without_option_group(heard, group):
    """Orca 48 says the name of an option's group, bare, with every option it presents (after
    the group itself as the option's context when the focus enters it): Qt gives an option no
    member-of relation by which Orca could tell that the group stayed the same. Orca 43 does
    not; there a bare name is a fault of the program's."""
    return heard if orca_release() < 48 else [u for u in heard if u != group]


def once(heard, text, what):
    if heard.count(text) != 1:
        raise Failure(f"{what}: Orca said {text!r} {heard.count(text)} times: {heard}")


def start_from(app, where):
    """Where each check begins: the category Temperaturen, the focus on `where` (a prefix of
    app.focused()). A passing check leaves it so for the next; after one that failed half-way
    this brings it back, with the tab's AT-SPI action and Tab keys, so that one failure does
    not fail the checks after it."""
    if app.selected_tab() != ["Temperaturen"]:
        app.do_action(next(t for t in app.tabs() if t.name == "Temperaturen"), "Press")
        wait_for(lambda: app.selected_tab() == ["Temperaturen"], 10, "the tab Temperaturen")
    for _ in range(8):
        focused = app.focused() or ""
        if focused.startswith(where):
            return
        app.keys("Tab")
        wait_for(lambda: app.focused() != focused, 5, "Tab to move the focus")
    raise Failure(f"Tab does not bring the focus to {where!r}: it is on {app.focused()!r}")


def results_after_unit_changes(app, orca):
    # Opening: the focus is on the tab strip, which tells its current tab and its place.
    orca.wait_log(r"SPEECH OUTPUT: '1 von 4", 20, "the current tab and its place at opening")
    start_from(app, "TabControl1")
    heard = hear(app, orca, lambda: app.keys("Tab", "Tab"), ["nach", "Grad Celsius"], "Tab to 'nach'")
    heard = without_option_group(heard, "nach")
    expect(len([u for u in heard if u.startswith("nach")]), 1, "times the group 'nach' is named")
    heard = hear(app, orca, lambda: app.keys("Down"), ["Grad Fahrenheit", "2 von 4", "33,8 Grad Fahrenheit"],
                 "Down under 'nach'")
    once(heard, "33,8 Grad Fahrenheit", "the result after Down under 'nach'")
    heard = without_option_group(heard, "nach")
    expect([u for u in heard if u.startswith("nach")], [], "the group named again within it")
    heard = hear(app, orca, lambda: app.keys("shift+Tab", "Down"),
                 ["von", "Grad Fahrenheit", "2 von 4", "1 Grad Fahrenheit"], "Down under 'von'")
    once(heard, "1 Grad Fahrenheit", "the result after Down under 'von'")
    wait_for(lambda: app.text(app.ausgabe()) == "1", 10, "the result of Fahrenheit to Fahrenheit")


def tab_strip(app, orca):
    start_from(app, "von:")
    hear(app, orca, lambda: app.keys("shift+Tab"), ["Temperaturen", "1 von 4"], "Shift+Tab to the tab strip")
    mark = orca.mark()
    heard = hear(app, orca, lambda: app.keys("Right"), ["Längen 1", "2 von 4", "1 Millimeter"], "Right on the strip")
    once(heard, "1 Millimeter", "the result after Right")
    expect(app.selected_tab(), ["Längen 1"], "selected tab")
    # The tab that lost the selection says so too, so that no reader keeps it as selected.
    orca.wait_log(r"object:state-changed:selected for " + named("page tab", "Temperaturen") + r" .*\(0, 0", 10,
                  "Temperaturen to lose its selected state", since=mark)
    heard = hear(app, orca, lambda: app.keys("End"), ["Gewichte", "4 von 4", "1 Kilogramm"], "End on the strip")
    once(heard, "1 Kilogramm", "the result after End")
    expect(app.selected_tab(), ["Gewichte"], "selected tab after End")
    hear(app, orca, lambda: app.keys("Home"), ["Temperaturen", "1 von 4", "1 Grad Celsius"], "Home on the strip")
    expect(app.selected_tab(), ["Temperaturen"], "selected tab after Home")
    hear(app, orca, lambda: app.keys("KP_Enter"), ["Temperaturen", "1 von 4"], "where am I on the strip")


def ctrl_tab(app, orca):
    """From an option of the page: the category changes, wrapping round, the result is said,
    and the focus, whose option went with the category, is on the strip."""
    start_from(app, "TabControl1")
    hear(app, orca, lambda: app.keys("Tab"), ["von", "Grad Celsius"], "Tab to 'von'")
    for keys, tab, result in [("ctrl+Page_Up", "Gewichte", "1 Kilogramm"),
                              ("ctrl+Tab", "Temperaturen", "1 Grad Celsius"),
                              ("ctrl+Page_Down", "Längen 1", "1 Millimeter"),
                              ("ctrl+shift+Tab", "Temperaturen", "1 Grad Celsius")]:
        heard = hear(app, orca, lambda: app.keys(keys), [result], keys)
        once(heard, result, f"the result after {keys}")
        expect(app.selected_tab(), [tab], f"selected tab after {keys}")
        wait_for(lambda: app.focused() == "TabControl1", 10, f"the focus on the strip after {keys}")


def typing(app, orca):
    # From the tab strip, where the steps through the categories left the focus.
    start_from(app, "TabControl1")
    heard = hear(app, orca, lambda: app.keys("Tab", "Tab", "Tab"), ["Ausgangswert", "1 Grad Celsius"],
                 "Tab into the input")
    # The input's text is selected on entering: Orca 43 says "ausgewählt" after the text,
    # Orca 48 "1 ausgewählt". (Passing the options, it says "Grad Celsius ausgewählt Radioknopf".)
    told = [u for u in heard if u == "ausgewählt" or u.endswith(" ausgewählt")]
    expect(len(told), 1, f"times the selection is told on entering ({told})")
    for text, result in [("100", "100 Grad Celsius"), ("1x", INVALID)]:
        heard = hear(app, orca, lambda: (app.keys("ctrl+a"), app.type(text)), [result], f"typing {text!r}")
        once(heard, result, f"the result of typing {text!r}")
    heard = hear(app, orca, lambda: app.keys("Tab"), ["Kurzhinweise anzeigen"], "Tab out of the input")
    expect([u for u in heard if "nicht mehr ausgewählt" in u], [], "a selection said to end on leaving")


def menu_in_fresh_session(desktop, args, number):
    """Alt+D in a fresh Orca session: the menu opens and stays open."""
    orca = Orca(desktop, args.locpath, name=f"orca-menu-{number}")
    app = None
    try:
        orca.wait_started()
        app = App(desktop, args.binary, args.xwin, "de_DE.UTF-8", args.locpath,
                  os.path.join(desktop.tmp, f"program-menu-{number}.log")).start()
        orca.wait_focus(named("frame", "Form1"), 20, "Orca to follow the window")
        app.click(app.eingabe())
        wait_for(lambda: app.focused() == "text:Ausgangswert", 10, "the focus in the input")
        beenden = lambda: app.one(pyatspi.ROLE_MENU_ITEM, "Beenden")  # noqa: E731
        hear(app, orca, lambda: app.keys("alt+d"), ["Beenden", "1 von 1"], "Alt+D")
        # Shift has been pressed and echoed since: the menu is still open.
        wait_for(lambda: beenden().getState().contains(pyatspi.STATE_SHOWING), 5, "the menu still open")
        app.keys("Escape", "Escape")
    finally:
        if app:
            app.kill()
        orca.stop()


def start_decoy(desktop):
    """A process named orca that no test started Orca for: the user's own screen reader."""
    decoy = os.path.join(desktop.tmp, "decoy", "orca")
    os.makedirs(os.path.dirname(decoy))
    shutil.copy("/bin/sleep", decoy)
    proc = subprocess.Popen([decoy, "600"], preexec_fn=die_with_parent)
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True).stdout
    if str(proc.pid) not in found.split():
        raise AssertionError(f"the decoy is no orca to pgrep: {found!r}")
    return proc


def main():
    if not shutil.which("orca"):
        print("orca is missing: install the packages in scripts/packages-test.txt", file=sys.stderr)
        return 1
    args = arguments(["de_DE.UTF-8"])

    checks = Checks()
    with x_desktop() as desktop:
        decoy = start_decoy(desktop)
        orca = Orca(desktop, args.locpath)
        app = None
        try:
            orca.wait_started()
            app = App(desktop, args.binary, args.xwin, "de_DE.UTF-8", args.locpath,
                      os.path.join(desktop.tmp, "program.log")).start()
            orca.wait_focus(named("frame", "Form1"), 20, "Orca to follow the window")
            checks.check("Orca says the result after a unit change, with its unit", results_after_unit_changes,
                         app, orca)
            checks.check("the tab strip: current tab, place, selection, Home/End", tab_strip, app, orca)
            checks.check("Ctrl+Tab and Ctrl+PageDown/PageUp change the category", ctrl_tab, app, orca)
            checks.check("Orca says the result of typing; the selection once", typing, app, orca)
            # Qt's own announcement of a name change makes Orca log this and say nothing
            # ("bad content" in Orca 43, "Bad content" in Orca 48).
            bad = [line for line in orca.log().splitlines() if "bad content sent to speak()" in line.lower()]
            if bad:
                checks.failures.append("bad content")
                print(f"FAIL  Orca was sent something it cannot speak: {bad[:3]}", flush=True)
        except AssertionError as error:
            checks.failures.append("session")
            print(f"FAIL  {error}", flush=True)
        finally:
            if app:
                app.kill()
            orca.stop()
        for number in range(1, 4):
            checks.check(f"Alt+D opens the menu in fresh Orca session {number}", menu_in_fresh_session,
                         desktop, args, number)
        if decoy.poll() is None:
            print("ok    an unrelated process named orca survives", flush=True)
        else:
            checks.failures.append("decoy")
            print(f"FAIL  an unrelated process named orca ended ({decoy.returncode})", flush=True)
        decoy.kill()
        decoy.wait()
    return verdict(checks.failures, "all screen reader checks passed")


if __name__ == "__main__":
    sys.exit(main())
