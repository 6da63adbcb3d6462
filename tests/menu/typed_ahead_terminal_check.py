"""Keys typed before the menu has started, in a real terminal (tmux): they
wait in the terminal until the menu reads them, and a key whose sequence
the menu teaches ncurses itself (End as tmux sends it, which xterm's
terminfo does not name) is still that key.
The menu is started only once the key has reached the terminal, so the
test does not depend on how quickly anything starts.
Usage: typed_ahead_terminal_check.py VORN"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_session import Tmux, kov_db2_record, require_tmux, run_in_scratch  # noqa: E402

ENV = "TERM=xterm-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off"
# Raw, so that the key is there byte by byte; then wait, without reading,
# until the terminal holds input, and become the menu.
WAIT_FOR_A_KEY = "import os, select, sys; select.select([0], [], []); os.execv(sys.argv[1], sys.argv[1:])"


def pointed_item(screen):
    """The main menu's item drawn in the pointer's colours (black on white
    within the menu's frame; the title bar has them too)."""
    for row in screen.split("\n"):
        if "║" in row and "\x1b[30m\x1b[47m" in row:
            return row.split("\x1b[30m\x1b[47m", 1)[1].split("\x1b[", 1)[0].strip()
    return None


def run(vorn, work):
    data = os.path.join(work, "data")
    os.makedirs(data)
    with open(os.path.join(data, "kov.cnf"), "wb") as f:
        f.write(b'"1","2","3","1","0"\r\n')
    with open(os.path.join(data, "kov.db2"), "wb") as f:
        f.write(kov_db2_record(b"Smith", b"Anna", b"f", (5, 6)))
    with Tmux("typed-ahead") as term:
        term.start_program(f"cd {data} && stty raw -echo && echo waiting for a key && "
                           f"env {ENV} python3 -c '{WAIT_FOR_A_KEY}' {vorn}")
        term.wait_text("waiting for a key")  # the terminal is raw: the key is not held back
        term.send("End")
        term.wait_text("M A I N   M E N U")
        term.wait_for("the pointer on Settings (End typed ahead)", lambda _: pointed_item(term.capture(True)) == "Settings")
        term.leave_main_menu()


def main():
    require_tmux()
    vorn = os.path.abspath(sys.argv[1])
    return run_in_scratch("typed-ahead", run, vorn, ok="a key typed before the start reaches the menu")


if __name__ == "__main__":
    sys.exit(main())
