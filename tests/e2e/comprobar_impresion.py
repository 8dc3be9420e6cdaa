#!/usr/bin/env python3
"""Checks a running program's print windows on the current display, as a person would see them.

Run beside the program under a window manager, with the page's scenario of the same name.
The page tells its progress through its windows' titles; this script answers by creating
files in the work folder ($KELVARA_E2E_TRABAJO), which the page looks for with its folder
command. Reports "KELVARA-E2E ok|fail <text>" lines.
Usage: comprobar_impresion.py ventanas|fallo|imprimir|imprimir_pdf|imprimir_marco
"""
import os
import re
import subprocess
import sys
import time

from ayudas_x11 import geometry, output, report, wait_for, window_property, wm_state

SCREEN = (1920, 1080)
INNER = (1000, 800)
TITLE = "Kelvara — Impresión"
WORK = os.environ.get("KELVARA_E2E_TRABAJO", "/tmp/kelvara-e2e/trabajo")


def signal(name):
    """Lets the page go on past the step of that name."""
    open(os.path.join(WORK, name), "w").close()


def managed_windows():
    return [line.split()[0] for line in output("wmctrl", "-l").splitlines() if line.strip()]


def windows_with_role(pattern):
    # This xdotool has no --role.
    return [w for w in managed_windows() if re.search(pattern, role(w) or "")]


def window_titled(name):
    found = [w for w in managed_windows() if title(w) == name]
    return found[0] if found else None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "100", *keys])
    time.sleep(0.3)


def role(window):
    match = re.search(r'= "(.*)"', window_property(window, "WM_WINDOW_ROLE"))
    return match.group(1) if match else None


def print_windows():
    """Role → window id of every visible print window."""
    return {role(w): w for w in windows_with_role("^impresion-")}


def title(window):
    return output("xdotool", "getwindowname", window).rstrip("\n")


def check_placed(label, window):
    x, y, w, h = geometry(window)
    report((w, h) == INNER, f"{label}: the inner area is {INNER[0]} × {INNER[1]} (got {w} × {h})")
    centre = (x + w / 2, y + h / 2)
    # The frame the window manager adds shifts the inner area by a few pixels.
    report(abs(centre[0] - SCREEN[0] / 2) <= 12 and abs(centre[1] - SCREEN[1] / 2) <= 30,
           f"{label}: centred on the display (inner area at {x}, {y})")


def wait_title(window, wanted, label):
    got = wait_for(lambda: title(window) == wanted, 10)
    return report(bool(got), f"{label}: the title reads {wanted!r} (got {title(window)!r})")


def main_window():
    return windows_with_role("^main$")


def ventanas():
    found = wait_for(lambda: (lambda p: p if {"impresion-0", "impresion-1"} <= p.keys() else None)(print_windows()))
    if not report(bool(found), "two print windows at once, labelled impresion-0 and impresion-1"):
        return 1
    time.sleep(0.5)
    for label in ("impresion-0", "impresion-1"):
        check_placed(label, found[label])
    wait_title(found["impresion-0"], TITLE, "impresion-0, its document untitled")
    wait_title(found["impresion-1"], "Receta 1", "impresion-1, its document titled")
    signal("paso-1")

    wait_title(found["impresion-0"], "Informe mensual", "impresion-0 follows its document's new title")
    wait_title(found["impresion-1"], "Receta 2", "impresion-1 follows its document's new title")
    report(sorted(print_windows()) == ["impresion-0", "impresion-1"],
           f"no other print window was made ({sorted(print_windows())})")
    signal("paso-2")

    gone = wait_for(lambda: "impresion-0" not in print_windows(), 10)
    report(bool(gone), "window.close() closes its print window")
    report("impresion-1" in print_windows() and bool(main_window()),
           "the other print window and the main window stay")
    signal("paso-3")

    closed = wait_for(lambda: not main_window(), 20)
    report(bool(closed), "the main window closes first")
    time.sleep(1)
    report("impresion-1" in print_windows(), "the process goes on while a print window is open")
    subprocess.run(["wmctrl", "-ic", found["impresion-1"]])
    return 0


def fallo():
    found = wait_for(lambda: (lambda p: p if "impresion-2" in p else None)(print_windows()))
    if not report(bool(found), "after the failed creation the next print window is impresion-2"):
        return 1
    report(sorted(found) == ["impresion-0", "impresion-1", "impresion-2"],
           f"the failed creation made no window ({sorted(found)}; impresion-1 is the test's own)")
    for label in ("impresion-0", "impresion-2"):
        report(title(found[label]) == TITLE, f"{label} is a print window ({title(found[label])!r})")
    signal("paso-1")
    wait_for(lambda: not main_window(), 20)
    for window in print_windows().values():
        subprocess.run(["wmctrl", "-ic", window])
    return 0


