#!/usr/bin/env python3
"""Compares what the page measured of its window with what the X server reports, then closes it.

The page writes its measures to WORK/ventana.json; run beside the program under a window manager.
Reports "KELVARA-E2E ok|fail <text>" lines. Usage: comparar_ventana.py TITLE
"""
import json
import os
import re
import subprocess
import sys
import time

MARK = "KELVARA-E2E "
MEASURES = "/tmp/kelvara-e2e/trabajo/ventana.json"


def report(ok, text):
    print(MARK + ("ok " if ok else "fail ") + text, flush=True)
    return ok


def output(*command):
    return subprocess.run(command, capture_output=True, text=True).stdout


def wait_for(condition, seconds=60.0):
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def main():
    title = sys.argv[1]
    if not report(bool(wait_for(lambda: os.path.exists(MEASURES))), "the page wrote its measures"):
        return 1
    time.sleep(0.2)
    with open(MEASURES) as f:
        measured = json.load(f)
    found = output("xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$").split()
    if not report(bool(found), f"a window titled {title!r} is there"):
        return 1
    window = found[0]
    name = output("xprop", "-id", window, "_NET_WM_NAME")
    report(f'= {json.dumps(measured["title"])}' in name, f"title {measured['title']!r} as X has it ({name.strip()})")
    info = output("xwininfo", "-id", window)
    number = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    inner = {"width": number("Width"), "height": number("Height")}
    report(measured["innerSize"] == inner, f"inner size {measured['innerSize']} as xwininfo has it ({inner})")
    position = {"x": number("Absolute upper-left X"), "y": number("Absolute upper-left Y")}
    report(measured["innerPosition"] == position,
           f"inner position {measured['innerPosition']} as xwininfo has it ({position})")
    subprocess.run(["wmctrl", "-ic", window])
    return 0


if __name__ == "__main__":
    sys.exit(main())
