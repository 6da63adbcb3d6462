"""The doctor's view with the real vorn in a real terminal (a private tmux
server), as a new user tries it: a year of morning and evening readings in
kg and mmol/L imported with I, the units chosen on the Settings screen, the
last 90 days' weekly averages on the History screen, and the same period
exported as CSV in metric units and as a PDF whose first page answers the
doctor's questions.
Usage: doctor_view_check.py BIN-DIR"""

import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))
from tmux_session import (  # noqa: E402
    Tmux, expect, exported_file, require_tmux, run_in_scratch)

ENV = "TERM=xterm-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off"



def year_of_readings(today):
    """A year ending today, invented: mornings 134-140/86-80 with the weight,
    evenings 122-128/78-72, each value going round a week, so that every
    whole week's averages are 131/79 (mornings 137/83, evenings 125/75),
    pulse 71 and weight 72.7 kg."""
    rows = ["Date,Time,Systolic,Diastolic,Pulse,Weight (kg),Cholesterol (mmol/L),Note"]
    for back in range(364, -1, -1):
        day = (today - datetime.timedelta(days=back)).isoformat()
        k = back % 7
        cholesterol = "5.2" if k == 0 else ""
        rows.append(f"{day},07:{10 + k:02d},{134 + k},{86 - k},{66 + k},{72.4 + k / 10:.1f},{cholesterol},")
        note = "after the walk" if k == 3 else ""
        rows.append(f"{day},20:{30 + k:02d},{122 + k},{78 - k},{70 + k},,,{note}")
    return "\r\n".join(rows) + "\r\n"



def choose_metric_units(term):
    term.send("s")
    screen = term.wait_text("S E T T I N G S")
    for row in ("Weight", "Cholesterol", "Triglyceride"):
        expect(row in screen, f"the Settings screen has no {row} row", screen)
    term.send("Down", "Down", "Right", "Down", "Right", "Down", "Right")
    screen = term.wait_text("mmol/L")
    with open(os.path.join(term.data, "kov-suite.cnf")) as f:
        kept = f.read()
    expect("weight=kg" in kept and "cholesterol=mmol/L" in kept and "triglyceride=mmol/L" in kept,
           f"kov-suite.cnf holds {kept!r}", screen)
    term.send("Escape")
    term.wait_text("M A I N   M E N U")


def run(bin_dir, work):
    today = datetime.date.today()
    data = os.path.join(work, "data")
    subprocess.run([os.path.join(bin_dir, "kov-make-demo"), data], check=True, capture_output=True)
    with open(os.path.join(data, "home-readings.csv"), "w", newline="") as f:
        f.write(year_of_readings(today))

    with Tmux("doctor") as term:
        term.data = data
        term.start_program(f"env {ENV} {os.path.join(bin_dir, 'vorn')} {data}")
        term.wait_text("M A I N   M E N U")
        choose_metric_units(term)

        term.send("h")
        term.wait_text("History of readings")
        term.send("i")
        term.wait_text("Import readings")
        term.send("Enter")
        preview = term.wait_text("The first readings as they will be stored")
        expect("730 new" in preview, "the preview does not count a year's readings", preview)
        term.send("Enter")
        screen = term.wait_text("730 readings imported")
        expect("72.4" in screen or "72.5" in screen, "the table does not show the weight in kg", screen)

        term.send("p", "p")
        first = (today - datetime.timedelta(days=89)).isoformat()
        screen = term.wait_text(f"Last 90 days: {first} to {today.isoformat()}")
        expect(" of 180 " in screen, "the 90 days do not hold 180 readings", screen)

        term.send("a")
        screen = term.wait_text("Morning")
        # A whole week of the period: Monday to Sunday, before this week.
        monday = today - datetime.timedelta(days=today.weekday() + 7)
        week = f"{monday.isocalendar()[0]}-W{monday.isocalendar()[1]:02d}"
        line = next((row for row in screen.split("\n") if week in row), "")
        for figure in ("14", "131.0/79.0", "71.0", "72.7", "137.0/83.0", "125.0/75.0"):
            expect(figure in line, f"week {week} lacks {figure}: {line!r}", screen)
        expect("Last 90 days" in screen, "the averages do not name the period", screen)
        # The newest week ends with the period: its days to come are in no average.
        expect(f"to {today.isoformat()}   mornings:" in screen, "the week's days run past the period", screen)
        term.send("Escape")
        term.wait_text("History: Last 90 days")

        term.send("e")
        term.wait_text("Saved as history-1-")
        with open(exported_file(data, ".csv"), "rb") as f:
            lines = f.read().split(b"\r\n")
        header = lines[0].decode()
        expect("weight_kg" in header and "cholesterol_mmol_l" in header, f"the CSV's header is {header}", "")
        dated = [line for line in lines[1:] if line]
        expect(len(dated) == 180 and dated[0].startswith(first.encode()),
               f"the CSV does not hold the 90 days: {len(dated)} rows from {dated[:1]}", "")

        term.send("r")
        term.wait_text("Report saved as history-1-")
        pages = subprocess.run(["pdftotext", "-layout", exported_file(data, ".pdf"), "-"], check=True,
                               capture_output=True, text=True).stdout.split("\f")
        page_one = pages[0]
        for words in ("Last 90 days", "131.0/79.0", "137.0/83.0 mmHg, Stage 1", "125.0/75.0 mmHg, Elevated", "Weight (kg)"):
            expect(words in page_one, f"the report's first page lacks {words!r}", page_one)
        for number, page in enumerate(p for p in pages if p.strip()):
            expect("Last 90 days" in page, f"page {number + 1} does not name the period", page)
        term.leave_menu()


def main():
    require_tmux("pdftotext")
    bin_dir = os.path.abspath(sys.argv[1])
    return run_in_scratch("doctor-work", run, bin_dir,
                          ok="a year of metric readings answers the doctor's questions on screen, CSV and PDF")


if __name__ == "__main__":
    sys.exit(main())
