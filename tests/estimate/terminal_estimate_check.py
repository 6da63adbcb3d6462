"""The built estimate program in a real terminal (a private tmux server):
the worked example typed through the form, the sixteen questions and the
choice, the results screen, a printout to a file, and Esc starting the menu.
Usage: terminal_estimate_check.py ESTIMATE"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE
TIMEOUT = 15.0

ANSWERS = ["Moderate", "yes", "no", "yes", "no", "No", "yes", "no",
           "yes", "yes", "yes", "no", "yes", "no", "Light", "yes"]


class Failure(Exception):
    pass


def member_record():
    """One 774-byte record of kov.db2: a runner, Anna Smith."""
    record = bytearray(b" " * 774)
    record[0:1] = b"r"
    record[2:22] = b"Smith".ljust(20)
    record[22:37] = b"Anna".ljust(15)
    record[37:38] = b"f"
    record[38:42] = (5).to_bytes(2, "little") + (6).to_bytes(2, "little")
    return bytes(record)


class Terminal:
    def __init__(self, folder):
        self.socket = f"kov-estimate-{os.getpid()}"
        self.folder = folder
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}
        self.env["LANG"] = "C.UTF-8"

    def tmux(self, *args):
        done = subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              env=self.env, capture_output=True, text=True)
        if done.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def start(self, command):
        self.tmux("new-session", "-d", "-x", "80", "-y", "25", "-s", "t", "-c", self.folder, command,
                  ";", "set", "-g", "status", "off", ";", "set", "-g", "remain-on-exit", "on")

    def stop(self):
        subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", "kill-server"],
                       env=self.env, capture_output=True)

    def send(self, *keys):
        self.tmux("send-keys", "-t", "t", *keys)

    def type(self, text):
        self.tmux("send-keys", "-t", "t", "-l", text)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "t")

    def rows(self):
        return self.screen().split("\n")

    def wait_for(self, needle):
        deadline = time.monotonic() + TIMEOUT
        while True:
            text = self.screen()
            if needle in text:
                return text
            if time.monotonic() > deadline:
                raise Failure(f"waited in vain for {needle!r}; the screen was:\n{text}")
            time.sleep(0.02)


def wait_for_file(path, needle):
    deadline = time.monotonic() + TIMEOUT
    while True:
        data = open(path, "rb").read() if os.path.exists(path) else b""
        if needle in data:
            return data
        if time.monotonic() > deadline:
            raise Failure(f"{path} never held {needle!r}: {data[-300:]!r}")
        time.sleep(0.02)


def expect(what, got, wanted):
    if got != wanted:
        raise Failure(f"{what}:\n  got    {got!r}\n  wanted {wanted!r}")


def run(estimate, work):
    # The program and a stand-in menu beside it, so that Esc starts this one.
    programs = os.path.join(work, "bin")
    data = os.path.join(work, "data")
    os.makedirs(programs)
    os.makedirs(data)
    shutil.copy(estimate, os.path.join(programs, "estimate"))
    menu = os.path.join(programs, "vorn")
    with open(menu, "w") as f:
        f.write("#!/bin/sh\necho started > vorn-started\nexec sleep 600\n")
    os.chmod(menu, 0o755)

    with open(os.path.join(data, "kov.ovl"), "wb") as f:
        f.write(b'"1","e","",1,"Not Shown",0\r\n')
    with open(os.path.join(data, "kov.cnf"), "wb") as f:
        f.write(b'"1","2","3","1","0"\r\n')  # scheme A, sound off
    with open(os.path.join(data, "kov.db2"), "wb") as f:
        f.write(member_record())
    printout = os.path.join(work, "printout.txt")

    term = Terminal(data)
    try:
        term.start(f"env TERM=tmux-256color LANG=C.UTF-8 LC_ALL= KOV_TIME_SCALE=0 KOV_AUDIO=off "
                   f"KOV_PRINTER={printout} {programs}/estimate")
        term.wait_for("Basic Information")
        term.wait_for("Runner: Smith, Anna")

        # Age, feet (full), inches (full), weight (full), Enter in the selector.
        term.type("35")
        term.send("Tab")
        term.type("510180")
        term.send("Enter")
        for number, answer in enumerate(ANSWERS, start=1):
            term.wait_for(f"Question {number} of 16" + (":" if number == 16 else ";"))
            term.type(answer)
            term.send("Enter")
        term.wait_for("Review Responses")
        term.send("Down")
        term.send("Enter")

        text = term.wait_for("Estimate is Complete")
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
        if "F2-Print" not in rows[0] or "Redo Estimate" not in rows[24]:
            raise Failure("no keys on the results screen:\n" + text)

        term.send("F2")
        term.wait_for("ENTER CURRENT DATE")
        term.type("03071989")
        term.send("Enter")
        printed = wait_for_file(printout, b"Flexibility")
        # Wait for the last line of the second page, then for the screen to
        # come back from the dialog.
        printed = wait_for_file(printout, b"\r\n" * 19)
        deadline = time.monotonic() + TIMEOUT
        while "ENTER CURRENT DATE" in term.screen():
            if time.monotonic() > deadline:
                raise Failure("the dialog stayed on the screen")
            time.sleep(0.02)
        text = term.wait_for("Redo Estimate")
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
        wait_for_file(os.path.join(data, "vorn-started"), b"started")
    finally:
        term.stop()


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
