"""vitallog's entry selection hands a complete entry to the real vor6ovl in a
terminal (a private tmux server, 80 x 25); vor6ovl shows the analysis of that
entry and prints it to a file. Usage: tmux_analysis_check.py BIN_DIR

Skips (status 77) until vitallog, vor6ovl and tmux are all there."""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_session import SKIP, TIMEOUT, Failure, Tmux, kov_db2_record  # noqa: E402


def entry(month, day, year, *signs):
    text = month + day + year + "".join(signs)
    assert len(text) == 29, text
    return text.encode("ascii")


def member_record():
    """Runner Anna Smith, a man of 5 ft 10, with two complete log entries."""
    # Entry 1 would score differently: only entry 2 may show up.
    first = entry("01", "02", "1988", " 30", "150", " 60", "120", " 80", "180", "150")
    # 18 points: Poor. Weight 175 over 162, systolic 181 with its second line.
    second = entry("03", "07", "1989", "45 ", "175", "6 7", "181", " 93", "265", "186")
    return kov_db2_record(b"Smith", b"Anna", b"m", (5, 10), first + second)


def wait_for_file(path, what, check):
    deadline = time.monotonic() + TIMEOUT
    while True:
        if os.path.exists(path):
            with open(path, "rb") as f:
                data = f.read()
            if check(data):
                return data
        if time.monotonic() > deadline:
            raise Failure(f"waited in vain for {what} in {path}")
        time.sleep(0.05)


def expect(condition, message):
    if not condition:
        raise Failure(message)


def row(text, number):
    rows = text.split("\n")
    return rows[number - 1] if number <= len(rows) else ""


def check(bin_dir, data):
    printout = os.path.join(data, "printout.txt")
    with open(os.path.join(data, "kov.db2"), "wb") as f:
        f.write(member_record())
    with open(os.path.join(data, "kov.ovl"), "wb") as f:
        f.write(b'"1","p","",1,"",0\r\n')  # any mode but "l": the entry selection
    with open(os.path.join(data, "kov.cnf"), "wb") as f:
        f.write(b'"1","2","3","1","0"\r\n')  # colour scheme A, sound off

    with Tmux("analysis") as tmux:
        env = f"env KOV_TIME_SCALE=0 KOV_PRINTER={printout} LANG=C.UTF-8 LC_ALL="
        tmux.start(f"cd {data} && exec {env} {os.path.join(bin_dir, 'vitallog')}")
        tmux.wait_text("Select the entry for use")
        # The pointer starts on the last filled entry, entry 2.
        tmux.send("Enter")
        screen = tmux.wait_text("Analysis is Complete")
        screen = tmux.wait_text("Redo Estimate")

        title = row(screen, 1)
        expect(title[13:33] == "Fitness Analysis  - " and title[34:53] == "Runner: Smith, Anna",
               "title line:\n" + screen)
        expect("F2-Print" in row(screen, 1), "no F2-Print:\n" + screen)
        expect("Your Rating" in row(screen, 6) and "Poor" in row(screen, 6), "rating not Poor:\n" + screen)
        signs = {
            13: ("175", "< 163", "13", "Diet, Exercise"),
            15: ("67", "< 69", "0", "Okay"),
            17: ("181", "< 140", "42", "Diet, Exercise"),
            19: ("93", "< 90", "4", "Okay"),
            21: ("265", "< 200", "66", "Proper foods, Exercise"),
            23: ("186", "< 161", "26", "Less sugars, Less fat"),
        }
        for number, cells in signs.items():
            line = row(screen, number)
            parts = [part.strip() for part in line.split("│")]
            expect(len(parts) == 5 and tuple(parts[1:4]) == cells[0:3] and parts[4].startswith(cells[3]),
                   f"row {number}: {line!r}")
        expect("Consider prescribed drugs" in row(screen, 18), "no second line under systolic:\n" + screen)

        tmux.send("F2")
        tmux.wait_text("TOP PAGE MARGIN")
        tmux.send("Enter")
        data_printed = wait_for_file(printout, "a page of 66 lines", lambda d: d.count(b"\r\n") >= 66)
        lines = data_printed.decode("utf-8").split("\r\n")
        expect(len(lines) == 67 and lines[66] == "", f"{len(lines) - 1} lines printed")
        expect(all(line == "" for line in lines[:6] + lines[45:66]), "margin or fill lines not empty")
        report = lines[6:45]
        expect(report[0].strip() == "F I T N E S S   A N A L Y S I S", f"line 1: {report[0]!r}")
        expect(report[2][28:59] == "Runner: Smith, Anna" + " " * 12, f"line 3: {report[2]!r}")
        expect(report[5][52:62] == "03-07-1989", f"line 6: {report[5]!r}")
        expect(report[17][3:19] == "Your Rating --->" and report[17][57] == "*", f"line 18: {report[17]!r}")
        weight = report[28]
        expect((weight[22:25], weight[32], weight[34:37], weight[43:45], weight[52:66]) ==
               ("175", "<", "163", "13", "Diet, Exercise"), f"line 29: {weight!r}")
        expect(report[33] == " " * 52 + "  Consider prescribed drugs", f"line 34: {report[33]!r}")

        # The dialog is gone and the signs are back.
        screen = tmux.wait_for("the repainted screen",
                               lambda text: "TOP PAGE MARGIN" not in text and "Redo Estimate" in text)
        expect("Diet, Exercise" in row(screen, 13) and "Proper foods" in row(screen, 21),
               "signs not repainted:\n" + screen)
        expect("Less sugars, Less fat" in row(screen, 23), "triglyceride row lost:\n" + screen)


def main():
    bin_dir = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
    missing = [name for name in ("vitallog", "vor6ovl")
               if not os.access(os.path.join(bin_dir, name), os.X_OK)]
    if missing or shutil.which("tmux") is None:
        print(f"skipped: needs tmux and {', '.join(missing) or 'nothing else'} in {bin_dir}")
        return SKIP
    data = tempfile.mkdtemp(prefix="kov-analysis-")
    try:
        check(bin_dir, data)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        shutil.rmtree(data, ignore_errors=True)
    print("ok: vitallog hands its entry to vor6ovl, which shows and prints the analysis")
    return 0


if __name__ == "__main__":
    sys.exit(main())
