"""What the terminal front end sends, side by side with dialog in one run:
bytes per digit typed into vitallog's log form against dialog --inputbox,
and the bytes of a paste against typing the same keys one by one (both
programs), with the screen and the saved log compared after each.
Installs dialog with apt-get when it is missing.
Usage: python3 bench/terminal_bytes.py [BUILD/bin] [KEYS]"""

import os
import shutil
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "terminal"))
from tmux_session import Tmux, kov_db2_record  # noqa: E402

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bin"))
PASTE_KEYS = int(sys.argv[2]) if len(sys.argv) > 2 else 600
TERM = "tmux-256color"


def need_dialog():
    if shutil.which("dialog") is None:
        subprocess.run(["apt-get", "install", "-y", "dialog"], check=True, capture_output=True)


def member_data(folder):
    """One member with an empty log, and vitallog in log mode for it."""
    record = kov_db2_record(b"Tester", b"Terry", b"m", (5, 10), middle=b"#")
    with open(os.path.join(folder, "kov.db2"), "wb") as f:
        f.write(record)
    with open(os.path.join(folder, "kov.cnf"), "wb") as f:
        f.write(b'"1","2","3","1","1"\r\n')
    with open(os.path.join(folder, "kov.ovl"), "wb") as f:
        f.write(b'"1","l","",1,"Terry Tester",0\r\n')


class Recorder:
    """Everything the program sends to the terminal, from a point on."""

    def __init__(self, tmux):
        self.tmux = tmux
        self.path = os.path.join(tmux.dir, "out")

    def start(self):
        open(self.path, "wb").close()
        self.tmux.run("pipe-pane", "-o", "-t", "t", f"cat >> {self.path}")

    def settled(self):
        """The byte count once nothing more has come for 0.3 s."""
        last, since = -1, time.monotonic()
        while True:
            size = os.path.getsize(self.path)
            if size != last:
                last, since = size, time.monotonic()
            elif time.monotonic() - since > 0.3:
                return size
            time.sleep(0.02)

    def stop(self):
        size = self.settled()
        self.tmux.run("pipe-pane", "-t", "t")
        return size


def typed(tmux, keys, pause=0.03):
    for key in keys:
        tmux.type(key)
        time.sleep(pause)


def vitallog_session(name, folder):
    tmux = Tmux(name)
    tmux.start(f"cd {folder} && exec env TERM={TERM} LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off "
               f"KOV_PRINTER=/dev/null {BIN}/vitallog")
    tmux.wait_text("(Ctrl+S = Save)")
    return tmux


def dialog_session(name):
    tmux = Tmux(name)
    tmux.start(f"exec env TERM={TERM} LANG=C.UTF-8 dialog --inputbox 'Type digits' 10 70")
    tmux.wait_text("Type digits")
    time.sleep(0.3)
    return tmux


def per_key(tmux, keys):
    rec = Recorder(tmux)
    typed(tmux, "0")  # the first key may redraw more than one field
    tmux.wait_for("first key", lambda t: True)
    rec.start()
    typed(tmux, keys)
    return rec.stop() / len(keys)


def paste_run(name, start, keys, finish):
    """(bytes typed one by one, bytes pasted, same screen and file)."""
    results = []
    for mode in ("typed", "pasted"):
        with start(f"{name}-{mode}") as tmux:
            rec = Recorder(tmux)
            rec.start()
            if mode == "typed":
                typed(tmux, keys, pause=0.01)
            else:
                tmux.type(keys)
            size = rec.stop()
            results.append((size, tmux.capture(), finish(tmux)))
    (typed_bytes, typed_screen, typed_file), (pasted_bytes, pasted_screen, pasted_file) = results
    return typed_bytes, pasted_bytes, typed_screen == pasted_screen and typed_file == pasted_file


def main():
    need_dialog()
    digits = "1234567890" * 3

    work = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"kov-bytes-{os.getpid()}")
    os.makedirs(work)
    try:
        def fresh_vitallog(name):
            folder = os.path.join(work, name)
            os.makedirs(folder)
            member_data(folder)
            tmux = vitallog_session(name, folder)
            tmux.folder = folder
            return tmux

        with fresh_vitallog("log-keys") as tmux:
            ours = per_key(tmux, digits[:20])
        with dialog_session("dialog-keys") as tmux:
            theirs = per_key(tmux, digits[:20])
        print(f"bytes per digit typed: vitallog {ours:.1f}, dialog --inputbox {theirs:.1f} "
              f"(ratio {ours / theirs:.2f})")

        keys = ("0115202004217072120802001509" * (PASTE_KEYS // 28 + 1))[:PASTE_KEYS]

        def saved_log(tmux):
            tmux.send("C-s")
            time.sleep(0.5)
            with open(os.path.join(tmux.folder, "kov.db2"), "rb") as f:
                return f.read()

        t, p, same = paste_run("log-paste", fresh_vitallog, keys, saved_log)
        print(f"{PASTE_KEYS}-digit paste into the log: typed {t} bytes, pasted {p} bytes "
              f"({100 * p / t:.1f} % of typing); same screen and file: {'yes' if same else 'NO'}")
        big = ("0115202004217072120802001509" * 400)[:10000]
        with fresh_vitallog("log-big-paste") as tmux:
            rec = Recorder(tmux)
            rec.start()
            tmux.type(big)
            print(f"10000-digit paste into the log: {rec.stop()} bytes sent")
        dkeys = keys[:200]
        t, p, same = paste_run("dialog-paste", dialog_session, dkeys, lambda tmux: b"")
        print(f"{len(dkeys)}-digit paste into dialog --inputbox: typed {t} bytes, pasted {p} bytes "
              f"({100 * p / t:.1f} % of typing); same screen: {'yes' if same else 'NO'}")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
