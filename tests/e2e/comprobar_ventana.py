#!/usr/bin/env python3
"""Checks the main window of a running program on the current display, then closes it.

Run beside the program under a window manager. Reports "KELVARA-E2E ok|fail <text>" lines.
Usage: comprobar_ventana.py TITLE
"""
import re
import subprocess
import sys
import time

MARK = "KELVARA-E2E "
SCREEN = (1920, 1080)
RESTORED = (1366, 860)
MINIMUM = (1024, 680)


def report(ok, text):
    print(MARK + ("ok " if ok else "fail ") + text, flush=True)
    return ok


def output(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def wait_for(condition, seconds=20.0):
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def geometry(window):
    info = output("xwininfo", "-id", window)
    number = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"))


def state(window):
    return output("xprop", "-id", window, "_NET_WM_STATE")


def main():
    title = sys.argv[1]
    found = wait_for(lambda: output("xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$").split())
    if not report(bool(found), f"a window titled {title!r} appears"):
        return 1
    window = found[0]
    name = output("xprop", "-id", window, "_NET_WM_NAME")
    report(f'= "{title}"' in name, f"the title is {title!r} ({name.strip()})")

    icon = output("xprop", "-id", window, "_NET_WM_ICON").splitlines()[0]
    report("Icon (48 x 48)" in icon, f"the window shows the program's icon at 48 × 48 ({icon[:60]})")

    maximised = wait_for(lambda: "MAXIMIZED_VERT" in state(window) and "MAXIMIZED_HORZ" in state(window), 10)
    report(maximised, "the window opens maximised")

    subprocess.run(["wmctrl", "-ir", window, "-b", "remove,maximized_vert,maximized_horz"])
    restored = wait_for(lambda: "MAXIMIZED" not in state(window) and geometry(window)[2:] == RESTORED, 10)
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
