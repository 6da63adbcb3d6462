"""Wake-ups while a program waits for a key: how often the kernel runs it
(its context switches) in 5 s at vitallog's log form and at the estimate's
first field, side by side with dialog --inputbox in the same terminal.
Installs dialog with apt-get when it is missing.
Usage: python3 bench/idle_wakeups.py [BUILD/bin] [SECONDS]"""

import os
import shutil
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "terminal"))
sys.path.insert(0, here)
from terminal_bytes import dialog_session, member_data, need_dialog, vitallog_session  # noqa: E402
from tmux_session import Tmux  # noqa: E402

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "bin"))
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 5.0


def switches(pid):
    counts = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name, _, value = line.partition(":")
            if name.endswith("ctxt_switches"):
                counts[name] = int(value)
    return sum(counts.values())


def program_pid(tmux):
    return int(tmux.pane("pane_pid"))


def idle(tmux):
    time.sleep(0.5)  # past start-up
    pid = program_pid(tmux)
    before = switches(pid)
    time.sleep(SECONDS)
    return switches(pid) - before


def estimate_session(folder):
    with open(os.path.join(folder, "kov.ovl"), "wb") as f:
        f.write(b'"1","e","",0,"Guest",0\r\n')
    tmux = Tmux("idle-estimate")
    tmux.start(f"cd {folder} && exec env TERM=tmux-256color LANG=C.UTF-8 LC_ALL= KOV_AUDIO=off {BIN}/estimate")
    tmux.wait_text("Basic Information")
    return tmux


def main():
    need_dialog()
    work = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"kov-idle-{os.getpid()}")
    os.makedirs(work)
    try:
        member_data(work)
        with vitallog_session("idle-log", work) as tmux:
            log = idle(tmux)
        with estimate_session(work) as tmux:
            estimate = idle(tmux)
        with dialog_session("idle-dialog") as tmux:
            peer = idle(tmux)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"wake-ups in {SECONDS:g} s waiting for a key: vitallog {log}, estimate {estimate}, "
          f"dialog --inputbox {peer}")


if __name__ == "__main__":
    main()
