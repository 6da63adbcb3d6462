"""The log program's save in colour in a real terminal (tmux, 80 x 25): a
digit typed, Ctrl+S, and the screen afterwards is the one from before the
save, cell for cell and colour for colour, and stays so through the help
viewer and back. A write into the last column once left the cursor where
the painter did not expect it, and the whole screen scrolled up a line.
Usage: log_save_check.py VITALLOG"""

import os
import sys

from tmux_session import Failure, Tmux, kov_db2_record, program_beside_menu, require_tmux

EXE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""

# (TERM, colour scheme)
RUNS = [("xterm-256color", "A"), ("tmux-256color", "B")]
SCHEME_CHARACTER = {"A": "1", "B": "2"}


def prepare(folder, scheme):
    # The menu program it hands back to: a stand-in that stays.
    programs, data = program_beside_menu(folder, EXE, "vitallog", mark_start=False)
    with open(os.path.join(data, "kov.db2"), "wb") as f:
        f.write(kov_db2_record(b"Tester", b"Terry", b"m", (5, 10)))
    with open(os.path.join(data, "kov.cnf"), "wb") as f:
        f.write(f'"1","2","3","{SCHEME_CHARACTER[scheme]}","0"\r\n'.encode())
    with open(os.path.join(data, "kov.ovl"), "wb") as f:
        f.write(b'"1","l","",1,"Terry Tester",0\r\n')
    return programs, data


def differing_rows(before, after):
    rows = zip(before.split("\n"), after.split("\n"))
    return [f"row {n}:\n  was {a!r}\n  now {b!r}" for n, (a, b) in enumerate(rows, start=1) if a != b]


def wait_for_screen(term, what, wanted):
    """Waits until the screen, with its colours, is `wanted`."""
    try:
        term.wait_for(what, lambda _: term.capture(escapes=True) == wanted)
    except Failure:
        now = term.capture(escapes=True)
        raise Failure(f"{what}: the screen differs\n" + "\n".join(differing_rows(wanted, now)[:3])
                      + "\nit shows:\n" + term.capture()) from None


def check(term_type, scheme):
    with Tmux("log-save") as term:
        programs, data = prepare(term.dir, scheme)
        sent = os.path.join(term.dir, "sent")
        # The save's wait of 3 seconds runs out, as when the member waits:
        # the key-help line then comes back in a frame of its own.
        term.start(f"cd {data} && exec env TERM={term_type} LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0.1 "
                   f"KOV_AUDIO=off {programs}/vitallog")
        term.run("pipe-pane", "-o", "-t", "t", f"cat > {sent}")
        term.wait_text("(Ctrl+S = Save)")
        term.type("0")
        term.wait_for("the digit on the form", lambda t: t.split("\n")[6].startswith("   ║ 0 -"))
        before = term.capture(escapes=True)
        term.send("C-s")
        term.wait_file(os.path.join(data, "kov.db2"), kov_db2_record(b"Tester", b"Terry", b"m", (5, 10), log=b"0"))
        # Every byte sent is kept: once "Saving" went out, the screen from
        # before can only come back by the key-help line's frame.
        term.wait_file(sent, b"Saving")
        wait_for_screen(term, f"TERM {term_type}, scheme {scheme}: after the save", before)
        term.send("F2")
        term.wait_for("the options menu", lambda t: "(Ctrl+S = Save)" not in t)
        term.send("Escape")
        wait_for_screen(term, f"TERM {term_type}, scheme {scheme}: after the options menu", before)


def main():
    require_tmux()
    for term_type, scheme in RUNS:
        check(term_type, scheme)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
