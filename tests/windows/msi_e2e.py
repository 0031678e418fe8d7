#!/usr/bin/python3
"""The Windows installer under Wine: installed silently for the machine, the installed program
started from Program Files and closed, then removed, leaving nothing of it.

    msi_e2e.py --msi umrechnung.msi --wine-run wine-run --prefix DIR
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from harness import Checks, expect, start_window_manager, verdict  # noqa: E402
from wine_e2e import GERMAN, Program, wait_for_wine_of_others  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop-tools"))
from desktop import Desktop  # noqa: E402

INSTALLED = r"C:\Program Files\Umrechnung\umrechnung.exe"


def property_of(msi, wanted):
    table = subprocess.run(["msiinfo", "export", msi, "Property"], capture_output=True, text=True, check=True).stdout
    for line in table.splitlines():
        name, _, value = line.partition("\t")
        if name == wanted:
            return value.strip()
    return None


def main():
    parser = argparse.ArgumentParser()
    for name in ("--msi", "--wine-run", "--prefix"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    drive = os.path.join(args.prefix, "drive_c")
    folder = os.path.join(drive, "Program Files", "Umrechnung")
    # The package asks for the machine (ALLUSERS); Wine's installer puts the shortcut of a
    # machine's installation in the installing user's Start menu.
    shortcuts = [os.path.join(drive, *base, "Microsoft", "Windows", "Start Menu", "Programs", "Umrechnung.lnk")
                 for base in (("ProgramData",), ("users", os.environ.get("USER", "root"), "AppData", "Roaming"))]
    uninstall_key = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall" + "\\" + property_of(args.msi, "ProductCode")
    checks = Checks()
    wait_for_wine_of_others(args.prefix)
    with Desktop(screen="1024x768x24", accessibility_bus=False) as desktop:
        start_window_manager(desktop)

        def wine(*command, check=True):
            return subprocess.run([args.wine_run, args.prefix, *command], env=desktop.env, capture_output=True,
                                  text=True, timeout=120, check=check)

        def install():
            wine("msiexec", "/i", args.msi, "/qn")
            if not os.path.isfile(os.path.join(folder, "umrechnung.exe")):
                raise AssertionError("no umrechnung.exe under Program Files")
            if not any(os.path.isfile(shortcut) for shortcut in shortcuts):
                raise AssertionError("no Start menu entry Umrechnung")
            entry = wine("reg", "query", uninstall_key).stdout
            for value in ("DisplayName    REG_SZ    Umrechnung", "DisplayVersion    REG_SZ    1.0.0"):
                if value not in entry:
                    raise AssertionError(f"the entry under installed programs has no {value}: {entry!r}")
            # Windows makes the entry's icon of the package's ARPPRODUCTICON; Wine shows none.
            if property_of(args.msi, "ARPPRODUCTICON") != "umrechnung.ico":
                raise AssertionError("the package names no icon for its entry under installed programs")

        def run_installed():
            class Installed:
                exe = INSTALLED
                wine_run = args.wine_run
                prefix = args.prefix
            app = Program(Installed, desktop, GERMAN)
            app.keys("alt+F4")
            expect(app.exit_code(), 0, "the installed program's exit code")

        def uninstall():
            wine("msiexec", "/x", args.msi, "/qn")
            left = [path for path in (folder, *shortcuts) if os.path.exists(path)]
            if left:
                raise AssertionError(f"left behind: {left}")
            if wine("reg", "query", uninstall_key, check=False).returncode == 0:
                raise AssertionError("the entry under installed programs is still there")

        checks.check("installs for the machine", install)
        checks.check("the installed program opens and closes", run_installed)
        checks.check("uninstalls, leaving nothing", uninstall)
    return verdict(checks.failures, "all installer checks passed")


if __name__ == "__main__":
    sys.exit(main())
