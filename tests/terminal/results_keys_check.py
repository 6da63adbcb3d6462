"""The estimate program in a real terminal (tmux): Alt keys and the keypad
on its results screen, and a resize redrawn during the analysis' pause and
gauge. Usage: results_keys_check.py ESTIMATE"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "estimate"))
from terminal_estimate_check import ANSWERS, member_record  # noqa: E402
from tmux_session import Failure, Tmux, program_beside_menu, require_tmux  # noqa: E402

EXE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""


def prepare(folder):
    programs, data = program_beside_menu(folder, EXE, "estimate")
    with open(os.path.join(data, "kov.ovl"), "wb") as f:
        f.write(b'"1","e","",1,"Not Shown",0\r\n')
    with open(os.path.join(data, "kov.cnf"), "wb") as f:
        f.write(b'"1","2","3","1","0"\r\n')
    with open(os.path.join(data, "kov.db2"), "wb") as f:
        f.write(member_record())
    return programs, data


def to_the_choice(term):
    term.wait_text("Basic Information")
    term.type("35")
    term.send("Tab")
    term.type("510180")
    term.send("Enter")
    for number, answer in enumerate(ANSWERS, start=1):
        term.wait_text(f"Question {number} of 16")
        term.type(answer)
        term.send("Enter")
    term.wait_text("Review Responses")
    term.send("Down")


def main():
    require_tmux()
    with Tmux("results-keys") as term:
        programs, data = prepare(term.dir)
        # Waits at a fifth of their length: the pause and the gauge still
        # take long enough to resize in between.
        term.start(f"cd {data} && exec env TERM=tmux-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0.2 "
                   f"KOV_AUDIO=off {programs}/estimate")
        to_the_choice(term)
        term.send("Enter")
        # The Bad gauge has begun: its bar grows on row 7.
        term.wait_for("the gauge", lambda t: "▀" in t.split("\n")[6])
        term.run("resize-window", "-t", "t", "-x", "100", "-y", "31")
        # Redrawn centred while the gauge still runs, not at the next key read.
        term.wait_for("the gauge redrawn centred",
                      lambda t: "Estimate is Complete" not in t and t.split("\n")[3 + 8].find("Please Wait") == 38)
        term.run("resize-window", "-t", "t", "-x", "80", "-y", "25")
        text = term.wait_text("Estimate is Complete")

        # Alt keys are extended keys this screen ignores: Alt+X, Alt+= and
        # Alt+Enter once left it as Esc would.
        for key in ("M-x", "M-=", "M-Enter", "M-1"):
            term.send(key)
        # F2 behind them opens the print dialog only if the screen is still there.
        term.send("F2")
        term.wait_text("ENTER CURRENT DATE")
        if os.path.exists(os.path.join(data, "vorn-started")):
            raise Failure("an Alt key left the results screen")
        term.send("Escape")
        term.wait_for("the results again", lambda t: "ENTER CURRENT DATE" not in t and "Redo Estimate" in t)

        # The keypad's Enter, in the keypad mode the program sets, is Enter:
        # Redo Estimate.
        term.send("KPEnter")
        term.wait_text("To obtain your fitness analysis")
        # Keypad digits are digits: the age field takes them.
        term.send("KP4", "KP2")
        term.wait_for("the age typed on the keypad", lambda t: " 42" in t.split("\n")[11])
        term.send("Escape")
        term.wait_file(os.path.join(data, "vorn-started"), b"started")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAILED: {failure}")
        sys.exit(1)
