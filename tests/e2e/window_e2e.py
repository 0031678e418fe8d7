#!/usr/bin/python3
"""End-to-end test of the real program: a real X window under Xvfb, real key and pointer
events, the window read back through AT-SPI the way a screen reader reads it, and every
way of closing it ending the program with exit code 0.

    window_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

from harness import arguments, expect, start_window_manager, verdict, wait_for, x_desktop
from window_driver import Run, session, settle_case, walk
from window_texts import INPUT_HINT, INVALID, LENGTHS_1, RESULT_HINT, TAB_TEXTS, TEMPERATURES, UNIT_LISTS


# (tab, von, nach, typed text, shown result) with a decimal comma.
GERMAN_CASES = [
    ("Temperaturen", "Grad Celsius", "Grad Fahrenheit", "100", "212"),
    ("Temperaturen", "Grad Celsius", "Grad Réaumur", "100", "80"),
    ("Temperaturen", "Grad Kelvin", "Grad Celsius", "0", "-273,15"),
    ("Temperaturen", "Grad Fahrenheit", "Grad Celsius", "-40", "-40"),
    ("Temperaturen", "Grad Celsius", "Grad Celsius", "2E308", INVALID),
    ("Temperaturen", "Grad Celsius", "Grad Celsius", "12.5", INVALID),
    ("Längen 1", "Millimeter", "Millimeter", "1,9995", "1,999"),
    ("Längen 1", "Zoll", "Zentimeter", "1", "2,54"),
    ("Längen 1", "Meter", "Meter", "0,0004", "0"),
    ("Längen 1", "Meter", "Fuß", "  -12,5  ", "-41,01"),
    ("Längen 2", "Engl. Meilen", "Kilometer", "1", "1,609"),
    ("Längen 2", "Kilometer", "Nautische Meilen", "1E308", INVALID),
    ("Gewichte", "engl. Pfund", "Kilogramm", "1", "0,454"),
    ("Gewichte", "Unzen", "engl. Pfund", "1", "0,063"),
    ("Gewichte", "Kilogramm", "Unzen", "2,5e-2", "0,882"),
]

# The same program under a locale with a decimal point.
ENGLISH_CASES = [
    ("Temperaturen", "Grad Celsius", "Grad Fahrenheit", "36.6", "97.88"),
    ("Temperaturen", "Grad Celsius", "Grad Celsius", "1,5", INVALID),
    ("Längen 1", "Zoll", "Zentimeter", "1", "2.54"),
    ("Längen 1", "Millimeter", "Millimeter", "1.9995", "1.999"),
    ("Gewichte", "Unzen", "engl. Pfund", "1", "0.063"),
    ("Längen 2", "Nautische Meilen", "Engl. Meilen", "-.5", "-0.575"),
]


# -- the checks ---------------------------------------------------------------------------------

def window_properties(app):
    props = app.xprop("WM_NAME", "_NET_WM_NAME", "WM_CLASS", "WM_NORMAL_HINTS", "_NET_WM_ICON")
    expect(re.search(r'^WM_NAME\([A-Z_0-9]+\) = "(.*)"$', props, re.M).group(1), "Form1", "WM_NAME")
    expect(re.search(r'^_NET_WM_NAME\([A-Z_0-9]+\) = "(.*)"$', props, re.M).group(1), "Form1", "_NET_WM_NAME")
    classes = re.search(r'^WM_CLASS\(STRING\) = "(.*)", "(.*)"$', props, re.M)
    expect(classes and classes.group(2), "Umrechnung", "class of WM_CLASS")
    minimum = re.search(r"minimum size: (\d+) by (\d+)", props)
    maximum = re.search(r"maximum size: (\d+) by (\d+)", props)
    if not minimum or not maximum or minimum.groups() != maximum.groups():
        raise AssertionError(f"the window can be resized: {props}")
    expect(minimum.group(1), "440", "window width")
    if not re.search(r"^_NET_WM_ICON\(CARDINAL\) =", props, re.M):
        raise AssertionError("the window carries no icon")
    info = subprocess.run(["xwininfo", "-id", app.window], env=app.desktop.env, check=True,
                          capture_output=True, text=True).stdout
    corner = re.search(r"Absolute upper-left X:\s+(-?\d+).*?Absolute upper-left Y:\s+(-?\d+)", info, re.S)
    expect(corner and corner.groups(), ("192", "107"), "position on the screen")
    # The client area, below the menu bar.
    client = next(c for c in app.frame() if c is not None and c.getRole() != pyatspi.ROLE_MENU_BAR)
    ext = client.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    expect((ext.width, ext.height), (440, 307), "client area")


def opening_state(app):
    expect([t.name for t in app.tabs()], TAB_TEXTS, "tabs")
    expect(app.selected_tab(), ["Temperaturen"], "selected tab")
    # The strip sits in the tab control, whose name a screen reader speaks on entering it.
    strip, names = app.tab_strip(), []
    node = strip
    while node is not None and node.getRole() != pyatspi.ROLE_FRAME:
        names.append(node.name)
        node = node.parent
    if "Kategorie" not in names:
        raise AssertionError(f"neither the tab strip nor a control around it is named 'Kategorie': {names}")
    for caption in ("von", "nach"):
        expect([o.name for o in app.options(caption)], TEMPERATURES, f"options of {caption!r}")
        expect(app.selected(caption), ["Grad Celsius"], f"selection of {caption!r}")
    expect(app.text(app.eingabe()), "1", "input")
    expect(app.text(app.ausgabe()), "1", "result")
    expect(app.ausgabe().description, RESULT_HINT, "description of the result")
    if app.ausgabe().getState().contains(pyatspi.STATE_EDITABLE) and \
            not app.ausgabe().getState().contains(pyatspi.STATE_READ_ONLY):
        raise AssertionError("the result field is editable")
    expect(app.unit_captions(), ["Grad Celsius", "Grad Celsius"], "unit captions")
    expect(len(app.all(pyatspi.ROLE_LABEL, "Ausgangswert")), 1, "label 'Ausgangswert'")
    expect(len(app.all(pyatspi.ROLE_LABEL, "=")), 1, "label '='")
    box = app.one(pyatspi.ROLE_CHECK_BOX, "Kurzhinweise anzeigen")
    expect(box.getState().contains(pyatspi.STATE_CHECKED), True, "hint switch ticked")
    app.one(pyatspi.ROLE_PUSH_BUTTON, "Schließen")
    menu = app.one(pyatspi.ROLE_MENU_ITEM, "Datei")
    expect([m.name for m in app.all(pyatspi.ROLE_MENU_ITEM) if m.name != "Datei"], ["Beenden"], "commands")
    expect(menu.parent.getRole(), pyatspi.ROLE_MENU_BAR, "parent of 'Datei'")
    wait_for(lambda: app.focused() == "TabControl1", 10, "the focus on the tab strip at opening")


def tab_order(app):
    cycle = ["TabControl1", "von:Grad Celsius", "nach:Grad Celsius", "text:Ausgangswert",
             "check box:Kurzhinweise anzeigen", "button:Schließen", "TabControl1"]
    wait_for(lambda: app.focused() == cycle[0], 10, "the focus on the tab strip")
    for want in cycle[1:]:
        app.keys("Tab")
        wait_for(lambda: app.focused() == want, 10, f"Tab to reach {want}")
    for want in reversed(cycle[:-1]):
        app.keys("shift+Tab")
        wait_for(lambda: app.focused() == want, 10, f"Shift+Tab to reach {want}")


def categories(app):
    for tab, units in zip(TAB_TEXTS[1:] + TAB_TEXTS[:1], UNIT_LISTS[1:] + UNIT_LISTS[:1]):
        app.click(next(t for t in app.tabs() if t.name == tab))
        wait_for(lambda: [o.name for o in app.options("von")] == units, 10, f"the units of {tab!r} under 'von'")
        expect([o.name for o in app.options("nach")], units, f"units of {tab!r} under 'nach'")
        expect(app.selected("von") + app.selected("nach"), [units[0]] * 2, f"selection on {tab!r}")
        expect(app.unit_captions(), [units[0]] * 2, f"captions on {tab!r}")


def captions_rule(app):
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Kelvin", "100", "373,15")
    for text in ("", "abc", "-"):
        settle_case(app, "Temperaturen", "Grad Celsius", "Grad Kelvin", text, INVALID)
        expect(app.unit_captions(), ["Grad Celsius", "Grad Kelvin"], f"captions after {text!r}")
    # The selection changes while the input stays invalid: captions keep the last good reading.
    app.click(app.option("nach", "Grad Fahrenheit"))
    wait_for(lambda: app.selected("nach") == ["Grad Fahrenheit"], 10, "Fahrenheit under 'nach'")
    expect(app.text(app.ausgabe()), INVALID, "result with invalid input")
    expect(app.unit_captions(), ["Grad Celsius", "Grad Kelvin"], "captions while invalid")
    # So does a tab change, which keeps the text.
    app.click(next(t for t in app.tabs() if t.name == "Längen 1"))
    wait_for(lambda: app.selected_tab() == ["Längen 1"], 10, "tab 'Längen 1'")
    wait_for(lambda: [o.name for o in app.options("von")] == LENGTHS_1, 10, "six lengths under 'von'")
    expect([o.name for o in app.options("nach")], LENGTHS_1, "six lengths under 'nach'")
    expect(app.text(app.eingabe()), "-", "input kept over a tab change")
    expect(app.text(app.ausgabe()), INVALID, "result after a tab change with invalid input")
    expect(app.unit_captions(), ["Grad Celsius", "Grad Kelvin"], "captions after a tab change")
    # Correcting the input recomputes at once with the current selections.
    app.click(app.eingabe())
    app.keys("End")
    app.type("5")
    wait_for(lambda: app.text(app.ausgabe()) == "-5", 10, "-5 millimetres")
    expect(app.unit_captions(), ["Millimeter", "Millimeter"], "captions after correcting")
    app.click(next(t for t in app.tabs() if t.name == "Temperaturen"))
    wait_for(lambda: [o.name for o in app.options("von")] == TEMPERATURES, 10, "four temperatures again")
    expect(app.selected("von") + app.selected("nach"), ["Grad Celsius"] * 2, "first entries selected")
    expect(app.text(app.ausgabe()), "-5", "-5 degrees Celsius")


def result_field_takes_no_input(app):
    before = app.text(app.ausgabe())
    app.click(app.ausgabe())
    app.type("5")
    app.keys("BackSpace", "Delete")
    # Tab away and wait for it: key events are handled in order, so the typing is done.
    app.keys("Tab")
    wait_for(lambda: app.focused() not in (None, "text:Ergebnis"), 10, "focus to leave the result")
    if app.focused() == "text:Ergebnis":
        raise AssertionError("Tab stopped on the result field")
    expect(app.text(app.ausgabe()), before, "result after typing into it")


def no_hint_on(app, acc, seconds):
    """Rests the pointer on acc for the given time and fails if any hint shows meanwhile."""
    app.xdotool("mousemove", "0", "0")
    wait_for(lambda: not app.tooltips(), 10, "earlier hints to hide")
    app.point_at(acc)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        shown = app.tooltips()
        if shown:
            raise AssertionError(f"resting on {acc.getRoleName()} {acc.name!r} shows {shown}")
        time.sleep(0.05)


def hints(app):
    box = app.one(pyatspi.ROLE_CHECK_BOX, "Kurzhinweise anzeigen")
    started = time.monotonic()
    app.point_at(app.eingabe())
    wait_for(lambda: app.tooltips() == [INPUT_HINT], 10, "the hint of the input field")
    delay = time.monotonic() - started
    print(f"      the input's hint showed {delay:.2f} s after the pointer came to rest", flush=True)
    app.point_at(app.ausgabe())
    wait_for(lambda: app.tooltips() == [RESULT_HINT], 10, "the hint of the result field")
    # A hint that has not shown by well after the delay observed above will not show.
    quiet = max(1.5, 2.5 * delay)
    no_hint_on(app, box, quiet)
    no_hint_on(app, app.option("von", "Grad Kelvin"), quiet)
    app.click(box)
    wait_for(lambda: not box.getState().contains(pyatspi.STATE_CHECKED), 10, "the hint switch to clear")
    no_hint_on(app, app.eingabe(), quiet)
    no_hint_on(app, app.ausgabe(), quiet)
    app.click(box)
    wait_for(lambda: box.getState().contains(pyatspi.STATE_CHECKED), 10, "the hint switch to tick")
    app.point_at(app.eingabe())
    wait_for(lambda: app.tooltips() == [INPUT_HINT], 10, "the hint of the input field to return")


def typed_c_is_text(app):
    app.click(app.eingabe())
    # Escape first: the window has no cancel button, so it must change nothing.
    app.keys("Escape", "ctrl+a")
    app.type("1c")
    wait_for(lambda: app.text(app.eingabe()) == "1c", 10, "the input to read '1c'")
    wait_for(lambda: app.text(app.ausgabe()) == INVALID, 10, INVALID)
    if app.proc.poll() is not None:
        raise AssertionError("typing C into the input closed the program")


def alt_keys_are_no_text(app):
    """Alt with a key that marks nothing types nothing and changes nothing, in the input as on
    an option."""
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "100", "212")
    app.keys("alt+5", "alt+x", "shift+alt+x", "alt+BackSpace")
    # A plain key after them: once it shows, the Alt keys before it have been handled.
    app.type("0")
    wait_for(lambda: app.text(app.eingabe()) == "1000", 10, "the input to read '1000'")
    expect(app.text(app.ausgabe()), "1832", "result after the Alt keys")
    app.click(app.option("nach", "Grad Fahrenheit"))
    wait_for(lambda: app.focused() == "nach:Grad Fahrenheit", 10, "the focus on the option")
    app.keys("alt+Down", "alt+Up")
    time.sleep(0.5)
    expect(app.selected("nach"), ["Grad Fahrenheit"], "selection after Alt keys on an option")
    expect(app.text(app.ausgabe()), "1832", "result after Alt keys on an option")


def read_clipboard(app):
    return subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=app.desktop.env, capture_output=True,
                          text=True, timeout=10).stdout


def ctrl_c_copies_the_result(app):
    """Ctrl+C copies the result while the focused control has nothing selected, and the
    selection when it has one."""
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "100", "212")
    app.keys("End", "ctrl+c")
    wait_for(lambda: read_clipboard(app) == "212", 10, "the result on the clipboard (input focused)")
    app.keys("shift+Home", "ctrl+c")
    wait_for(lambda: read_clipboard(app) == "100", 10, "the selected input on the clipboard")
    app.keys("Tab")
    wait_for(lambda: app.focused() == "check box:Kurzhinweise anzeigen", 10, "the focus on the check box")
    app.keys("ctrl+c")
    wait_for(lambda: read_clipboard(app) == "212", 10, "the result on the clipboard (check box focused)")


def german_standard_texts(app):
    """Qt's own texts are German whatever the locale: in the input's context menu "A" chooses
    "&Ausschneiden" (cut), which the English menu does not mark."""
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Celsius", "100", "100")
    app.keys("ctrl+a")
    app.point_at(app.eingabe())
    # One xdotool call: the key follows the click that opens the menu, and goes to the menu.
    app.xdotool("click", "3", "sleep", "0.3", "key", "a")
    try:
        wait_for(lambda: app.text(app.eingabe()) == "", 10, "'A' in the context menu to cut the input")
        wait_for(lambda: read_clipboard(app) == "100", 10, "the cut text on the clipboard")
    finally:
        if app.text(app.eingabe()) != "":
            app.keys("Escape")


def window_layout(app):
    """Role, name and place of every part of the window, as AT-SPI reports them."""
    found = []
    for node in walk(app.frame()):
        ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found.append((node.getRole(), node.name, ext.x, ext.y, ext.width, ext.height))
    return found


def command_line_is_ignored(run, locale):
    """Qt's own options and any other argument change nothing: the window is the one that
    opens without arguments, at its place, titled "Form1", not mirrored."""
    reference = run.app(locale)
    try:
        wanted = window_layout(reference)
    finally:
        reference.kill()
    app = None
    try:
        app = run.app(locale, ["-qwindowtitle", "Hallo", "-reverse", "-style", "Windows", "-qwindowgeometry",
                               "300x200+10+10", "-platform", "offscreen", "--help", "werte.txt"])
        window_properties(app)
        expect(window_layout(app), wanted, "the window's parts and their places")
    finally:
        if app:
            app.kill()


def frame_extents(app):
    out = app.xprop("_NET_FRAME_EXTENTS")
    found = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
    if not found:
        raise AssertionError(f"the window manager gave no frame extents: {out!r}")
    return tuple(int(v) for v in found.groups())


def absolute_geometry(app, window):
    info = subprocess.run(["xwininfo", "-id", window], env=app.desktop.env, check=True,
                          capture_output=True, text=True).stdout
    values = [int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
              for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(values)


def frame_window(app):
    tree = subprocess.run(["xwininfo", "-tree", "-id", app.window], env=app.desktop.env, check=True,
                          capture_output=True, text=True).stdout
    return re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)


def placed_under_window_manager(app):
    """Left/Top place the whole window, title bar and frame included; the client area keeps
    its size; the window cannot be resized or maximised."""
    left, right, top, bottom = wait_for(lambda: frame_extents(app), 10, "the frame extents")
    if top <= left:
        raise AssertionError(f"no title bar in the frame extents {(left, right, top, bottom)}")
    frame = frame_window(app)
    fx, fy, fw, fh = absolute_geometry(app, frame)
    cx, cy, cw, ch = absolute_geometry(app, app.window)
    print(f"      frame at {fx},{fy} ({fw} x {fh}), program's window at {cx},{cy} ({cw} x {ch}), "
          f"extents {left},{right},{top},{bottom}", flush=True)
    expect((fx, fy), (192, 107), "position of the frame")
    expect((cx - fx, cy - fy), (left, top), "program's window inside the frame")
    client = next(c for c in app.frame() if c is not None and c.getRole() != pyatspi.ROLE_MENU_BAR)
    ext = client.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    expect((ext.width, ext.height), (440, 307), "client area")
    expect((ext.x, ext.y - cy > 0), (cx, True), "client area below the menu bar")
    actions = app.xprop("_NET_WM_ALLOWED_ACTIONS")
    for forbidden in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
        if forbidden in actions:
            raise AssertionError(f"the window manager offers {forbidden}: {actions}")
    for wanted in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"):
        if wanted not in actions:
            raise AssertionError(f"the window manager does not offer {wanted}: {actions}")
    # A double click on the title bar maximises a window that allows it.
    app.xdotool("mousemove", str(fx + fw // 2), str(fy + top // 2))
    app.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.5)
    expect(absolute_geometry(app, frame), (fx, fy, fw, fh), "frame after a double click on the title bar")
    state = app.xprop("_NET_WM_STATE")
    if "MAXIMIZED" in state:
        raise AssertionError(f"the window was maximised: {state}")


def session_under_window_manager(run, locale, steps, close):
    try:
        wm = start_window_manager(run.desktop)
    except Exception as error:
        run.failures.append("window manager")
        print(f"FAIL  start of the window manager: {error}", flush=True)
        return
    try:
        session(run, locale, steps, close)
    finally:
        wm.terminate()
        wm.wait(timeout=10)


def conversions(cases):
    """A step of its own for each row, so that one wrong result leaves the others to be seen."""
    return [(f"conversion of {text!r}, {von} -> {nach}", settle_case, tab, von, nach, text, result)
            for tab, von, nach, text, result in cases]


def main():
    args = arguments(["de_DE.UTF-8", "en_US.UTF-8"])
    with x_desktop() as desktop:
        run = Run(args, desktop)
        session(run, "de_DE.UTF-8", [
            ("window properties", window_properties),
            ("opening state", opening_state),
            ("tab order", tab_order),
            ("hints", hints),
            ("each tab offers its units", categories),
            *conversions(GERMAN_CASES),
            ("captions keep the last good reading", captions_rule),
            ("result field takes no input", result_field_takes_no_input),
            ("Escape does nothing, C typed into the input is text", typed_c_is_text),
        ], "menu")
        session(run, "en_US.UTF-8", [
            *conversions(ENGLISH_CASES),
            ("Qt's own texts are German", german_standard_texts),
        ], "button")
        session(run, "de_DE.UTF-8", [], "c-on-option")
        session(run, "de_DE.UTF-8", [], "alt-c-in-input")
        session(run, "de_DE.UTF-8", [], "enter-on-button")
        session(run, "de_DE.UTF-8", [], "wm-delete")
        session(run, "de_DE.UTF-8", [("Ctrl+C copies the result", ctrl_c_copies_the_result)], "shift-alt-c-in-input")
        run.check("de_DE.UTF-8: the command line is ignored", command_line_is_ignored, run, "de_DE.UTF-8")
        session_under_window_manager(run, "de_DE.UTF-8", [
            ("placed under a window manager", placed_under_window_manager),
            ("Alt keys are no text", alt_keys_are_no_text),
        ], "alt-f4")
    return verdict(run.failures, "all end-to-end checks passed")


if __name__ == "__main__":
    sys.exit(main())
