#!/usr/bin/python3
"""End-to-end check of the desktop's colour preferences as the XDG desktop portal gives them
(org.freedesktop.appearance color-scheme and contrast), with a portal of the test's own on the
session's private bus and no platform theme that reads it: a dark preference gives a dark
window, a high-contrast one a black-on-white window, and a change while the program runs is
followed, on any Qt (6.4 has no colour scheme of its own).

    portal_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales DIR
"""
import os
import subprocess
import sys

from harness import Failure, arguments, verdict, wait_for, x_desktop
from plasma_e2e import Picture, luminance
from window_driver import App, Run

PORTAL = r'''
import sys
from gi.repository import Gio, GLib
XML = """<node><interface name='org.freedesktop.portal.Settings'>
<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/></method>
<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal></interface></node>"""
values = {"color-scheme": int(sys.argv[1]), "contrast": int(sys.argv[2])}
bus = None
def call(conn, sender, path, iface, method, params, invocation):
    group, key = params.unpack()
    if group == "org.freedesktop.appearance" and key in values:
        invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", GLib.Variant("u", values[key])),)))
    else:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "not found")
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


def window_face_becomes(desktop, args, scheme, contrast, wanted, log, then=()):
    """Starts the program with the test's portal answering scheme and contrast; returns once the
    window's most frequent colour is wanted (the portal is asked without waiting). Then, for each
    (setting, value, colour then wanted) of then, the portal changes that setting while the
    program runs, and the window must follow."""
    portal = subprocess.Popen(["/usr/bin/python3", "-c", PORTAL, str(scheme), str(contrast)], env=desktop.env,
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        if portal.stdout.readline().strip() != "ready":
            raise Failure("the test's portal did not start")
        app = App(desktop, args.binary, args.xwin, "de_DE.UTF-8", args.locpath, log,
                  env={"QT_QPA_PLATFORMTHEME": None, "QT_STYLE_OVERRIDE": "Fusion"}).start()
        try:
            def face():
                picture = Picture(app)
                return picture.surface(picture.left, picture.top, picture.left + picture.width,
                                       picture.top + picture.height)
            wait_for(lambda: wanted(face()), 10, "the window's colours to follow the portal")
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
    return verdict(run.failures, "portal: all checks passed")


if __name__ == "__main__":
    sys.exit(main())
