#!/usr/bin/python3
"""End-to-end check of the desktop's colour preferences as the XDG desktop portal gives them
(org.freedesktop.appearance color-scheme and contrast), with a portal of the test's own on the
session's private bus and no platform theme that reads it: a dark preference gives a dark
window, a high-contrast one a black-on-white window, and a change while the program runs is
followed, on any Qt (6.4 has no colour scheme of its own), also in a session without an
accessibility bus.

    portal_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales DIR
"""
import os
import select
import subprocess
import sys

from harness import Desktop, Failure, arguments, verdict, wait_for, x_desktop
from plasma_e2e import Picture, luminance
from window_driver import App, Run

PORTAL = r'''
import sys
from gi.repository import Gio, GLib
XML = """<node><interface name='org.freedesktop.portal.Settings'>
<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/></method>
<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal></interface></node>"""
values = {"color-scheme": int(sys.argv[1]), "contrast": int(sys.argv[2])}
# Milliseconds before each answer, as a portal started on demand takes; "idle" once every
# question asked so far is answered.
delay = int(sys.argv[3])
pending = 0
bus = None
def answer(group, key, invocation):
    global pending
    if group == "org.freedesktop.appearance" and key in values:
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("u", values[key])),)))
    else:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "not found")
    pending -= 1
    if pending == 0:
        print("idle", flush=True)
    return False
def call(conn, sender, path, iface, method, params, invocation):
    global pending
    group, key = params.unpack()
    pending += 1
    GLib.timeout_add(delay, answer, group, key, invocation)
def acquired(conn, name):
    global bus
    bus = conn
    conn.register_object("/org/freedesktop/portal/desktop", Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0],
                         call, None, None)
    print("ready", flush=True)
# A line "KEY VALUE" on stdin changes a setting, as the desktop's settings do while programs run;
# as GNOME's portal does, a setting of another group changes first.
def change(source, condition):
    key, value = sys.stdin.readline().split()
    values[key] = int(value)
    bus.emit_signal(None, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged",
                    GLib.Variant("(ssv)", ("org.gnome.desktop.interface", key, GLib.Variant("s", value))))
    bus.emit_signal(None, "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged",
                    GLib.Variant("(ssv)", ("org.freedesktop.appearance", key, GLib.Variant("u", int(value)))))
    return True
GLib.io_add_watch(sys.stdin, GLib.IO_IN, change)
Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", 0, None, acquired, None)
GLib.MainLoop().run()
'''


def window_face_becomes(desktop, args, scheme, contrast, wanted, log, then=(), accessible=True, delay=0):
    """Starts the program with the test's portal answering scheme and contrast, delay ms after
    each question; returns once the window's most frequent colour is wanted (the portal is asked
    without waiting). Then, for each (setting, value, colour then wanted) of then, the portal
    changes that setting while the program runs, and the window must follow. Without accessible,
    the program starts with accessibility off, as in a session without an accessibility bus."""
    portal = subprocess.Popen(["/usr/bin/python3", "-c", PORTAL, str(scheme), str(contrast), str(delay)],
                              env=desktop.env,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        if portal.stdout.readline().strip() != "ready":
            raise Failure("the test's portal did not start")
        env = {"QT_QPA_PLATFORMTHEME": None, "QT_STYLE_OVERRIDE": "Fusion"}
        if not accessible:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = None
        app = App(desktop, args.binary, args.xwin, "de_DE.UTF-8", args.locpath, log, env=env,
                  accessible=accessible).start()
        try:
            def face():
                picture = Picture(app)
                return picture.surface(picture.left, picture.top, picture.left + picture.width,
                                       picture.top + picture.height)
            wait_for(lambda: wanted(face()), 10, "the window's colours to follow the portal")
            if delay:
                # Changes from here on reach the program only as the portal's signal.
                wait_for(lambda: select.select([portal.stdout], [], [], 0)[0] and portal.stdout.readline().strip() == "idle",
                         10, "the portal to answer every question")
            for key, value, wanted_then in then:
                portal.stdin.write(f"{key} {value}\n")
                portal.stdin.flush()
                wait_for(lambda: wanted_then(face()), 10, f"the window's colours to follow {key} {value} while it runs")
        finally:
            app.kill()
    finally:
        portal.kill()
        portal.wait()


def main():
    args = arguments(["de_DE.UTF-8"])
    with x_desktop() as desktop:
        run = Run(args, desktop)
        log = os.path.join(desktop.tmp, "program.log")

        run.check("portal color-scheme 1: a dark window", window_face_becomes, desktop, args, 1, 0,
                  lambda face: luminance(face) < 0.2, log)
        run.check("portal contrast 1: a white high-contrast window", window_face_becomes, desktop, args, 0, 1,
                  lambda face: face == (255, 255, 255), log)
        run.check("portal color-scheme 0, then 1 while it runs, then 0 again: light, dark, light", window_face_becomes,
                  desktop, args, 0, 0, lambda face: luminance(face) > 0.6, log,
                  [("color-scheme", 1, lambda face: luminance(face) < 0.2),
                   ("color-scheme", 0, lambda face: luminance(face) > 0.6)])
    # Without an accessibility bridge, and before the portal's first answer, nothing else of the
    # program has made Qt know the type of the portal's values, which the connection needs.
    with Desktop(accessibility_bus=False) as desktop:
        run.check("without an accessibility bus, a portal slow to answer: color-scheme 0, then 1 while it runs",
                  window_face_becomes, desktop, args, 0, 0, lambda face: luminance(face) > 0.6,
                  os.path.join(desktop.tmp, "program.log"), [("color-scheme", 1, lambda face: luminance(face) < 0.2)],
                  False, 500)
    return verdict(run.failures, "portal: all checks passed")


if __name__ == "__main__":
    sys.exit(main())
