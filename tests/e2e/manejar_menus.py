#!/usr/bin/env python3
"""Drives the menus scenario beside the program: opens the window's menu bar with F10,
chooses two items with the keyboard, presses an item's accelerator, then dismisses the context menu the page opens and
closes the window. Reports "KELVARA-E2E ok|fail <text>" lines.
"""
import subprocess
import sys
import time

from ayudas_x11 import output, report, wait_for, windows_titled

TITLE = "Pruebas"


def shown_windows():
    """Every mapped window of the program's display; a menu that pops up adds one."""
    return set(output("xdotool", "search", "--onlyvisible", "--name", ".*").split()) | set(
        output("xdotool", "search", "--onlyvisible", "--class", ".*").split())


def keys(window, *names):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True)
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name])
        time.sleep(0.15)


def open_menu_bar(window, before):
    """F10 opens the first menu of the bar once the page has put the bar there."""
    def opened():
        keys(window, "F10")
        if wait_for(lambda: shown_windows() - before, 1.0):
            return True
        keys(window, "Escape")
        return False
    return wait_for(opened, 40)


def choose(window, downs, text):
    before = shown_windows()
    if not report(open_menu_bar(window, before), f"F10 opens the menu bar ({text})"):
        return False
    dropped = shown_windows() - before
    keys(window, *(["Down"] * downs), "Return")
    return report(wait_for(lambda: not (shown_windows() & dropped), 5), f"the menu closes after choosing {text}")


def main():
    found = wait_for(lambda: windows_titled(TITLE))
    if not report(bool(found), f"a window titled {TITLE!r} appears"):
        return 1
    window = found[0]
    before = shown_windows()
    try:
        if not choose(window, 1, "Guardar") or not choose(window, 2, "Automático"):
            return 1
        # Guardar's accelerator, with the web view holding the focus.
        keys(window, "ctrl+g")
        # The bar's menus are gone by now: what shows beyond the window is the popup.
        popup = wait_for(lambda: shown_windows() - before, 30)
        if report(bool(popup), "the page's context menu pops up"):
            keys(window, "Escape")
            report(wait_for(lambda: not (shown_windows() & popup), 5), "Escape dismisses the context menu")
        # Give the page a moment to report its last lines.
        time.sleep(0.5)
    finally:
        subprocess.run(["wmctrl", "-ic", window])
    return 0


if __name__ == "__main__":
    sys.exit(main())
