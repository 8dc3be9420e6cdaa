#!/usr/bin/env python3
"""Runs one scenario of the test front-end in a real program under Xvfb and checks its report.

The page writes lines "KELVARA-E2E ok|fail <text>" and "KELVARA-E2E done <scenario>" to the
console, which the web view copies out of the process when KELVARA_CONSOLE_STDOUT=1. Every run
gets its own HOME and XDG folders, so web-view storage never leaks between tests.
"""
import argparse
import fcntl
import functools
import hashlib
import http.server
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

from ayudas_x11 import MARK, Xvfb, isolated_env

FIXED_ROOT = "/tmp/kelvara-e2e"
FIXED_FOLDER = FIXED_ROOT + "/escenario"
# The real program's commands work here: a subfolder with an entry, and nothing else.
WORK_FOLDER = FIXED_ROOT + "/trabajo"
WINDOW_CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "comprobar_ventana.py")
SECOND_START = os.path.join(os.path.dirname(os.path.abspath(__file__)), "segunda_apertura.py")
WINDOW_COMPARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "comparar_ventana.py")


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("--program", required=True)
    p.add_argument("--scenario", required=True)
    p.add_argument("--timeout", type=float, default=90)
    p.add_argument("--window-manager", action="store_true", help="start openbox first")
    p.add_argument("--fixed-folder", action="store_true",
                   help=f"name the scenario by a file in {FIXED_FOLDER} (for the real program)")
    p.add_argument("--remote", help="folder served on 127.0.0.1 for the scenario to visit")
    p.add_argument("--data-dir", help="web-view data folder, relative to the run's folder")
    p.add_argument("--expect-file", action="append", default=[],
                   help="a path, relative to the run's folder, that must exist afterwards")
    p.add_argument("--forbid-call", action="append", default=[],
                   help="a command that must never reach the handler")
    p.add_argument("--no-display", action="store_true",
                   help="run without a display; the process must die by a signal")
    p.add_argument("--expect-signal", action="store_true", help="the process must die by a signal")
    p.add_argument("--make-file", action="append", default=[],
                   help="an empty file to create first, relative to the run's folder")
    p.add_argument("--stderr-contains", action="append", default=[])
    p.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                   help="an environment variable for the program")
    p.add_argument("--output-contains", action="append", default=[],
                   help="text the program must print on standard output")
    p.add_argument("--make-dir", action="append", default=[],
                   help="a folder to create first, relative to the run's folder")
    p.add_argument("--copy-program", metavar="DIR",
                   help="run a copy of the program placed in DIR, relative to the run's folder")
    p.add_argument("--expect-absent", action="append", default=[],
                   help="a path, relative to the run's folder, that must not exist afterwards")
    p.add_argument("--main-window", metavar="TITLE",
                   help="check the main window of that title while it runs, then close it")
    p.add_argument("--second-start", choices=["presenta", "bloqueo", "al-lado"],
                   help="with --main-window: start the program again beside it and check that start instead")
    p.add_argument("--session-bus", action="store_true", help="run on a session bus of its own (dbus-run-session)")
    p.add_argument("--compare-window", metavar="TITLE",
                   help="compare the window of that title with what the page measured of it, then close it")
    p.add_argument("--beside", nargs="+", metavar="SCRIPT",
                   help="a script of this folder (and one argument for it) run beside the program on its "
                        "display, under a window manager; it drives the window and closes it")
    p.add_argument("--then", metavar="SCENARIO",
                   help="afterwards run that scenario in the same folders, as a later start of the program")
    p.add_argument("--kill-web-process", action="append", default=[], metavar="FILE",
                   help="once FILE exists, kill the program's web process; in turn for each one given")
    p.add_argument("--close-window", metavar="TITLE",
                   help="after the last kill, close the window of that title (needs --window-manager)")
    p.add_argument("program_args", nargs="*")
    return p.parse_args()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def descendants(root):
    """(pid, name) of every process below `root`."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        ppid = int(stat[stat.rindex(")") + 2:].split()[1])
        children.setdefault(ppid, []).append((int(entry), name))
    found, todo = [], [root]
    while todo:
        for pid, name in children.get(todo.pop(), []):
            found.append((pid, name))
            todo.append(pid)
    return found


def kill_web_processes(child, files, close_title, env, log):
    """Kills the web process once each file appears, in turn; the page must come back."""
    import time
    for path in files:
        while not os.path.exists(path):
            if child.poll() is not None:
                return
            time.sleep(0.05)
        victims = [pid for pid, name in descendants(child.pid) if name.startswith("WebKitWebProces")]
        for pid in victims:
            os.kill(pid, signal.SIGKILL)
        log.append(f"killed web process {victims} after {os.path.basename(path)}")
    if close_title:
        time.sleep(2)
        # Asked of the window manager, as a user's click on the close button would.
        subprocess.run(["wmctrl", "-F", "-c", close_title], env=env)


def run(args, run_dir, scenario):
    env = isolated_env(run_dir)
    env["KELVARA_E2E_ESCENARIO"] = scenario
    for pair in args.env:
        name, _, value = pair.partition("=")
        env[name] = value
    server = None
    if args.remote:
        server = serve(args.remote)
        env["KELVARA_E2E_REMOTO"] = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    for path in args.make_dir:
        os.makedirs(os.path.join(run_dir, path), exist_ok=True)
    for path in args.make_file:
        open(os.path.join(run_dir, path), "w").close()
    if args.data_dir:
        env["KELVARA_E2E_DATOS"] = os.path.join(run_dir, args.data_dir)
    if args.fixed_folder:
        shutil.rmtree(FIXED_ROOT, ignore_errors=True)
        os.makedirs(FIXED_FOLDER)
        open(os.path.join(FIXED_FOLDER, scenario), "w").close()
        os.makedirs(os.path.join(WORK_FOLDER, "kelvara-sub", "dentro"))

    program_path = args.program
    if args.copy_program:
        # A copy, not a link: the program finds its own folder through the system.
        folder = os.path.join(run_dir, args.copy_program)
        os.makedirs(folder, exist_ok=True)
        program_path = shutil.copy2(args.program, folder)
    program = [program_path] + args.program_args
    if args.no_display:
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        command = program
    else:
        helper = None
        if args.main_window:
            helper = (SECOND_START if args.second_start else WINDOW_CHECK, args.main_window)
        elif args.compare_window:
            helper = (WINDOW_COMPARE, args.compare_window)
        elif args.beside:
            script, *rest = args.beside
            helper = (os.path.join(os.path.dirname(WINDOW_CHECK), script), rest[0] if rest else "")
        inner = 'openbox >/dev/null 2>&1 & sleep 0.3; ' if args.window_manager or helper else ''
        if helper:
            # The checks run beside the program on the same display; they close its window.
            # A second start is given the program's own command line.
            check = '"$PYTHON" "$CHECK" "$TITLE" "$SECOND" "$@"' if args.second_start else '"$PYTHON" "$CHECK" "$TITLE"'
            inner += ('"$@" & programa=$!; ' + check + '; '
                      'comprobado=$?; wait $programa; salida=$?; '
                      '[ $comprobado -eq 0 ] || exit 70; exit $salida')
            env.update(PYTHON=sys.executable, CHECK=helper[0], TITLE=helper[1], SECOND=args.second_start or "")
        else:
            inner += 'exec "$@"'
        command = ["sh", "-c", inner, "sh"] + program
        if args.session_bus:
            command = ["dbus-run-session", "--"] + command
    display = None if args.no_display else Xvfb()
    if display:
        env["DISPLAY"] = display.name
    # Its own process group, so a hung run takes the web processes down with it.
    child = subprocess.Popen(command, env=env, cwd=run_dir, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             text=True, errors="replace", start_new_session=True)
    kills = []
    if args.kill_web_process:
        display_env = dict(env)
        threading.Thread(target=kill_web_processes, daemon=True,
                         args=(child, args.kill_web_process, args.close_window, display_env, kills)).start()
    try:
        out, err = child.communicate(timeout=args.timeout)
        done = subprocess.CompletedProcess(command, child.returncode, out, err)
    except subprocess.TimeoutExpired:
        os.killpg(child.pid, signal.SIGKILL)
        out, err = child.communicate()
        raise subprocess.TimeoutExpired(command, args.timeout, out, err)
    finally:
        if display:
            display.stop()
        if server:
            server.shutdown()
    done.kills = kills
    return done


def check(args, done, run_dir):
    problems = []
    # WebKit writes console messages to standard error.
    lines = done.stdout.splitlines() + done.stderr.splitlines()
    report = [line[line.index(MARK) + len(MARK):] for line in lines if MARK in line]
    if args.no_display or args.expect_signal:
        # The shell reports a death by signal N as 128 + N.
        by_signal = done.returncode < 0 or (not args.no_display and done.returncode > 128)
        if not by_signal:
            problems.append(f"expected death by a signal, got exit code {done.returncode}")
    else:
        if done.returncode != 0:
            problems.append(f"exit code {done.returncode}")
        if not any(r.startswith("done ") for r in report):
            problems.append("the page never reported done")
        if not any(r.startswith("ok ") for r in report):
            problems.append("the page reported no passed check")
    problems += [r for r in report if r.startswith("fail ")]
    # GLib's criticals mark misuse of GTK or WebKit even when the page saw nothing wrong.
    problems += [line for line in done.stderr.splitlines() if "-CRITICAL **" in line]
    if len(getattr(done, "kills", [])) < len(args.kill_web_process):
        problems.append(f"killed the web process {len(done.kills)} times of {len(args.kill_web_process)}")
    for name in args.forbid_call:
        if f"PROBE-CALL {name}" in done.stdout:
            problems.append(f"{name} reached the handler")
    for text in args.output_contains:
        if text not in done.stdout:
            problems.append(f"standard output lacks {text!r}")
    for text in args.stderr_contains:
        if text not in done.stderr:
            problems.append(f"standard error lacks {text!r}")
    for path in args.expect_file:
        if not os.path.exists(os.path.join(run_dir, path)):
            problems.append(f"missing {path}")
    for path in args.expect_absent:
        if os.path.exists(os.path.join(run_dir, path)):
            problems.append(f"unexpected {path}")
    # "archivo <path> <sha256>": the page wrote those bytes there; the disk must agree.
    for r in report:
        if r.startswith("archivo "):
            path, digest = r[len("archivo "):].rsplit(" ", 1)
            try:
                with open(path, "rb") as f:
                    found = hashlib.sha256(f.read()).hexdigest()
            except OSError as e:
                found = str(e)
            if found != digest:
                problems.append(f"{path} does not hold what the page wrote ({found})")
    return problems, report


def main():
    args = parse_args()
    if args.fixed_folder:
        # The fixed folder is shared by every run on this machine, not only this ctest's.
        lock = open(FIXED_ROOT + ".lock", "w")
        fcntl.flock(lock, fcntl.LOCK_EX)
    run_dir = tempfile.mkdtemp(prefix=f"kelvara-e2e-{args.scenario}-")
    try:
        try:
            done = run(args, run_dir, args.scenario)
            if args.then and done.returncode == 0:
                later = run(args, run_dir, args.then)
                done = subprocess.CompletedProcess(later.args, later.returncode, done.stdout + later.stdout,
                                                   done.stderr + later.stderr)
        except subprocess.TimeoutExpired as e:
            print(f"--- stdout\n{e.stdout or ''}\n--- stderr\n{e.stderr or ''}", file=sys.stderr)
            print(f"PROBLEM: timed out after {args.timeout} s", file=sys.stderr)
            return 1
        problems, report = check(args, done, run_dir)
        for r in report:
            print(r)
        if problems:
            print("--- stdout\n" + done.stdout + "\n--- stderr\n" + done.stderr, file=sys.stderr)
            for p in problems:
                print("PROBLEM: " + p, file=sys.stderr)
            return 1
        passed = sum(1 for r in report if r.startswith("ok "))
        print(f"{passed} passed, 0 failed")
        return 0
    finally:
        shutil.rmtree(run_dir, ignore_errors=True)
        if args.fixed_folder:
            shutil.rmtree(FIXED_ROOT, ignore_errors=True)


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    sys.exit(main())
