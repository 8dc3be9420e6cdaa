#!/usr/bin/env python3
"""Checks the main window of a running program on the current display, then closes it.

Run beside the program under a window manager. Reports "KELVARA-E2E ok|fail <text>" lines.
Usage: comprobar_ventana.py TITLE
"""
import subprocess
import sys
import time

from ayudas_x11 import geometry, report, wait_for, window_property, windows_titled, wm_state

SCREEN = (1920, 1080)
RESTORED = (1366, 860)
MINIMUM = (1024, 680)


def main():
    title = sys.argv[1]
    found = wait_for(lambda: windows_titled(title))
    if not report(bool(found), f"a window titled {title!r} appears"):
        return 1
    window = found[0]
    name = window_property(window, "_NET_WM_NAME")
    report(f'= "{title}"' in name, f"the title is {title!r} ({name.strip()})")

    icon = window_property(window, "_NET_WM_ICON").splitlines()[0]
    report("Icon (48 x 48)" in icon, f"the window shows the program's icon at 48 × 48 ({icon[:60]})")

    maximised = wait_for(lambda: "MAXIMIZED_VERT" in wm_state(window) and "MAXIMIZED_HORZ" in wm_state(window), 10)
    report(maximised, "the window opens maximised")

    subprocess.run(["wmctrl", "-ir", window, "-b", "remove,maximized_vert,maximized_horz"])
    restored = wait_for(lambda: "MAXIMIZED" not in wm_state(window) and geometry(window)[2:] == RESTORED, 10)
    x, y, w, h = geometry(window)
    report(bool(restored), f"restored, the inner area is {RESTORED[0]} × {RESTORED[1]} (got {w} × {h})")
    centre = (x + w / 2, y + h / 2)
    # The frame the window manager adds shifts the inner area by a few pixels.
    report(abs(centre[0] - SCREEN[0] / 2) <= 12 and abs(centre[1] - SCREEN[1] / 2) <= 30,
           f"the restored window is centred (inner area at {x}, {y})")

    subprocess.run(["xdotool", "windowsize", window, "600", "400"])
    time.sleep(0.5)
    _, _, w, h = geometry(window)
    report(w >= MINIMUM[0] and h >= MINIMUM[1], f"never smaller than {MINIMUM[0]} × {MINIMUM[1]} (got {w} × {h})")

    subprocess.run(["wmctrl", "-ic", window])
    return 0


if __name__ == "__main__":
    sys.exit(main())
