#!/usr/bin/python3
"""End-to-end check of the input and the result as the desktop's single-line fields, with real
keys and clicks (xdotool), the clipboard and the X11 selection through xclip, the window read
through AT-SPI:

- a line pasted with its line break, by Ctrl+V, by the context menu and by the middle button,
  gives the number on it;
- a double click on the result selects the whole number, which Ctrl+C copies;
- the keypad's decimal key types the locale's separator whatever the keyboard layout: a US
  layout under de_DE, a German one under en_US; the main keyboard's "." and "," stay as they are.

    fields_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import contextlib
import subprocess
import sys

import pyatspi

from harness import arguments, expect, verdict, wait_for, x_desktop
from window_driver import Run, session, settle_case
from window_texts import INVALID


def read_selection(app, selection):
    # As bytes: a text's CR LF stays as it is.
    return subprocess.run(["xclip", "-selection", selection, "-o"], env=app.desktop.env, capture_output=True,
                          timeout=10).stdout.decode()


@contextlib.contextmanager
def offered(app, selection, text):
    """The text on the given X selection ("clipboard" or "primary"), as a terminal offers a line
    copied from it, while the block runs."""
    owner = subprocess.Popen(["xclip", "-selection", selection, "-quiet"], env=app.desktop.env,
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        owner.stdin.write(text.encode())
        owner.stdin.close()
        wait_for(lambda: read_selection(app, selection) == text, 10, f"xclip to offer {text!r} as {selection}")
        yield
    finally:
        owner.kill()
        owner.wait()


def shown_windows(app):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.proc.pid)], env=app.desktop.env,
                          capture_output=True, text=True).stdout.split()


def emptied_input(app):
    app.click(app.eingabe())
    app.keys("ctrl+a", "BackSpace")
    wait_for(lambda: app.text(app.eingabe()) == "", 10, "the input to be empty")


def pasted_by_ctrl_v(app):
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Celsius", "1", "1")
    with offered(app, "clipboard", "1,5\n"):
        app.keys("ctrl+a", "ctrl+v")
        wait_for(lambda: app.text(app.eingabe()) == "1,5", 10, "Ctrl+V to paste '1,5'")
        expect(app.text(app.ausgabe()), "1,5", "result after Ctrl+V")


def pasted_by_the_context_menu(app):
    with offered(app, "clipboard", "2,5\r\n"):
        emptied_input(app)
        app.point_at(app.eingabe())
        before = len(shown_windows(app))
        app.xdotool("click", "3")
        # Qt keeps popup menus out of the accessibility tree: the menu is the window it opens.
        wait_for(lambda: len(shown_windows(app)) > before, 10, "the context menu to open")
        app.keys("udiaeresis")  # "Einf&ügen"
        wait_for(lambda: app.text(app.eingabe()) == "2,5", 10, "the context menu to paste '2,5'")
        expect(app.text(app.ausgabe()), "2,5", "result after the context menu's paste")


def pasted_by_the_middle_button(app):
    emptied_input(app)
    with offered(app, "primary", "3,5\n"):
        app.point_at(app.eingabe())
        app.xdotool("click", "2")
        wait_for(lambda: app.text(app.eingabe()) == "3,5", 10, "the middle button to paste '3,5'")
        expect(app.text(app.ausgabe()), "3,5", "result after the middle button")


def double_click_copies_the_result(app):
    settle_case(app, "Temperaturen", "Grad Kelvin", "Grad Celsius", "0", "-273,15")
    ext = app.ausgabe().queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    # On the "27": Qt's own word would be "273".
    app.xdotool("mousemove", str(ext.x + 10), str(ext.y + ext.height // 2))
    app.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    wait_for(lambda: read_selection(app, "primary") == "-273,15", 10, "the whole result selected")
    app.keys("ctrl+c")
    wait_for(lambda: read_selection(app, "clipboard") == "-273,15", 10, "Ctrl+C to copy the whole result")


def keypad_decimal(key, separator, main_key, invalid_text):
    def check(app):
        settle_case(app, "Temperaturen", "Grad Celsius", "Grad Celsius", "1", "1")
        app.keys("ctrl+a")
        app.type("1")
        # xdotool turns Num Lock on for the key as needed: the keypad's key with Num Lock.
        app.keys(key)
        app.type("5")
        wanted = f"1{separator}5"
        wait_for(lambda: app.text(app.eingabe()) == wanted, 10, f"the keypad's key to type {separator!r}")
        wait_for(lambda: app.text(app.ausgabe()) == wanted, 10, f"the result {wanted!r}")
        app.keys("ctrl+a")
        app.type("1")
        app.keys(main_key)
        app.type("5")
        wait_for(lambda: app.text(app.eingabe()) == invalid_text, 10, f"the main keyboard's key in {invalid_text!r}")
        wait_for(lambda: app.text(app.ausgabe()) == INVALID, 10, f"{invalid_text!r} refused")
    return check


def keyboard_layout(desktop, layout):
    subprocess.run(["setxkbmap", "-display", desktop.env["DISPLAY"], layout], env=desktop.env, check=True)


def main():
    args = arguments(["de_DE.UTF-8", "en_US.UTF-8"])
    with x_desktop() as desktop:
        run = Run(args, desktop)
        keyboard_layout(desktop, "us")
        session(run, "de_DE.UTF-8", [
            ("a line pasted by Ctrl+V with its break gives its number", pasted_by_ctrl_v),
            ("a line pasted by the context menu with its break gives its number", pasted_by_the_context_menu),
            ("a line pasted by the middle button with its break gives its number", pasted_by_the_middle_button),
            ("a double click selects the whole result, Ctrl+C copies it", double_click_copies_the_result),
            ("US layout: the keypad's '.' types ','", keypad_decimal("KP_Decimal", ",", "period", "1.5")),
        ], "button")
        keyboard_layout(desktop, "de")
        session(run, "en_US.UTF-8", [
            ("German layout: the keypad's ',' types '.'", keypad_decimal("KP_Separator", ".", "comma", "1,5")),
        ], "button")
    return verdict(run.failures, "fields: all checks passed")


if __name__ == "__main__":
    sys.exit(main())
