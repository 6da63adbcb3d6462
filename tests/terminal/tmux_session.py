"""A private tmux server with one detached window, for driving the suite's
programs as a person at a terminal would."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests
TIMEOUT = 10.0


def kov_db2_record(last, first, sex, height, log=b"", middle=b" "):
    """One 774-byte record of kov.db2: a runner with these names, sex (b"m" or
    b"f") and height (feet, inches), the log area holding `log` from its
    start; `middle` fills the 471 bytes between the details and the log."""
    record = bytearray(b" " * 774)
    record[0:1] = b"r"
    record[2:22] = last.ljust(20)
    record[22:37] = first.ljust(15)
    record[37:38] = sex
    record[38:42] = height[0].to_bytes(2, "little") + height[1].to_bytes(2, "little")
    record[42:513] = middle * 471
    record[513:513 + len(log)] = log
    return bytes(record)


def program_beside_menu(folder, exe, name, mark_start=True):
    """The program `exe` copied as `name` into folder/bin beside a stand-in
    menu that stays (and, with `mark_start`, leaves vorn-started in its
    folder when the program hands over to it), and an empty folder/data.
    Returns (bin, data)."""
    programs = os.path.join(folder, "bin")
    data = os.path.join(folder, "data")
    os.makedirs(programs)
    os.makedirs(data)
    shutil.copy(exe, os.path.join(programs, name))
    menu = os.path.join(programs, "vorn")
    with open(menu, "w") as f:
        f.write("#!/bin/sh\n" + ("echo started > vorn-started\n" if mark_start else "") + "exec sleep 600\n")
    os.chmod(menu, 0o755)
    return programs, data


class Failure(Exception):
    pass


def expect(condition, what, screen=""):
    """A check of what the person sees: fails with the screen it was made on."""
    if not condition:
        raise Failure(f"{what}; the screen was:\n{screen}" if screen else what)


def exported_file(data, suffix):
    """The one file member 1's export or report made in the data folder."""
    names = [n for n in os.listdir(data) if n.startswith("history-1-") and n.endswith(suffix)]
    if len(names) != 1:
        raise Failure(f"wanted one {suffix} file, found {names}")
    return os.path.join(data, names[0])


def run_in_scratch(name, run, *args, ok):
    """run(*args, folder) in a scratch folder of its own; the exit status,
    with a line saying how it went."""
    with Tmux(name) as scratch:
        try:
            run(*args, scratch.dir)
        except Failure as failure:
            print(f"FAILED: {failure}")
            return 1
    print(f"ok: {ok}")
    return 0


def require_tmux(*tools):
    """Skips the check unless tmux, and each of `tools`, is installed."""
    for tool in ("tmux",) + tools:
        if shutil.which(tool) is None:
            print(f"{tool} is not installed: skipped")
            sys.exit(SKIP)


def sgr_parameters(text):
    """Every parameter of every SGR sequence in a capture-pane -e text."""
    found = set()
    for group in re.findall(r"\x1b\[([0-9;]*)m", text):
        for part in group.split(";"):
            if part:
                found.add(int(part))
    return found


class Tmux:
    def __init__(self, name, width=80, height=25):
        self.socket = f"kov-{name}-{os.getpid()}"
        self.width = width
        self.height = height
        self.dir = tempfile.mkdtemp(prefix="kov-tmux-")
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("TMUX")}

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        subprocess.run(self._tmux("kill-server"), env=self.env, capture_output=True)
        shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def _tmux(self, *args):
        return ["tmux", "-L", self.socket, "-f", "/dev/null", *args]

    def run(self, *args):
        done = subprocess.run(self._tmux(*args), env=self.env, capture_output=True, text=True)
        if done.returncode != 0:
            raise Failure(f"tmux {' '.join(args)}: {done.stderr.strip()}")
        return done.stdout

    def start(self, command):
        """Starts `command` (a shell command line) in the window."""
        self.run("new-session", "-d", "-x", str(self.width), "-y", str(self.height), "-s", "t",
                 command, ";", "set", "-g", "status", "off", ";",
                 "set", "-g", "remain-on-exit", "on")

    def send(self, *keys):
        self.run("send-keys", "-t", "t", *keys)

    def type(self, text):
        self.run("send-keys", "-t", "t", "-l", text)

    def send_bytes(self, data):
        self.run("send-keys", "-t", "t", "-H", *[f"{b:02x}" for b in data])

    def capture(self, escapes=False):
        args = ["capture-pane", "-p", "-t", "t"]
        if escapes:
            args.insert(2, "-e")
        return self.run(*args)

    def rows(self):
        return self.capture().split("\n")

    def wait_for(self, what, check):
        """Polls the screen until check(text) holds; fails after TIMEOUT."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            text = self.capture()
            if check(text):
                return text
            if time.monotonic() > deadline:
                raise Failure(f"waited in vain for {what}; the screen was:\n{text}")
            time.sleep(0.02)

    def wait_text(self, needle):
        return self.wait_for(repr(needle), lambda text: needle in text)

    def wait_file(self, path, needle):
        """The bytes of `path` once they hold `needle`; fails after TIMEOUT."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except FileNotFoundError:
                data = b""
            if needle in data:
                return data
            if time.monotonic() > deadline:
                raise Failure(f"{path} never held {needle!r}: {data[-300:]!r}")
            time.sleep(0.02)

    def pane(self, field):
        return self.run("display", "-p", "-t", "t", "#{" + field + "}").strip()

    def start_program(self, command):
        """Starts `command`, keeping its exit status for wait_exit. The pane
        stays open after it, since tmux may drop the last output of a pane
        whose process has ended."""
        status = os.path.join(self.dir, "status")
        self.start(f"{command}; echo $? > {status}.new; mv {status}.new {status}; exec sleep 600")

    def wait_exit(self):
        """The exit status of the program start_program started."""
        status = os.path.join(self.dir, "status")
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(status):
            if time.monotonic() > deadline:
                raise Failure("the program did not end; the screen was:\n" + self.capture())
            time.sleep(0.02)
        with open(status) as f:
            return int(f.read())

    def leave_menu(self):
        """From a screen one Esc below the main menu: out of vorn, which
        must end with status 0."""
        self.send("Escape")
        self.wait_text("M A I N   M E N U")
        self.leave_main_menu()

    def leave_main_menu(self):
        """From the main menu: out of vorn, which must end with status 0.
        The key waits for what the menu does once its screen is shown, so
        once vorn has ended its start's work is done."""
        self.send("Escape")
        self.wait_text("Leave the fitness suite?")
        self.send("Enter")
        status = self.wait_exit()
        if status != 0:
            raise Failure(f"vorn ended with {status}; the screen was:\n" + self.capture())


def children_of(pid):
    """Processes whose parent is `pid`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid:
            found.append(int(entry))
    return found


def run_cases(cases, names):
    """Runs the chosen test functions; prints a line for each."""
    failed = 0
    for name in names:
        try:
            cases[name]()
            print(f"ok: {name}")
        except Failure as failure:
            failed += 1
            print(f"FAILED: {name}: {failure}")
    return 1 if failed else 0
