"""The program driven as a user drives it (real key and pointer events through xdotool, the
window's X properties through xprop) and read through AT-SPI as a screen reader reads it; the
sessions of the X test scripts, each one run of the program, and the steps they share.

Roles are compared as AT-SPI's role constants, never by their names: at-spi spells those
differently between releases ("push button" in 2.46, "button" in 2.56).
"""
import os
import re
import subprocess

import pyatspi
from gi.repository import Atspi

from harness import Checks, Failure, die_with_parent, expect, wait_for
from window_texts import INVALID

EDIT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY}
GROUP_ROLES = {pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING, pyatspi.ROLE_FILLER}
# What the checks call a focused control of each role ("button:Schließen"). Some Qt versions
# give single-line edits the role entry, others text.
ROLE_WORDS = {pyatspi.ROLE_PUSH_BUTTON: "button", pyatspi.ROLE_CHECK_BOX: "check box",
              pyatspi.ROLE_TEXT: "text", pyatspi.ROLE_ENTRY: "text"}


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


class Run(Checks):
    """The checks of one X test script, and the program started for them on its desktop."""

    def __init__(self, args, desktop):
        super().__init__()
        self.args = args
        self.desktop = desktop
        self.count = 0

    def app(self, locale, args=()):
        self.count += 1
        log = os.path.join(self.desktop.tmp, f"program-{self.count}.log")
        return App(self.desktop, self.args.binary, self.args.xwin, locale, self.args.locpath, log, args).start()


def session(run, locale, steps, close):
    """One run of the program: the steps in order, then closing it the given way."""
    try:
        app = run.app(locale)
    except Exception as error:
        run.fail(f"start ({locale})", error)
        return
    try:
        for name, body, *args in steps:
            run.check(f"{locale}: {name}", body, app, *args)
        run.check(f"{locale}: closing by {close}", closes, app, close)
    finally:
        app.kill()


def closes(app, how):
    if how == "menu":
        app.keys("alt+d")
        wait_for(lambda: any(m.getState().contains(pyatspi.STATE_SHOWING)
                             for m in app.all(pyatspi.ROLE_MENU_ITEM, "Beenden")), 10, "the menu to open")
        app.keys("b")
    elif how == "button":
        app.click(app.one(pyatspi.ROLE_PUSH_BUTTON, "Schließen"))
    elif how == "c-on-option":
        wait_for(lambda: app.focused() == "TabControl1", 10, "the focus on the tab strip")
        app.keys("Tab", "Tab")
        wait_for(lambda: app.focused() == "nach:Grad Celsius", 10, "the focus on an option")
        app.keys("c")
    elif how == "alt-c-in-input":
        app.click(app.eingabe())
        wait_for(lambda: app.focused() == "text:Ausgangswert", 10, "the focus in the input")
        app.keys("alt+c")
    elif how == "enter-on-button":
        wait_for(lambda: app.focused() == "TabControl1", 10, "the focus on the tab strip")
        app.keys("shift+Tab")
        wait_for(lambda: app.focused() == "button:Schließen", 10, "the focus on the close button")
        app.keys("Return")
    elif how == "wm-delete":
        app.send_delete()
    elif how == "shift-alt-c-in-input":
        app.click(app.eingabe())
        wait_for(lambda: app.focused() == "text:Ausgangswert", 10, "the focus in the input")
        app.keys("shift+alt+c")
    elif how == "alt-f4":
        app.keys("alt+F4")
    code = app.wait_exit()
    if code != 0:
        raise AssertionError(f"closing by {how} gave exit code {code}; output:\n{app.output()}")


def settle_case(app, tab, von, nach, text, result):
    """Chooses the tab and both units by clicks, types the text and checks the result."""
    if app.selected_tab() != [tab]:
        app.click(next(t for t in app.tabs() if t.name == tab))
        wait_for(lambda: app.selected_tab() == [tab], 10, f"tab {tab!r}")
    for caption, unit in (("von", von), ("nach", nach)):
        if app.selected(caption) != [unit]:
            app.click(app.option(caption, unit))
            wait_for(lambda: app.selected(caption) == [unit], 10, f"{unit!r} under {caption!r}")
    app.click(app.eingabe())
    app.keys("ctrl+a")
    if text:
        app.type(text)
    else:
        app.keys("BackSpace")
    wait_for(lambda: app.text(app.eingabe()) == text, 10, f"the input to read {text!r}")
    try:
        wait_for(lambda: app.text(app.ausgabe()) == result, 10, f"the result {result!r}")
    except AssertionError:
        raise AssertionError(f"{text!r} {von} -> {nach}: result {app.text(app.ausgabe())!r}, want {result!r}")
    if result != INVALID:
        expect(app.unit_captions(), [von, nach], f"captions after {text!r} {von} -> {nach}")


