"""The History screen with the real vorn in a real terminal (a private tmux
server): a member whose log was taken in over two starts of the menu, the
table newest first, scrolling, a trend, a reading corrected, the CSV export,
and out again.
Usage: history_terminal_check.py VORN"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_session import SKIP, Failure, Tmux, kov_db2_record, require_tmux  # noqa: E402

ENV = "TERM=tmux-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off"


def entry(month, day, weight, systolic):
    """One 29-byte log entry of 2024."""
    return (f"{month:02}{day:02}2024" + f"{40:3}{weight:3}{70:3}{systolic:3}{78:3}{190:3}{120:3}").encode()


def member_with_log(entries):
    """One 774-byte record of kov.db2: a runner, Anna Smith, with this log."""
    return kov_db2_record(b"Smith", b"Anna", b"f", (5, 6), b"".join(entries))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def start_and_leave(vorn, data):
    """One start of the menu, which takes the log in, and out again."""
    with Tmux("history-first") as term:
        term.start_program(f"cd {data} && env {ENV} {vorn}")
        term.wait_text("M A I N   M E N U")
        term.leave_main_menu()


def run(vorn, work):
    data = os.path.join(work, "data")
    os.makedirs(data)
    write(os.path.join(data, "kov.cnf"), b'"1","2","3","1","0"\r\n')  # scheme A, sound off
    # January's log, taken in; then the log overtyped with February's.
    write(os.path.join(data, "kov.db2"), member_with_log([entry(1, d, 150 + d, 118) for d in range(1, 10)]))
    start_and_leave(vorn, data)
    write(os.path.join(data, "kov.db2"), member_with_log([entry(2, d, 160 + d, 128) for d in range(1, 10)]))

    with Tmux("history") as term:
        term.start_program(f"cd {data} && env {ENV} {vorn}")
        term.wait_text("M A I N   M E N U")
        term.send("m")
        term.wait_text("Members")
        term.send("Enter")
        term.wait_text("Smith, Anna is the chosen member")
        term.send("h")
        # The count stands below the lines: once it is there, so is the table.
        screen = term.wait_text(" 1 of 18 ")
        rows = screen.split("\n")
        if "2024-02-09" not in rows[4] or "Elevated" not in rows[4]:
            raise Failure("the newest reading is not on the first line:\n" + screen)

        term.send("End")
        screen = term.wait_text(" 18 of 18 ")
        if "2024-01-01" not in screen.split("\n")[18]:
            raise Failure("End does not show the oldest reading on the last line:\n" + screen)
        term.send("PageUp")
        term.wait_text(" 3 of 18 ")

        term.send("t")
        screen = term.wait_text("Weight (lb)")
        if "All 18 readings" not in screen or "█" not in screen:
            raise Failure("the trend has no chart:\n" + screen)
        if "Lowest 151  Highest 169" not in screen or "2024-01-01" not in screen:
            raise Failure("the trend's figures are not there:\n" + screen)
        term.send("Escape")
        term.wait_text("History of readings")

        # Enter corrects the pointed reading (3 of 18): a weight and a note
        # with an accent, typed as a person types them in a UTF-8 terminal.
        term.send("Enter")
        term.wait_text("Correct the reading of 2024-02-07")
        term.send("Tab", "Tab", "Tab")
        term.type("170")
        term.send("BTab", "BTab", "BTab", "BTab")
        term.type("nach dem Lauf, müde")
        term.send("Enter")
        screen = term.wait_text("Reading corrected")
        if "Note: nach dem Lauf, müde" not in screen or "Corrected here" not in screen:
            raise Failure("the line under the table does not show the correction:\n" + screen)
        if not any("2024-02-07" in row and " 170 " in row for row in screen.split("\n")):
            raise Failure("the corrected weight is not in the table:\n" + screen)

        term.send("e")
        screen = term.wait_text("Saved as history-1-Smith-")
        names = [n for n in os.listdir(data) if n.startswith("history-1-Smith-") and n.endswith(".csv")]
        if len(names) != 1 or names[0] not in screen:
            raise Failure(f"the export made {names}; the screen:\n{screen}")
        with open(os.path.join(data, names[0]), "rb") as f:
            lines = f.read().split(b"\r\n")
        if lines[0] != b"date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note" or len(lines) != 20:
            raise Failure(f"the CSV is not a header and 18 readings: {lines[:3]}... ({len(lines)} parts)")
        if not lines[1].startswith(b"2024-01-01,40,151,70,118,78,190,120"):
            raise Failure(f"the CSV does not start with the oldest reading: {lines[1]!r}")
        if lines[16] != "2024-02-07,40,170,70,128,78,190,120,,\"nach dem Lauf, müde\"".encode():
            raise Failure(f"the CSV does not hold the correction: {lines[16]!r}")

        term.leave_menu()


def main():
    require_tmux()
    vorn = os.path.abspath(sys.argv[1])
    with Tmux("history-work") as scratch:
        try:
            run(vorn, scratch.dir)
        except Failure as failure:
            print(f"FAILED: {failure}")
            return 1
    print("ok: the History screen in a real terminal")
    return 0


if __name__ == "__main__":
    sys.exit(main())
