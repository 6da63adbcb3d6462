"""The built estimate program in a real terminal (a private tmux server):
the worked example typed through the form, the sixteen questions and the
choice, the results screen, a printout to a file, and Esc starting the menu.
Usage: terminal_estimate_check.py ESTIMATE"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_session import SKIP, Failure, Tmux, kov_db2_record, program_beside_menu  # noqa: E402

ANSWERS = ["Moderate", "yes", "no", "yes", "no", "No", "yes", "no",
           "yes", "yes", "yes", "no", "yes", "no", "Light", "yes"]


def member_record():
    """One 774-byte record of kov.db2: a runner, Anna Smith."""
    return kov_db2_record(b"Smith", b"Anna", b"f", (5, 6))


def expect(what, got, wanted):
    if got != wanted:
        raise Failure(f"{what}:\n  got    {got!r}\n  wanted {wanted!r}")


def run(estimate, work):
    # The program and a stand-in menu beside it, so that Esc starts this one.
    programs, data = program_beside_menu(work, estimate, "estimate")

    with open(os.path.join(data, "kov.ovl"), "wb") as f:
        f.write(b'"1","e","",1,"Not Shown",0\r\n')
    with open(os.path.join(data, "kov.cnf"), "wb") as f:
        f.write(b'"1","2","3","1","0"\r\n')  # scheme A, sound off
    with open(os.path.join(data, "kov.db2"), "wb") as f:
        f.write(member_record())
    printout = os.path.join(work, "printout.txt")

    with Tmux("estimate") as term:
        term.start(f"cd {data} && exec env TERM=tmux-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off "
                   f"KOV_PRINTER={printout} {programs}/estimate")
        term.wait_text("Basic Information")
        term.wait_text("Runner: Smith, Anna")

        # Age, feet (full), inches (full), weight (full), Enter in the selector.
        term.type("35")
        term.send("Tab")
        term.type("510180")
        term.send("Enter")
        for number, answer in enumerate(ANSWERS, start=1):
            term.wait_text(f"Question {number} of 16" + (":" if number == 16 else ";"))
            term.type(answer)
            term.send("Enter")
        term.wait_text("Review Responses")
        term.send("Down")
        term.send("Enter")

        text = term.wait_text("Estimate is Complete")
        rows = text.split("\n")
        expect("rating row", rows[4][:34], "║ Your Rating ───►  Fair        1 ")
        expect("weight", rows[13], "║   Weight       │ 180   │   < 163   │  18    │ Exercise; Less sugar           ║")
        expect("pulse", rows[15], "║   Pulse        │ High  │   < 64    │    -   │ Aerobic exercise               ║")
        expect("cholesterol", rows[17],
               "║   Cholesterol  │ High  │   < 200   │    -   │ Proper foods; Exercise         ║")
        expect("triglyceride", rows[19],
               "║   Triglyceride │ High  │   < 161   │    -   │ Less sugar                     ║")
        expect("flexibility", rows[21],
               "║   Flexibility  │ Okay  │   Supple  │    -   │                                ║")
        # The key lines come after the signs: a slow machine may show the
        # signs first.
        text = term.wait_for("the results' key lines", lambda t: "F2-Print" in t and "Redo Estimate" in t)
        rows = text.split("\n")
        if "F2-Print" not in rows[0] or "Redo Estimate" not in rows[24]:
            raise Failure("no keys on the results screen:\n" + text)

        term.send("F2")
        term.wait_text("ENTER CURRENT DATE")
        term.type("03071989")
        term.send("Enter")
        printed = term.wait_file(printout, b"Flexibility")
        # Wait for the last line of the second page, then for the screen to
        # come back from the dialog.
        printed = term.wait_file(printout, b"\r\n" * 19)
        term.wait_for("the dialog to go", lambda text: "ENTER CURRENT DATE" not in text)
        text = term.wait_text("Redo Estimate")
        expect("signs after printing", text.split("\n")[13],
               "║   Weight       │ 180   │   < 163   │  18    │ Exercise; Less sugar           ║")

        lines = printed.decode("utf-8").split("\r\n")
        expect("line ends", lines[-1], "")
        lines = lines[:-1]
        expect("printed lines", len(lines), 132)
        expect("page 1 title", lines[6],
               "              E S T I M A T E D   F I T N E S S   A N A L Y S I S             ")
        expect("page 1 member", lines[8],
               "                            Runner: Smith, Anna                               ")
        expect("page 1 date", lines[11], "                       Dialogue Dated: 03-07-1989")
        expect("question 1", lines[19], "         light, moderate, or heavy?  Moderate")
        expect("page 2 date", lines[72 + 5],
               "                 Derived From Dialogue Dated: 03-07-1989                      ")
        expect("page 2 rating", lines[72 + 15],
               "   Your Rating ---> Fair        1 -------*-------------------------------- 100")
        expect("page 2 weight", lines[72 + 28],
               "       Weight         180       < 163      18       Exercise; Less sugar       ")
        expect("top margin", lines[:6], [""] * 6)

        term.send("Escape")
        term.wait_file(os.path.join(data, "vorn-started"), b"started")


def main():
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return SKIP
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    estimate = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="kov-estimate-")
    try:
        run(estimate, work)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
