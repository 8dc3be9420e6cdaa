"""What the scripts that run the program on an X display share: their report lines, waiting,
reading windows through xdotool, xwininfo and xprop, an Xvfb of their own and fresh profile folders.

The scripts of this folder import it as a neighbour; the bench scripts add this folder to their path.
"""
import os
import re
import subprocess
import time

MARK = "KELVARA-E2E "


def report(ok, text):
    print(MARK + ("ok " if ok else "fail ") + text, flush=True)
    return ok


def output(*command):
    # Titles are UTF-8 whatever the locale; a stray byte must not end a check.
    return subprocess.run(command, capture_output=True, text=True, encoding="utf-8", errors="replace").stdout


def wait_for(condition, seconds=20.0):
    """The condition's first true value, or its last one once the time is up."""
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def windows_titled(title):
    """The visible windows whose whole title is `title`."""
    return output("xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(title) + "$").split()


def window_property(window, name):
    return output("xprop", "-id", window, name)


def wm_state(window):
    return window_property(window, "_NET_WM_STATE")


def geometry(window):
    """(x, y, width, height) of the window's inner area on the screen."""
    info = output("xwininfo", "-id", window)
    number = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
    return (number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"))


class Xvfb:
    """An X server of one's own, 1920 × 1080. It picks a free display number itself (-displayfd),
    so runs in parallel never race for one, as xvfb-run -a does."""

    def __init__(self):
        reader, writer = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(writer), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
            pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(writer)
        number = b""
        with os.fdopen(reader, "rb") as answer:
            while not number.endswith(b"\n"):
                got = answer.read(1)
                if not got:
                    break
                number += got
        if not number.strip().isdigit():
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.strip().decode()

    def stop(self):
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()


def isolated_env(folder, display=None):
    """This environment with HOME and the XDG folders of its own below `folder`, no session bus,
    and the web view's console copied to standard output; with `display`, on that X display."""
    env = dict(os.environ)
    for name in ("HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"):
        path = os.path.join(folder, name.lower())
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[name] = path
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    env["KELVARA_CONSOLE_STDOUT"] = "1"
    if display:
        env.pop("WAYLAND_DISPLAY", None)
        env.update(DISPLAY=display, GDK_BACKEND="x11")
    return env
