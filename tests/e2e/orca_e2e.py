#!/usr/bin/python3
"""End-to-end test with a real screen reader: Orca runs in the test session with its own
preferences and its debug log in a file, the program is driven with real keys, and the
test checks what Orca said. Orca logs every utterance ("SPEECH OUTPUT: '...'") whether or
not a speech synthesizer is there.

    orca_e2e.py --binary build/.../umrechnung --xwin build/.../xwin --locales <cache dir>
"""
import os
import re
import shutil
import subprocess
import sys
import threading
import tty

from harness import App, arguments, die_with_parent, verdict, wait_for, x_desktop

INVALID = "Zahl ungültig"


class Orca:
    """Orca with a private home, preferences and debug log, started into a Desktop.

    Orca writes its debug log through a buffer that it never flushes; into a terminal it
    writes line by line. So the log goes to a pseudo-terminal that is read here as it comes.
    """

    def __init__(self, desktop):
        home = os.path.join(desktop.tmp, "orca-home")
        self.prefs = os.path.join(home, "prefs")
        os.makedirs(self.prefs)
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.chunks = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        env = dict(desktop.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   GSETTINGS_BACKEND="memory", PYTHONIOENCODING="utf-8")
        self.out = open(os.path.join(home, "orca.out"), "w")
        self.proc = subprocess.Popen(["orca", "--replace", "--user-prefs", self.prefs,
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

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.out.close()
        os.close(self.slave)
        os.close(self.master)


def speaks_result(app, orca, text, spoken):
    """Types text into the input with the focus staying there, and waits for Orca to say spoken."""
    mark = orca.mark()
    app.keys("ctrl+a")
    app.type(text)
    wait_for(lambda: app.text(app.ausgabe()) == spoken, 10, f"the result {spoken!r}")
    try:
        orca.wait_log(re.escape(f"SPEECH OUTPUT: '{spoken}'"), 10, f"Orca to say {spoken!r}", since=mark)
    finally:
        print(f"      typing {text!r}: Orca said {orca.spoken(mark)}", flush=True)


def main():
    if not shutil.which("orca"):
        print("orca is missing: install the packages in scripts/packages-test.txt", file=sys.stderr)
        return 1
    args = arguments(["de_DE.UTF-8"])

    failures = []
    with x_desktop() as desktop:
        orca = Orca(desktop)
        app = None
        try:
            orca.wait_log(r"ORCA: Startup complete", 60, "Orca to start")
            app = App(desktop, args.binary, args.xwin, "de_DE.UTF-8", args.locpath,
                      os.path.join(desktop.tmp, "program.log")).start()
            orca.wait_log(r"locusOfFocus from .* to \[frame \| Form1\]", 20, "Orca to follow the window")
            app.click(app.option("nach", "Grad Fahrenheit"))
            wait_for(lambda: app.selected("nach") == ["Grad Fahrenheit"], 10, "Fahrenheit under 'nach'")
            app.click(app.eingabe())
            wait_for(lambda: (app.focused() or "").endswith(":Ausgangswert"), 10, "the focus in the input")
            for name, text, spoken in [("a number", "100", "212"), ("an invalid text", "1x", INVALID)]:
                try:
                    speaks_result(app, orca, text, spoken)
                    print(f"ok    Orca says the result of {name}", flush=True)
                except AssertionError as error:
                    failures.append(name)
                    print(f"FAIL  Orca says the result of {name}: {error}", flush=True)
            # Qt's own announcement of such a change makes Orca log this and say nothing.
            bad = [line for line in orca.log().splitlines() if "bad content sent to speak()" in line]
            if bad:
                failures.append("bad content")
                print(f"FAIL  Orca was sent something it cannot speak: {bad[:3]}", flush=True)
        except AssertionError as error:
            failures.append("session")
            print(f"FAIL  {error}", flush=True)
        finally:
            if app:
                app.kill()
            orca.stop()
    return verdict(failures, "all screen reader checks passed")


if __name__ == "__main__":
    sys.exit(main())
