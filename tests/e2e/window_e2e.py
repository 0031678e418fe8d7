#!/usr/bin/python3
"""End-to-end test of the real program: a real X window under Xvfb, real key and pointer
events, the window read back through AT-SPI the way a screen reader reads it, and every
way of closing it ending the program with exit code 0.

    window_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import argparse
import os
import re
import subprocess
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop-tools"))
from desktop import Desktop, ensure_locales  # noqa: E402

INVALID = "Zahl ungültig"
TEMPERATURES = ["Grad Celsius", "Grad Fahrenheit", "Grad Kelvin", "Grad Réaumur"]
LENGTHS_1 = ["Millimeter", "Zentimeter", "Zoll", "Fuß", "Yard", "Meter"]
LENGTHS_2 = ["Kilometer", "Engl. Meilen", "Nautische Meilen"]
WEIGHTS = ["Kilogramm", "Unzen", "engl. Pfund"]
TAB_TEXTS = ["Temperaturen", "Längen 1", "Längen 2", "Gewichte"]
INPUT_HINT = "Geben Sie hier den unzuwandelnden Wert ein"
RESULT_HINT = "Das Ergebnis der Umwandlung"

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


class Run:
    def __init__(self, args, desktop):
        self.args = args
        self.desktop = desktop
        self.failures = []
        self.count = 0

    def app(self, locale):
        from app import App
        self.count += 1
        log = os.path.join(self.desktop.tmp, f"program-{self.count}.log")
        return App(self.desktop, self.args.binary, self.args.xwin, locale, self.args.locpath, log).start()

    def check(self, name, body, *args):
        started = time.monotonic()
        try:
            body(*args)
            print(f"ok    {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception as error:
            self.failures.append(name)
            print(f"FAIL  {name}: {error}", flush=True)
            if not isinstance(error, AssertionError):
                traceback.print_exc()


def expect(actual, wanted, what):
    from app import Failure
    if actual != wanted:
        raise Failure(f"{what}: got {actual!r}, want {wanted!r}")


# -- the checks ---------------------------------------------------------------------------------

def window_properties(app):
    import pyatspi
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
    from app import wait_for
    import pyatspi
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
    from app import wait_for
    cycle = ["TabControl1", "von:Grad Celsius", "nach:Grad Celsius", "text:Ausgangswert",
             "check box:Kurzhinweise anzeigen", "push button:Schließen", "TabControl1"]
    # Some Qt versions call single-line edits "entry".
    normal = lambda f: f and f.replace("entry:", "text:")  # noqa: E731
    wait_for(lambda: normal(app.focused()) == cycle[0], 10, "the focus on the tab strip")
    for want in cycle[1:]:
        app.keys("Tab")
        wait_for(lambda: normal(app.focused()) == want, 10, f"Tab to reach {want}")
    for want in reversed(cycle[:-1]):
        app.keys("shift+Tab")
        wait_for(lambda: normal(app.focused()) == want, 10, f"Shift+Tab to reach {want}")


def categories(app):
    from app import wait_for
    for tab, units in zip(TAB_TEXTS[1:] + TAB_TEXTS[:1], [LENGTHS_1, LENGTHS_2, WEIGHTS, TEMPERATURES]):
        app.click(next(t for t in app.tabs() if t.name == tab))
        wait_for(lambda: [o.name for o in app.options("von")] == units, 10, f"the units of {tab!r} under 'von'")
        expect([o.name for o in app.options("nach")], units, f"units of {tab!r} under 'nach'")
        expect(app.selected("von") + app.selected("nach"), [units[0]] * 2, f"selection on {tab!r}")
        expect(app.unit_captions(), [units[0]] * 2, f"captions on {tab!r}")


def settle_case(app, tab, von, nach, text, result):
    from app import wait_for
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


def conversions(app, cases):
    for case in cases:
        settle_case(app, *case)


def captions_rule(app):
    from app import wait_for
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
    from app import wait_for
    before = app.text(app.ausgabe())
    app.click(app.ausgabe())
    app.type("5")
    app.keys("BackSpace", "Delete")
    # Tab away and wait for it: key events are handled in order, so the typing is done.
    app.keys("Tab")
    wait_for(lambda: app.focused() not in (None, "text:Ergebnis", "entry:Ergebnis"), 10, "focus to leave the result")
    if app.focused() in ("text:Ergebnis", "entry:Ergebnis"):
        raise AssertionError("Tab stopped on the result field")
    expect(app.text(app.ausgabe()), before, "result after typing into it")


def no_hint_on(app, acc, seconds):
    """Rests the pointer on acc for the given time and fails if any hint shows meanwhile."""
    from app import wait_for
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
    from app import wait_for
    import pyatspi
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
    from app import wait_for
    app.click(app.eingabe())
    # Escape first: the window has no cancel button, so it must change nothing.
    app.keys("Escape", "ctrl+a")
    app.type("1c")
    wait_for(lambda: app.text(app.eingabe()) == "1c", 10, "the input to read '1c'")
    wait_for(lambda: app.text(app.ausgabe()) == INVALID, 10, INVALID)
    if app.proc.poll() is not None:
        raise AssertionError("typing C into the input closed the program")


def closes(app, how):
    from app import wait_for
    import pyatspi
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
        wait_for(lambda: (app.focused() or "").endswith(":Ausgangswert"), 10, "the focus in the input")
        app.keys("alt+c")
    elif how == "enter-on-button":
        wait_for(lambda: app.focused() == "TabControl1", 10, "the focus on the tab strip")
        app.keys("shift+Tab")
        wait_for(lambda: app.focused() == "push button:Schließen", 10, "the focus on the close button")
        app.keys("Return")
    elif how == "wm-delete":
        app.send_delete()
    code = app.wait_exit()
    if code != 0:
        raise AssertionError(f"closing by {how} gave exit code {code}; output:\n{app.output()}")


def session(run, locale, steps, close):
    app = None
    try:
        app = run.app(locale)
    except Exception as error:
        run.failures.append(f"start ({locale})")
        print(f"FAIL  start under {locale}: {error}", flush=True)
        if app:
            app.kill()
        return
    try:
        for name, body, *args in steps:
            run.check(f"{locale}: {name}", body, app, *args)
        run.check(f"{locale}: closing by {close}", closes, app, close)
    finally:
        app.kill()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--xwin", required=True)
    parser.add_argument("--locales", required=True, help="cache directory for compiled locales")
    args = parser.parse_args()
    args.locpath = ensure_locales(args.locales, ["de_DE.UTF-8", "en_US.UTF-8"])

    with Desktop(screen="1024x768x24") as desktop:
        # pyatspi finds its bus through the environment when it is first imported.
        os.environ.clear()
        os.environ.update(desktop.env)
        run = Run(args, desktop)
        session(run, "de_DE.UTF-8", [
            ("window properties", window_properties),
            ("opening state", opening_state),
            ("tab order", tab_order),
            ("hints", hints),
            ("each tab offers its units", categories),
            ("conversions", conversions, GERMAN_CASES),
            ("captions keep the last good reading", captions_rule),
            ("result field takes no input", result_field_takes_no_input),
            ("Escape does nothing, C typed into the input is text", typed_c_is_text),
        ], "menu")
        session(run, "en_US.UTF-8", [("conversions", conversions, ENGLISH_CASES)], "button")
        session(run, "de_DE.UTF-8", [], "c-on-option")
        session(run, "de_DE.UTF-8", [], "alt-c-in-input")
        session(run, "de_DE.UTF-8", [], "enter-on-button")
        session(run, "de_DE.UTF-8", [], "wm-delete")
    if run.failures:
        print(f"{len(run.failures)} failed: {', '.join(run.failures)}")
        return 1
    print("all end-to-end checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