SENTENCE = "La receta de prueba 4711 salió de la impresora."


def pdf_text(path):
    if not os.path.exists(path):
        return ""
    return subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True, errors="replace").stdout


def page_images(path):
    """(width, height) of each image in a printed file."""
    if not os.path.exists(path):
        return []
    listing = output("pdfimages", "-list", path).splitlines()[2:]
    return [(int(f[3]), int(f[4])) for f in (line.split() for line in listing) if len(f) > 4]


def print_to_file(dialog, target):
    """Drives the print dialog as a person would: the file printer, a file name, Print."""
    subprocess.run(["xdotool", "windowactivate", "--sync", dialog])
    key("Down", "Tab", "space")
    chooser = wait_for(lambda: window_titled("Select a filename"), 10)
    if not report(bool(chooser), "the file button asks for a file name"):
        return False
    key("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "20", target])
    key("Return")
    wait_for(lambda: not window_titled("Select a filename"), 10)
    key("alt+p")
    return True


def dialog_of(owner_label):
    dialog = wait_for(lambda: window_titled("Print"))
    if not report(bool(dialog), "the print dialog opens"):
        return None
    owners = windows_with_role("^" + owner_label + "$")
    owner = owners[0] if owners else None
    transient = window_property(dialog, "WM_TRANSIENT_FOR")
    report(owner is not None and int(transient.split("#")[-1], 16) == int(owner, 16),
           f"the dialog belongs to its print window ({transient.strip()})")
    report("_NET_WM_STATE_MODAL" in wm_state(dialog), "the dialog is modal")
    return dialog


def print_answered(owner_label, sentence, answering=True):
    """The dialog of `owner_label`'s window, the page's answer meanwhile, and the printed text."""
    dialog = dialog_of(owner_label)
    if not dialog:
        return None
    if answering:
        signal("dialogo-abierto")
        answered = wait_for(lambda: os.path.exists(os.path.join(WORK, "respondida")), 20)
        report(answered and window_titled("Print") == dialog, "the main page is answered while the dialog is open")
    target = os.path.join(WORK, "impreso.pdf")
    if not print_to_file(dialog, target):
        return None
    printed = wait_for(lambda: sentence in pdf_text(target), 30)
    report(bool(printed), f"the printed file holds the document's sentence ({pdf_text(target).strip()[:80]!r})")
    report(not window_titled("Print"), "the dialog closes once it printed")
    return pdf_text(target)


def imprimir():
    if print_answered("impresion-0", SENTENCE) is None:
        return 1
    report(bool(wait_for(lambda: not print_windows(), 10)),
           "the print window, closed by its page during the dialog, goes once the job is done")
    signal("impreso")
    return 0


def imprimir_marco():
    # WebKit prints a frame alone only from its own dialog, which holds the page meanwhile.
    text = print_answered("main", "El marco oculto imprime la hoja 2718.", answering=False)
    if text is None:
        return 1
    report("no se imprime" not in text, "only the frame is printed, not the page around it")
    signal("impreso")
    return 0


def imprimir_pdf():
    window = wait_for(lambda: print_windows().get("impresion-0"))
    if not report(bool(window), "the PDF's print window appears"):
        return 1
    time.sleep(1.5)
    report(title(window) == TITLE, f"an untitled PDF keeps the print window's title ({title(window)!r})")
    x, y, w, h = geometry(window)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"])
    key("ctrl+p")
    dialog = dialog_of("impresion-0")
    if not dialog:
        return 1
    target = os.path.join(WORK, "formulario-impreso.pdf")
    if not print_to_file(dialog, target):
        return 1
    # The viewer prints each page as an image: one, shaped as the 300 × 200 page.
    images = wait_for(lambda: page_images(target), 30)
    report(len(images) == 1 and abs(images[0][0] / images[0][1] - 1.5) < 0.02,
           f"the printed file holds the PDF's page ({images})")
    report("Page Width" not in pdf_text(target), "not the viewer's toolbar")
    signal("impreso")
    return 0


def close_all():
    """Lets a failed run end instead of hanging until the driver's time-out."""
    for name in ("Select a filename", "Print"):
        if window_titled(name):
            subprocess.run(["wmctrl", "-ic", window_titled(name)])
    for window in windows_with_role("^(main|impresion-.*)$"):
        subprocess.run(["wmctrl", "-ic", window])


if __name__ == "__main__":
    modes = {"ventanas": ventanas, "fallo": fallo, "imprimir": imprimir, "imprimir_pdf": imprimir_pdf,
             "imprimir_marco": imprimir_marco}
    code = modes[sys.argv[1]]()
    if code:
        close_all()
    sys.exit(code)
