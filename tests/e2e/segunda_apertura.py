#!/usr/bin/env python3
"""Starts the program a second time beside a running one and checks what that start does.

Run beside the first start under a window manager, on the same display. Reports
"KELVARA-E2E ok|fail <text>" lines, then closes the windows it checked.
Usage: segunda_apertura.py TITLE presenta|bloqueo|al-lado PROGRAM [ARGS...]
  presenta  the second start presents the first one's window and ends with 0 (session bus);
  bloqueo   the second start stays out of the data folder, says why and ends with 1 (no bus);
  al-lado   a copy of the program in another folder (another data folder) runs beside it.
"""
import os
import shutil
import subprocess
import sys

from ayudas_x11 import report, wait_for, windows_titled, wm_state

# The page of the scenario "queda_abierta" writes it once it has reported.
PAGE_UP = "/tmp/kelvara-e2e/trabajo/kelvara-abierta"


def hidden(window):
    return "_NET_WM_STATE_HIDDEN" in wm_state(window)


def main():
    title, mode, program = sys.argv[1], sys.argv[2], sys.argv[3:]
    found = wait_for(lambda: windows_titled(title))
    if not report(bool(found), f"the first start shows {title!r}"):
        return 1
    first = found[0]
    report(bool(wait_for(lambda: os.path.exists(PAGE_UP), 30)), "the first start's page is up")

    if mode == "al-lado":
        folder = os.path.abspath("otra")
        os.makedirs(folder, exist_ok=True)
        other = shutil.copy2(program[0], folder)
        second = subprocess.Popen([other] + program[1:], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        # Normal mode beside portable mode: another data folder, so a window of its own.
        beside = wait_for(lambda: windows_titled("Kelvara"), 30)
        report(bool(beside), "a start on another data folder opens its own window")
        # Its page, on the same fixed folder, leaves the same marker.
        os.remove(PAGE_UP)
        wait_for(lambda: os.path.exists(PAGE_UP), 30)
        report(bool(windows_titled(title)), "the first window stays")
        subprocess.run(["wmctrl", "-F", "-c", "Kelvara"])
        try:
            code = second.wait(30)
        except subprocess.TimeoutExpired:
            second.kill()
            code = "none (killed)"
        report(code == 0, f"the other start ends with 0 when its window closes (got {code})")
    else:
        subprocess.run(["xdotool", "windowminimize", first])
        report(bool(wait_for(lambda: hidden(first), 10)), "the first window is minimised")
        try:
            second = subprocess.run(program, capture_output=True, text=True, timeout=30)
            code, err = second.returncode, second.stderr
        except subprocess.TimeoutExpired as e:
            code, err = "none (still running after 30 s)", e.stderr or ""
        if mode == "presenta":
            report(code == 0, f"the second start ends with 0 (got {code}; {err.strip()[-300:]})")
            report(bool(wait_for(lambda: not hidden(first), 10)), "the first window is presented again")
        else:
            report(code == 1, f"the second start ends with 1 (got {code})")
            report("another instance is already running with the data folder" in err,
                   f"the second start says why on standard error ({err.strip()[-300:]})")
            subprocess.run(["xdotool", "windowactivate", first])
            wait_for(lambda: not hidden(first), 10)
        report(windows_titled(title) == [first], "no second window opened")

    subprocess.run(["wmctrl", "-F", "-c", title])
    return 0


if __name__ == "__main__":
    sys.exit(main())
