#!/usr/bin/env python3
"""Start-up time of the real program against a bare WebKitGTK window, in one run.

Usage:  python3 bench/arranque.py <build folder> [--runs N] [--e2e]
Build first:  cmake --build <build> --target kelvara_arranque arranque_piso [kelvara_e2e]

"The first page's load" is the moment the page's first script runs after DOMContentLoaded:
that script logs one console line, which WebKit copies to the process's standard error.
Each figure is the wall time from just before the process is spawned to the moment that
line is read from its output pipe, so it holds exec, dynamic linking, GTK and WebKit start,
the web process, the first request for the page and its parsing.

Programs, run in turn so that drift in the machine touches them all alike:
  floor      bench/arranque_piso: a GtkWindow with a WebKitWebView and an inline page.
  program    bench/kelvara_arranque: the real program (app/main.cpp, the whole host) with
             a one-file front-end whose script does what the floor's does; no bridge call.
  test page  with --e2e only: tests/e2e/kelvara_e2e with scenario "cierre", timed to its
             first report line. That page asks the bridge for its scenario first (a refused
             e2e_escenario, then carpeta_listar) and imports a module, so it adds bridge and
             module costs to the program's figure. It names its scenario through
             /tmp/kelvara-e2e/escenario, which every e2e run of the real program rewrites
             without a lock: use it only while no e2e test can start (it waits for the folder
             to be free, stops if the page runs another scenario, and removes the folder
             afterwards only if it still holds nothing but its own scenario).

Every run gets fresh HOME and XDG folders (first start of a new profile: WebKit creates its
data and cache folders); a second table reuses one profile per program after a discarded
first run. The system's file cache is warm in both. One Xvfb serves the whole run.
Medians and minima in milliseconds, and the ratio of each to the floor's.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The e2e folder's Xvfb and fresh profile folders.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tests", "e2e"))
from ayudas_x11 import Xvfb, isolated_env  # noqa: E402

FIXED_FOLDER = "/tmp/kelvara-e2e/escenario"
LOAD_MARK = "KELVARA-ARRANQUE cargada"
E2E_MARK = "KELVARA-E2E "


class Program:
    def __init__(self, label, path, mark, fixed_scenario=None):
        self.label = label
        self.path = path
        self.mark = mark
        self.fixed_scenario = fixed_scenario
        self.cold = []
        self.warm = []
        self.warm_env = None


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("build", help="the build folder")
    p.add_argument("--runs", type=int, default=15, help="repetitions per program and profile")
    p.add_argument("--e2e", action="store_true",
                   help="also time the e2e test page (uses a folder e2e tests share)")
    p.add_argument("--timeout", type=float, default=60, help="seconds one run may take")
    return p.parse_args()


def kill_group(child):
    try:
        os.killpg(child.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def time_one(program, env, cwd, timeout):
    """Milliseconds from spawn to the load line; exits on a run that fails."""
    started = time.perf_counter()
    child = subprocess.Popen([program.path], env=env, cwd=cwd, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    loaded = None
    output = []
    # The pipe's end never comes if the program hangs; a timer kills its whole group.
    killer = signal.signal(signal.SIGALRM, lambda *_: kill_group(child))
    signal.setitimer(signal.ITIMER_REAL, timeout)
    try:
        for raw in child.stdout:
            if loaded is None and program.mark.encode() in raw:
                loaded = time.perf_counter()
            line = raw.decode(errors="replace")
            output.append(line)
            if program.fixed_scenario and f"{E2E_MARK}done " in line and not line.rstrip().endswith(
                    f"{E2E_MARK}done {program.fixed_scenario}"):
                kill_group(child)
        code = child.wait()
    except BaseException:
        kill_group(child)
        raise
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
        signal.signal(signal.SIGALRM, killer)
    if loaded is None or code != 0:
        sys.stderr.write("".join(output))
        sys.exit(f"{program.label}: exit code {code}, load line {'seen' if loaded else 'never seen'}")
    if program.fixed_scenario and not any(f"{E2E_MARK}done {program.fixed_scenario}" in line for line in output):
        sys.stderr.write("".join(output))
        sys.exit(f"{program.label}: the page never reported done {program.fixed_scenario}"
                 f" (did an e2e test rewrite {FIXED_FOLDER}?)")
    return (loaded - started) * 1000


def claim_fixed_folder(scenario, wait=120):
    """Whether the folder's parent was made here (and is to be removed afterwards)."""
    made_parent = not os.path.exists(os.path.dirname(FIXED_FOLDER))
    deadline = time.monotonic() + wait
    while os.path.exists(FIXED_FOLDER):
        if time.monotonic() > deadline:
            sys.exit(f"{FIXED_FOLDER} is in use by an e2e run; try again later or leave out --e2e")
        time.sleep(1)
    os.makedirs(FIXED_FOLDER)
    open(os.path.join(FIXED_FOLDER, scenario), "w").close()
    return made_parent


