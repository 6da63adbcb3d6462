"""The real vorn in a real terminal (a private tmux server), started again
with nothing changed since it took the logs in: it does not open the
history. Shown without a clock: the history's header is overwritten in
place and its mtime put back, so the file keeps its inode, size and mtime
but is no SQLite file any more. A start that passes it over leaves it as
it is; the start after kov.db2 changed opens it and sets it aside.
Usage: history_start_terminal_check.py VORN"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_session import Tmux, expect, kov_db2_record, require_tmux, run_in_scratch  # noqa: E402

ENV = "TERM=tmux-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off"
HISTORY = "kov-history.sqlite"


def member_with_log(days):
    """Anna Smith with a log of `days` dated entries of January 2024."""
    log = b"".join((f"01{d:02}2024" + f"{40:3}{150 + d:3}{70:3}{118:3}{78:3}{190:3}{120:3}").encode()
                   for d in range(1, days + 1))
    return kov_db2_record(b"Smith", b"Anna", b"f", (5, 6), log)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def start_and_leave(vorn, data, name):
    """One start of the menu and out again, its start's work done."""
    with Tmux(name) as term:
        term.start_program(f"cd {data} && env {ENV} {vorn}")
        term.wait_text("M A I N   M E N U")
        term.leave_main_menu()


def damage_keeping_its_looks(path):
    before = os.stat(path)
    with open(path, "r+b") as f:
        f.write(b"\x5a" * 16)
    os.utime(path, ns=(before.st_atime_ns, before.st_mtime_ns))
    after = os.stat(path)
    expect((after.st_ino, after.st_size, after.st_mtime_ns) == (before.st_ino, before.st_size, before.st_mtime_ns),
           "the damaged history did not keep its inode, size and mtime")


def set_aside(data):
    return [n for n in os.listdir(data) if n.startswith(HISTORY + ".damaged-")]


def run(vorn, work):
    data = os.path.join(work, "data")
    os.makedirs(data)
    write(os.path.join(data, "kov.cnf"), b'"1","2","3","1","0"\r\n')
    write(os.path.join(data, "kov.db2"), member_with_log(3))
    start_and_leave(vorn, data, "start-first")
    expect(os.path.exists(os.path.join(data, ".kov-history.taken-in")), "the first start left no mark")

    history = os.path.join(data, HISTORY)
    damage_keeping_its_looks(history)
    damaged = read(history)
    start_and_leave(vorn, data, "start-unchanged")
    expect(read(history) == damaged and not set_aside(data), "a start with nothing changed opened the history")

    write(os.path.join(data, "kov.db2"), member_with_log(4))
    start_and_leave(vorn, data, "start-changed")
    aside = set_aside(data)
    expect(len(aside) == 1 and read(os.path.join(data, aside[0])) == damaged,
           f"the start after kov.db2 changed did not set the damaged history aside: {aside}")


def main():
    require_tmux()
    vorn = os.path.abspath(sys.argv[1])
    return run_in_scratch("start-work", run, vorn, ok="a start with nothing changed leaves the history alone")


if __name__ == "__main__":
    sys.exit(main())
