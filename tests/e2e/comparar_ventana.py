#!/usr/bin/env python3
"""Compares what the page measured of its window with what the X server reports, then closes it.

The page writes its measures to WORK/ventana.json; run beside the program under a window manager.
Reports "KELVARA-E2E ok|fail <text>" lines. Usage: comparar_ventana.py TITLE
"""
import json
import os
import subprocess
import sys
import time

from ayudas_x11 import geometry, report, wait_for, window_property, windows_titled

MEASURES = "/tmp/kelvara-e2e/trabajo/ventana.json"


def main():
    title = sys.argv[1]
    if not report(bool(wait_for(lambda: os.path.exists(MEASURES), 60)), "the page wrote its measures"):
        return 1
    time.sleep(0.2)
    with open(MEASURES) as f:
        measured = json.load(f)
    found = windows_titled(title)
    if not report(bool(found), f"a window titled {title!r} is there"):
        return 1
    window = found[0]
    name = window_property(window, "_NET_WM_NAME")
    report(f'= {json.dumps(measured["title"])}' in name, f"title {measured['title']!r} as X has it ({name.strip()})")
    x, y, width, height = geometry(window)
    inner = {"width": width, "height": height}
    report(measured["innerSize"] == inner, f"inner size {measured['innerSize']} as xwininfo has it ({inner})")
    position = {"x": x, "y": y}
    report(measured["innerPosition"] == position,
           f"inner position {measured['innerPosition']} as xwininfo has it ({position})")
    subprocess.run(["wmctrl", "-ic", window])
    return 0


if __name__ == "__main__":
    sys.exit(main())