def release_fixed_folder(scenario, made_parent):
    try:
        if os.listdir(FIXED_FOLDER) != [scenario]:
            return
        shutil.rmtree(FIXED_FOLDER, ignore_errors=True)
        if made_parent:
            os.rmdir(os.path.dirname(FIXED_FOLDER))
    except OSError:
        pass


def report(title, programs, pick):
    floor = programs[0]
    floor_median = statistics.median(pick(floor))
    floor_min = min(pick(floor))
    print(title)
    print(f"  {'':34} {'median':>9} {'min':>9}   {'ratio median':>12} {'ratio min':>9}")
    for program in programs:
        times = pick(program)
        median, least = statistics.median(times), min(times)
        print(f"  {program.label:34} {median:9.1f} {least:9.1f}   "
              f"{median / floor_median:11.2f}x {least / floor_min:8.2f}x")


def main():
    args = parse_args()
    build = os.path.abspath(args.build)
    programs = [
        Program("floor (bare WebKitGTK)", os.path.join(build, "bench/arranque_piso"), LOAD_MARK),
        Program("program (kelvara_arranque)", os.path.join(build, "bench/kelvara_arranque"), LOAD_MARK),
    ]
    if args.e2e:
        programs.append(Program("test page (kelvara_e2e, cierre)", os.path.join(build, "tests/e2e/kelvara_e2e"),
                                E2E_MARK, fixed_scenario="cierre"))
    for program in programs:
        if not os.access(program.path, os.X_OK):
            sys.exit(f"missing {program.path}; build it first")

    work = tempfile.mkdtemp(prefix="kelvara-arranque-")
    try:
        xvfb = Xvfb()
    except RuntimeError as e:
        sys.exit(str(e))
    claimed = False
    made_parent = False
    try:
        if args.e2e:
            made_parent = claim_fixed_folder("cierre")
            claimed = True
        for _ in range(args.runs):
            for program in programs:
                profile = tempfile.mkdtemp(dir=work)
                program.cold.append(time_one(program, isolated_env(profile, xvfb.name), profile, args.timeout))
                shutil.rmtree(profile, ignore_errors=True)
        for program in programs:
            profile = tempfile.mkdtemp(dir=work)
            program.warm_env = (isolated_env(profile, xvfb.name), profile)
            time_one(program, *program.warm_env, args.timeout)
        for _ in range(args.runs):
            for program in programs:
                program.warm.append(time_one(program, *program.warm_env, args.timeout))
    finally:
        if claimed:
            release_fixed_folder("cierre", made_parent)
        xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)

    print(f"start-up to the first page's load, ms, {args.runs} runs each, display {xvfb.name}")
    report("fresh profile", programs, lambda p: p.cold)
    report("warm profile", programs, lambda p: p.warm)
    return 0


if __name__ == "__main__":
    sys.exit(main())