class App:
    """One run of the program. Start with start(); closing is up to the test.

    On X (xwin given) it waits for the window to map and gives it the focus; without, it waits
    for the program to appear on the accessibility bus only. env adds to or overrides the
    program's environment (None removes a variable). Without accessible, in a session without
    an accessibility bus, it waits for the window only and reads nothing through AT-SPI."""

    def __init__(self, desktop, binary, xwin, locale, locpath, log_path, args=(), env=None, accessible=True):
        self.desktop = desktop
        self.accessible = accessible
        self.binary = binary
        self.args = list(args)
        self.xwin = xwin
        self.env = dict(desktop.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                        LANG=locale, LC_ALL=locale, LOCPATH=locpath)
        for name, value in (env or {}).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        self.log_path = log_path
        self.log = None
        self.proc = None
        self.window = None
        self.acc = None

    # -- process ---------------------------------------------------------------------------
    def start(self):
        """Returns self once the window is there; a start that fails ends the program."""
        try:
            if self.xwin:
                self._start_on_x()
            else:
                self._spawn()
            if not self.accessible:
                return self
            desktop = pyatspi.Registry.getDesktop(0)
            self.acc = wait_for(lambda: self.proc.poll() is None and next(
                (a for a in desktop if a is not None and a.get_process_id() == self.proc.pid), None),
                30, "the program to register with the accessibility bus")
            # Read everything live: the controls are rebuilt when the tab changes.
            self.acc.set_cache_mask(Atspi.Cache.NONE)
            wait_for(lambda: self.frame(), 10, "the window in the accessibility tree")
        except BaseException:
            self.kill()
            raise
        return self

    def _spawn(self):
        self.log = open(self.log_path, "w")
        self.proc = subprocess.Popen([self.binary, *self.args], env=self.env, stdout=self.log,
                                     stderr=subprocess.STDOUT, preexec_fn=die_with_parent)

    def _start_on_x(self):
        watcher = subprocess.Popen([self.xwin, "watch", "30"], stdout=subprocess.PIPE, text=True,
                                   env=self.desktop.env)
        try:
            if watcher.stdout.readline().strip() != "ready":
                raise Failure("the X watcher did not start")
            self._spawn()
            self.window = watcher.stdout.readline().strip()
            if watcher.wait(timeout=30) != 0 or not self.window:
                raise Failure("the program mapped no window")
        finally:
            if watcher.poll() is None:
                watcher.kill()
                watcher.wait()
        self.window = self.client_window(self.window)
        # Give the new window the input focus, as a window manager does (or already did).
        self.xdotool("windowfocus", "--sync", self.window)

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")

    def kill(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def output(self):
        self.log.flush()
        with open(self.log_path) as f:
            return f.read()

    # -- X ----------------------------------------------------------------------------------
    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.desktop.env, check=True)

    def keys(self, *names):
        self.xdotool("key", "--clearmodifiers", *names)

    def type(self, text):
        # From stdin, so that a text such as "-5" is not taken for an option.
        subprocess.run(["xdotool", "type", "--delay", "20", "--file", "-"], input=text, text=True,
                       env=self.desktop.env, check=True)

    def client_window(self, mapped):
        """Under a window manager the window mapped first is the manager's frame; the
        program's own window is the one inside it that carries WM_CLASS."""
        def has_class(window):
            return "WM_CLASS(" in subprocess.run(["xprop", "-id", window, "WM_CLASS"], env=self.desktop.env,
                                                 capture_output=True, text=True).stdout
        if has_class(mapped):
            return mapped
        tree = subprocess.run(["xwininfo", "-tree", "-id", mapped], env=self.desktop.env, check=True,
                              capture_output=True, text=True).stdout
        inner = [w for w in re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M) if w != mapped]
        return wait_for(lambda: next((w for w in inner if has_class(w)), None), 10, "the program's window in the frame")

    def xprop(self, *names):
        out = subprocess.run(["xprop", "-id", self.window, *names], env=self.desktop.env,
                             check=True, capture_output=True, text=True).stdout
        return out

    def send_delete(self):
        subprocess.run([self.xwin, "close", self.window], env=self.desktop.env, check=True)

    def point_at(self, acc, dx=0, dy=0):
        ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if ext.width <= 0 or ext.height <= 0:
            raise Failure(f"{acc.getRoleName()} {acc.name!r} has no area on screen")
        # Step away first, so that arriving is a real motion into the control.
        self.xdotool("mousemove", "0", "0")
        self.xdotool("mousemove", str(ext.x + ext.width // 2 + dx), str(ext.y + ext.height // 2 + dy))

    def click(self, acc):
        self.point_at(acc)
        self.xdotool("click", "1")

    # -- accessibility tree -------------------------------------------------------------------
    def frame(self):
        return next((c for c in self.acc if c is not None and c.getRole() == pyatspi.ROLE_FRAME), None)

    def all(self, roles, name=None):
        roles = roles if isinstance(roles, (set, frozenset)) else {roles}
        return [n for n in walk(self.frame()) if n.getRole() in roles and (name is None or n.name == name)]

    def one(self, roles, name):
        found = self.all(roles, name)
        if len(found) != 1:
            raise Failure(f"expected one {sorted(str(r) for r in roles) if isinstance(roles, set) else roles} "
                          f"named {name!r}, found {len(found)}")
        return found[0]

    def eingabe(self):
        return self.one(EDIT_ROLES, "Ausgangswert")

    def ausgabe(self):
        return self.one(EDIT_ROLES, "Ergebnis")

    def group(self, caption):
        return self.one(GROUP_ROLES, caption)

    def options(self, caption):
        return [c for c in self.group(caption) if c is not None and c.getRole() == pyatspi.ROLE_RADIO_BUTTON]

    def option(self, caption, name):
        found = [o for o in self.options(caption) if o.name == name]
        if len(found) != 1:
            raise Failure(f"group {caption!r} has no single option {name!r}: "
                          f"{[o.name for o in self.options(caption)]}")
        return found[0]

    def selected(self, caption):
        return [o.name for o in self.options(caption) if o.getState().contains(pyatspi.STATE_CHECKED)]

    def tab_strip(self):
        strips = self.all(pyatspi.ROLE_PAGE_TAB_LIST)
        if len(strips) != 1:
            raise Failure(f"expected one tab strip, found {len(strips)}")
        return strips[0]

    def tabs(self):
        return [t for t in self.tab_strip() if t is not None and t.getRole() == pyatspi.ROLE_PAGE_TAB
                and t.getState().contains(pyatspi.STATE_SHOWING)]

    def selected_tab(self):
        return [t.name for t in self.tabs() if t.getState().contains(pyatspi.STATE_SELECTED)]

    def unit_captions(self):
        """The two captions beside the numbers, left (input) to right (result)."""
        row_y = self.eingabe().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        labels = []
        for label in self.all(pyatspi.ROLE_LABEL):
            if label.name in ("Ausgangswert", "="):
                continue
            ext = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if abs((ext.y + ext.height / 2) - (row_y.y + row_y.height / 2)) < 20:
                labels.append((ext.x, label.name))
        return [name for _, name in sorted(labels)]

    @staticmethod
    def text(acc):
        return acc.queryText().getText(0, -1)

    @staticmethod
    def do_action(acc, name):
        """Runs the AT-SPI action of acc with the given name, as a screen reader's command does."""
        action = acc.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for i, found in enumerate(names):
            if found.lower() == name.lower():
                if not action.doAction(i):
                    raise Failure(f"action {name!r} of {acc.getRoleName()} {acc.name!r} failed")
                return
        raise Failure(f"{acc.getRoleName()} {acc.name!r} has no action {name!r}: {names}")

    def focused(self):
        """Which control has the keyboard focus, as a short name."""
        strip = self.tab_strip()
        if strip.getState().contains(pyatspi.STATE_FOCUSED):
            return "TabControl1"
        for node in walk(self.frame()):
            if node.getRole() == pyatspi.ROLE_PAGE_TAB or not node.getState().contains(pyatspi.STATE_FOCUSED):
                continue
            if node.getRole() == pyatspi.ROLE_RADIO_BUTTON:
                return f"{node.parent.name}:{node.name}"
            # An unknown role keeps its name, to be read in a failure message.
            return f"{ROLE_WORDS.get(node.getRole(), node.getRoleName())}:{node.name}"
        return None

    def tooltips(self):
        return [t.name or self.text(t) for t in self.acc
                if t is not None and t.getRole() == pyatspi.ROLE_TOOL_TIP
                and t.getState().contains(pyatspi.STATE_SHOWING)]