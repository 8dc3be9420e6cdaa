#!/usr/bin/env python3
"""Print windows: window.open + writing a 200 KB document until its load ends, in one run.

Usage:  python3 bench/impresion.py <build folder> [--runs N]
Build first:  cmake --build <build> --target kelvara_impresion impresion_piso

Both programs load bench/impresion/index.html (the real program from its compiled-in
files, the floor from disk), whose script opens a window, writes a 200 KB document into it,
waits for that document's load event, closes the window, and does so 25 times; it logs the
times, measured in the page with performance.now(). The first 3 of each process are
discarded (first use of the code paths). Programs:
  floor    bench/impresion_piso: a bare GtkWindow + WebKitWebView whose `create` handler
           returns webkit_web_view_new_with_related_view in a new GtkWindow.
  program  bench/kelvara_impresion: the real program (the whole host, print windows made
           by its handler) with that front-end.
They run in turn, N processes each, on one Xvfb; every process gets a fresh profile.
Medians and minima in milliseconds, and each program's ratio to the floor.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

# The e2e folder's Xvfb and fresh profile folders.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tests", "e2e"))
from ayudas_x11 import Xvfb, isolated_env  # noqa: E402

MARK = "KELVARA-IMPRESION "
WARM_UP = 3


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("build", help="the build folder")
    p.add_argument("--runs", type=int, default=5, help="processes per program")
    p.add_argument("--timeout", type=float, default=120, help="seconds one process may take")
    return p.parse_args()


def run_one(command, env, cwd, timeout):
    child = subprocess.Popen(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, errors="replace", start_new_session=True)
    try:
        out, _ = child.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        out, _ = child.communicate()
        sys.exit(f"{command[0]} timed out\n{out}")
    lines = [line[line.index(MARK) + len(MARK):] for line in out.splitlines() if MARK in line]
    if child.returncode != 0 or not lines or not lines[-1][:1].isdigit():
        sys.exit(f"{command[0]}: exit code {child.returncode}\n{out}")
    return [float(x) for x in lines[-1].split(",")][WARM_UP:]


def main():
    args = parse_args()
    build = os.path.abspath(args.build)
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "impresion", "index.html")
    programs = [("floor (bare WebKitGTK)", [os.path.join(build, "bench/impresion_piso"), page]),
                ("program (kelvara_impresion)", [os.path.join(build, "bench/kelvara_impresion")])]
    for _, command in programs:
        if not os.access(command[0], os.X_OK):
            sys.exit(f"missing {command[0]}; build it first")
    times = {label: [] for label, _ in programs}
    work = tempfile.mkdtemp(prefix="kelvara-impresion-")
    try:
        xvfb = Xvfb()
    except RuntimeError as e:
        sys.exit(str(e))
    try:
        for _ in range(args.runs):
            for label, command in programs:
                profile = tempfile.mkdtemp(dir=work)
                times[label] += run_one(command, isolated_env(profile, xvfb.name), profile, args.timeout)
                shutil.rmtree(profile, ignore_errors=True)
    finally:
        xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)

    floor = times[programs[0][0]]
    print(f"window.open + a 200 KB document until its load ends, ms, {len(floor)} windows each, display {xvfb.name}")
    print(f"  {'':30} {'median':>9} {'min':>9}   {'ratio median':>12} {'ratio min':>9}")
    for label, _ in programs:
        t = times[label]
        print(f"  {label:30} {statistics.median(t):9.2f} {min(t):9.2f}   "
              f"{statistics.median(t) / statistics.median(floor):11.2f}x {min(t) / min(floor):8.2f}x")
    print("  goal: program / floor <= 1.3x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
