"""Import from the History screen with the real vorn in a real terminal (a
private tmux server), as a new user does it: the demo folder, a Withings
bp.csv and an Apple Health export.xml put beside it, each imported with I,
then seen in the table, the trends, the CSV export and the PDF report. Then
a vorn alone in a folder, without the time zone module beside it, refuses
a file whose rows name zones with the whole advice in its notice row.
Usage: import_terminal_check.py BIN-DIR FIXTURES"""

import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_session import (  # noqa: E402
    Tmux, expect, exported_file, require_tmux, run_in_scratch)

ENV = "TERM=xterm-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off"



def import_file(term, downs, counts):
    """I, the file `downs` below the first one offered, its preview, Enter."""
    term.send("i")
    term.wait_text("Import readings")
    for _ in range(downs):
        term.send("Down")
    term.send("Enter")
    preview = term.wait_text("The first readings as they will be stored")
    term.send("Enter")
    return preview, term.wait_text(counts)



def run(bin_dir, fixtures, work):
    data = os.path.join(work, "data")
    subprocess.run([os.path.join(bin_dir, "kov-make-demo"), data], check=True, capture_output=True)
    shutil.copy(os.path.join(fixtures, "withings-bp.csv"), os.path.join(data, "bp.csv"))
    shutil.copy(os.path.join(fixtures, "apple-export.xml"), os.path.join(data, "export.xml"))

    with Tmux("import") as term:
        term.start_program(f"env {ENV} {os.path.join(bin_dir, 'vorn')} {data}")
        term.wait_text("M A I N   M E N U")
        term.send("h")
        term.wait_text("History of readings")

        preview, screen = import_file(term, 0, "3 readings imported, 0 already there, 0 rows rejected")
        expect("Withings Health Mate blood pressure" in preview and "3 new" in preview,
               "the bp.csv preview names no format or counts", preview)
        rows = screen.split("\n")
        expect("*2025-10-02 07:34" in rows[4] and "121/79" in rows[4],
               "the newest reading is not first with its time and mark", screen)
        expect("From bp.csv (withings-bp)   07:34:49   Note: after the walk" in rows[20],
               "the line under the table does not tell the note", screen)

        preview, screen = import_file(term, 1, "6 readings imported, 0 already there, 3 rows rejected")
        expect("Apple Health (export.xml)" in preview and "line 19: body mass in 'st'" in preview,
               "the export.xml preview names no format or rejected row", preview)
        term.send("End")
        screen = term.wait_text(" 13 of 13 ")
        expect("*2020-10-30 14:18" in screen.split("\n")[16], "the oldest Apple reading is not last", screen)
        expect("From export.xml (apple-health)   14:18:21 UTC+11:00" in screen,
               "the detail line has no offset", screen)

        term.send("t")
        screen = term.wait_text("Weight (lb)")
        expect("All 6 readings" in screen, "the trend does not count the imported weights", screen)
        term.send("Right")
        screen = term.wait_text("Pulse (beats a minute)")
        expect("All 8 readings" in screen and "2020-10-30" in screen,
               "the pulse trend misses the imported readings", screen)
        term.send("Escape")
        term.wait_text("History of readings")

        term.send("e")
        term.wait_text("Saved as history-1-")
        with open(exported_file(data, ".csv"), "rb") as f:
            lines = f.read().split(b"\r\n")
        expect(b"2020-11-06,,,,124,81,,,21:30:05," in lines and
               b"2025-10-02,,,64,121,79,,,07:34:49,after the walk" in lines,
               f"the CSV lacks the imported readings: {lines}", "")

        term.send("r")
        term.wait_text("Report saved as history-1-")
        text = subprocess.run(["pdftotext", "-layout", exported_file(data, ".pdf"), "-"], check=True,
                              capture_output=True, text=True).stdout
        expect("2025-10-02 07:34" in text and "after the walk" in text and "2020-11-06 21:30" in text,
               "the PDF table lacks the imported times or note", text[-2000:])

        term.leave_menu()

    lone = os.path.join(work, "lone")
    os.mkdir(lone)
    shutil.copy(os.path.join(bin_dir, "vorn"), lone)
    zoned = os.path.join(work, "zoned")
    subprocess.run([os.path.join(bin_dir, "kov-make-demo"), zoned], check=True, capture_output=True)
    shutil.copy(os.path.join(fixtures, "omron-connect.csv"), os.path.join(zoned, "omron.csv"))
    with Tmux("import-lone") as term:
        term.start_program(f"env {ENV} {os.path.join(lone, 'vorn')} {zoned}")
        term.wait_text("M A I N   M E N U")
        term.send("h")
        term.wait_text("History of readings")
        term.send("i")
        term.wait_text("Import readings")
        term.send("Enter")
        screen = term.wait_text("Not imported - the time zone reader kov-zones is missing - reinstall the suite")
        expect("Import readings" in screen, "the refusal left the import dialog", screen)
        term.send("Escape")
        term.wait_text("History of readings")
        term.leave_menu()


def main():
    require_tmux("pdftotext")
    bin_dir = os.path.abspath(sys.argv[1])
    return run_in_scratch("import-work", run, bin_dir, os.path.abspath(sys.argv[2]),
                          ok="a bp.csv and an export.xml imported from the History screen in a real terminal, "
                             "a file with zones refused without the zone module")


if __name__ == "__main__":
    sys.exit(main())
