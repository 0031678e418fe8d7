#!/usr/bin/python3
"""End-to-end test of the ways assistive technology changes and reads the window: each
AT-SPI action and editable-text call is a change by the user and leaves the window as a
click or a keystroke would; the input names its label, the current tab reads as selected,
and a long result shows its beginning.

    assistive_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import sys

import pyatspi
from gi.repository import Atspi, GLib

from harness import arguments, expect, verdict, wait_for, x_desktop
from window_driver import Run, session, settle_case
from window_texts import INVALID, LENGTHS_1, TEMPERATURES


def label_and_description(app):
    eingabe = app.eingabe()
    labels = [r.getTarget(i) for r in eingabe.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
    expect([(t.getRole(), t.name) for t in labels], [(pyatspi.ROLE_LABEL, "Ausgangswert")], "labelled-by of the input")
    # The result with its unit describes the input, so a screen reader reads it while the
    # focus stays there.
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "100", "212")
    expect(eingabe.description, "212 Grad Fahrenheit", "description of the input")
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "x", INVALID)
    expect(app.eingabe().description, INVALID, "description of the input")


def description_change_names_the_input(app):
    """The program sends this event itself, naming the object by a path built as Qt's bridge
    builds it; should the bridge ever build it otherwise, the event names no object and a
    screen reader says nothing: this fails instead."""
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "1", "33,8")
    events = []
    listener = Atspi.EventListener.new(lambda e: events.append((e.source.path, e.source.name, e.any_data)))
    listener.register("object:property-change:accessible-description")

    def arrived():
        while GLib.MainContext.default().iteration(False):
            pass
        return events
    try:
        app.click(app.eingabe())
        app.keys("ctrl+a")
        app.type("100")
        # Where Qt has announcements, the focused input's change is announced and its
        # description change goes out once the focus has left.
        app.keys("Tab")
        wait_for(lambda: any(data == "212 Grad Fahrenheit" for _, _, data in arrived()), 10,
                 "the new description of the input")
    finally:
        listener.deregister("object:property-change:accessible-description")
    path = app.eingabe().path
    expect([(p, n) for p, n, data in events if data == "212 Grad Fahrenheit"], [(path, "Ausgangswert")],
           "the object the description change names (path, name)")


def bridge_holds_keys(app):
    """FormKeys drops the held copy of an Alt press that the bridge hands back after a menu
    opened (desktop/linux/QtInternals.h). This fails when the bridge stops handing key presses to
    the registry, so that the assumption is looked at again."""
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "1", "33,8")
    app.click(app.eingabe())
    app.keys("ctrl+a")
    heard = []

    def listen(event):
        heard.append(event.event_string)
        return False  # the key goes on to the program

    # The bridge watches keys while anyone listens for its events, as a screen reader does.
    # The key listener is registered for this application's windows only: the registry hears
    # such a key only from the application's bridge, which holds it meanwhile.
    events = Atspi.EventListener.new(lambda e: None)
    events.register("object:text-changed")
    pyatspi.Registry.registerKeystrokeListener(listen, kind=(pyatspi.KEY_PRESSED_EVENT,), synchronous=False,
                                               preemptive=False)
    try:
        app.type("100")
        wait_for(lambda: (GLib.MainContext.default().iteration(False), heard.count("0") >= 2)[1], 10,
                 "the typed keys, handed on by the bridge")
    finally:
        pyatspi.Registry.deregisterKeystrokeListener(listen, kind=(pyatspi.KEY_PRESSED_EVENT,))
        events.deregister("object:text-changed")
    wait_for(lambda: app.text(app.ausgabe()) == "212", 10, "the result of the keys handed back")


def option_toggle_action(app):
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Celsius", "100", "100")
    app.do_action(app.option("nach", "Grad Kelvin"), "Toggle")
    wait_for(lambda: app.selected("nach") == ["Grad Kelvin"], 10, "Kelvin under 'nach'")
    wait_for(lambda: app.text(app.ausgabe()) == "373,15", 10, "100 °C in Kelvin")
    expect(app.unit_captions(), ["Grad Celsius", "Grad Kelvin"], "captions")
    # Toggling the selected option leaves it selected and changes nothing.
    app.do_action(app.option("nach", "Grad Kelvin"), "Toggle")
    app.do_action(app.option("von", "Grad Fahrenheit"), "Toggle")
    wait_for(lambda: app.text(app.ausgabe()) == "310,928", 10, "100 °F in Kelvin")
    expect(app.selected("nach"), ["Grad Kelvin"], "selection under 'nach'")
    expect(app.unit_captions(), ["Grad Fahrenheit", "Grad Kelvin"], "captions")


def tab_press_action(app):
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Celsius", "100", "100")
    app.do_action(next(t for t in app.tabs() if t.name == "Längen 1"), "Press")
    wait_for(lambda: [o.name for o in app.options("von")] == LENGTHS_1, 10, "six lengths under 'von'")
    expect(app.selected_tab(), ["Längen 1"], "selected tab")
    expect(app.selected("von") + app.selected("nach"), ["Millimeter"] * 2, "first entries selected")
    wait_for(lambda: app.unit_captions() == ["Millimeter"] * 2, 10, "captions of the new category")
    expect(app.text(app.ausgabe()), "100", "result")
    app.do_action(next(t for t in app.tabs() if t.name == "Temperaturen"), "Press")
    wait_for(lambda: [o.name for o in app.options("von")] == TEMPERATURES, 10, "temperatures again")
    expect(app.selected_tab(), ["Temperaturen"], "selected tab")


def editable_text(app):
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "1", "33,8")
    editable = app.eingabe().queryEditableText()
    for what, change, text, result in [
            ("set", lambda: editable.setTextContents("100"), "100", "212"),
            ("insert", lambda: editable.insertText(0, "-", 1), "-100", "-148"),
            ("delete", lambda: editable.deleteText(0, 1), "100", "212"),
            ("insert invalid", lambda: editable.insertText(3, "x", 1), "100x", INVALID)]:
        change()
        wait_for(lambda: app.text(app.eingabe()) == text, 10, f"the input to read {text!r} after {what}")
        wait_for(lambda: app.text(app.ausgabe()) == result, 10, f"the result {result!r} after {what}")


def middle_click_paste(app):
    settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", "100", "212")
    # Selecting the input makes it the primary selection; emptied, a middle click pastes it.
    app.click(app.eingabe())
    app.keys("ctrl+a", "BackSpace")
    wait_for(lambda: app.text(app.ausgabe()) == INVALID, 10, "an empty input")
    app.point_at(app.eingabe())
    app.xdotool("click", "2")
    wait_for(lambda: app.text(app.eingabe()) == "100", 10, "the pasted input")
    wait_for(lambda: app.text(app.ausgabe()) == "212", 10, "the result of the pasted input")


def long_result_shows_its_beginning(app):
    # The field is narrower than these texts; its caret, which the field keeps in view,
    # stands in front.
    for text, result in [("98765,4321", "177809,778"), ("1x", INVALID)]:
        settle_case(app, "Temperaturen", "Grad Celsius", "Grad Fahrenheit", text, result)
        expect(app.ausgabe().queryText().caretOffset, 0, f"caret in the result {result!r}")


def main():
    args = arguments(["de_DE.UTF-8"])
    with x_desktop() as desktop:
        run = Run(args, desktop)
        session(run, "de_DE.UTF-8", [
            ("the input's label and description", label_and_description),
            ("a description change names the input as the bridge does", description_change_names_the_input),
            ("the bridge hands key presses to the registry and back", bridge_holds_keys),
            ("an option's toggle action", option_toggle_action),
            ("a tab's press action", tab_press_action),
            ("editable text of the input", editable_text),
            ("middle-click paste", middle_click_paste),
            ("a long result shows its beginning", long_result_shows_its_beginning),
        ], "button")
    return verdict(run.failures, "all assistive technology checks passed")


if __name__ == "__main__":
    sys.exit(main())
