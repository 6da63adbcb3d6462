"""What a start costs, side by side with dialog in the same run: each
program (and dialog) started on a terminal of its own (a pseudo-terminal of
80 x 25) until its first screen is drawn, which is when it falls quiet
waiting for a key. Printed for each: the time to the first screen's last
byte, the shared libraries it maps then (and whether any of the PDF ones),
its peak memory then, and the time of --version; each the median of a few
runs, with the ratio to dialog's.

  start   the four programs against dialog --inputbox (the default)
  menu    vorn with 32,767 members with full logs, nothing changed since
          the last start, against dialog --menu of 32,767 items
  where   where a start's memory and loading go, beside dialog's: the
          resident kB of each file mapped at the first screen, and the
          dynamic loader's relocations and cycles (LD_DEBUG=statistics)

Installs dialog with apt-get when it is missing.
Usage: python3 bench/lean_start.py [start|menu|where] [BUILD/bin]"""

import fcntl
import os
import pty
import random
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

here = os.path.dirname(os.path.abspath(__file__))
MODE = sys.argv[1] if len(sys.argv) > 1 else "start"
BIN = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "build", "bin"))
RUNS = 9
START_RUNS = 31  # the first screens take 3-6 ms: more starts for a steady median
QUIET = 0.4  # seconds without output that end the first screen
PDF_LIBRARIES = ("libcairo", "libpango", "libharfbuzz", "libfontconfig", "libfreetype")
# The real pace (scale 1), silent: each first screen is followed by a wait.
# At scale 0 vor6ovl's rating gauge, which waits a moment after its first
# screen, would run at once and be counted as part of that screen.
ENV = {"PATH": "/usr/bin:/bin", "HOME": "/nonexistent", "TERM": "xterm-256color", "LANG": "C.UTF-8",
       "KOV_TIME_SCALE": "1", "KOV_AUDIO": "off"}


def need_dialog():
    if shutil.which("dialog"):
        return
    subprocess.run([os.path.join(here, "..", "scripts", "ensure-packages"), "bench"], check=True)


def field(value, width):
    return str(value).rjust(width)[:width]


def entry(month, day, year, signs):
    return (field(month, 2) + field(day, 2) + field(year, 4) + "".join(field(v, 3) for v in signs)).encode()


def record(number, full_log):
    """One member of kov.db2: 774 bytes, the log area at 513 (nine entries
    of 29 bytes)."""
    head = b"r " + f"Member{number}".ljust(20).encode() + b"First".ljust(15) + b"mf"[number % 2:][:1]
    head += b"\005\000\012\000"
    head = head.ljust(513, b" ")
    log = b""
    for k in range(9 if full_log else 1):
        log += entry(k + 1, number % 28 + 1, 2026, [45, 150 + number % 60, 60 + k, 110 + k, 70 + k, 180, 140])
    return head + log.ljust(261, b" ")


def data_folder(members, full_logs):
    folder = tempfile.mkdtemp(prefix="kov-lean-")
    with open(os.path.join(folder, "kov.db2"), "wb") as f:
        f.write(b"".join(record(n, full_logs) for n in range(1, members + 1)))
    with open(os.path.join(folder, "kov.cnf"), "wb") as f:
        f.write(b'"1","2","3","1","0"\r\n')
    return folder


def resident_by_file(pid):
    """Resident kB of each mapped file (by name; [heap], [stack], [anon])."""
    resident = {}
    name = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            fields = line.split()
            if "-" in fields[0] and not fields[0].endswith(":"):
                name = os.path.basename(fields[5]) if len(fields) > 5 and fields[5].startswith("/") else (
                    fields[5] if len(fields) > 5 else "[anon]")
            elif fields[0] == "Rss:":
                resident[name] = resident.get(name, 0) + int(fields[1])
    return resident


def first_screen(argv, cwd, env, look=None):
    """(seconds to the last byte of the first screen, mapped libraries,
    peak kB) of one start; `look(pid)`, when given, runs at the first
    screen and its answer comes fourth."""
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.chdir(cwd)
        os.execve(argv[0], argv, env)
    last = None
    while True:
        ready, _, _ = select.select([fd], [], [], QUIET if last else 10)
        if not ready:
            break
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        last = time.monotonic()
    with open(f"/proc/{pid}/maps") as f:
        libraries = {line.split()[-1] for line in f if ".so" in line.split()[-1]}
    with open(f"/proc/{pid}/status") as f:
        peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
    looked = look(pid) if look else None
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    if look:
        return (last or time.monotonic()) - start, libraries, peak, looked
    return (last or time.monotonic()) - start, libraries, peak


def version_time(argv):
    times = []
    for _ in range(RUNS * 2):
        start = time.monotonic()
        subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV)
        times.append(time.monotonic() - start)
    return statistics.median(times)


def measure(argv, cwd, env=ENV, before=None):
    runs = []
    for _ in range(RUNS):
        if before:
            before()
        runs.append(first_screen(argv, cwd, env))
    seconds = statistics.median(r[0] for r in runs)
    libraries = runs[-1][1]
    peak = statistics.median(r[2] for r in runs)
    return seconds, libraries, peak


def pdf_ones(libraries):
    found = [name for name in PDF_LIBRARIES if any(os.path.basename(lib).startswith(name) for lib in libraries)]
    return ",".join(found) or "none"


def row(name, result, peer, version=None, peer_version=None):
    seconds, libraries, peak = result
    text = (f"{name:<22} {seconds * 1000:7.1f} ms {seconds / peer[0]:5.2f}x   {len(libraries):3d} libs"
            f" (PDF: {pdf_ones(libraries)})   {peak / 1024:5.1f} MB {peak / peer[2]:5.2f}x")
    if version is not None:
        text += f"   --version {version * 1000:5.1f} ms {version / peer_version:5.2f}x"
    print(text, flush=True)


def hand_off(folder, program):
    letters = {"estimate": b'"1","e","",1,"First Member1",0\r\n', "vitallog": b'"1","l","",1,"First Member1",0\r\n',
               "vor6ovl": b'"1","p","",1,"",1\r\n'}
    path = os.path.join(folder, "kov.ovl")
    if program in letters:
        with open(path, "wb") as f:
            f.write(letters[program])
    elif os.path.exists(path):
        os.remove(path)


def start_mode():
    folder = data_folder(1, True)
    dialog = shutil.which("dialog")
    env = dict(ENV, KOV_PRINTER="pdf:" + folder)
    starts = [("dialog --inputbox", [dialog, "--inputbox", "Weight", "8", "40"], ENV, None)]
    starts += [(p, [os.path.join(BIN, p)], env, p) for p in ("vorn", "vitallog", "estimate", "vor6ovl")]
    for _, argv, start_env, program in starts:  # the history made, the files cached
        hand_off(folder, program)
        first_screen(argv, folder, start_env)
    # Round by round, each program once in every round and in a new order:
    # whatever else the machine does meanwhile, and whatever a start leaves
    # behind for the next, falls on all of them alike.
    runs = {name: [] for name, _, _, _ in starts}
    order = random.Random(1)
    for _ in range(START_RUNS):
        for name, argv, start_env, program in order.sample(starts, len(starts)):
            hand_off(folder, program)
            runs[name].append(first_screen(argv, folder, start_env))
    results = {name: (statistics.median(r[0] for r in got), got[-1][1], statistics.median(r[2] for r in got))
               for name, got in runs.items()}
    versions = {name: version_time([argv[0], "--version"]) for name, argv, _, _ in starts}
    peer_name = starts[0][0]
    print("first screen on an 80 x 25 terminal, median of %d starts in turn on one processor;"
          " ratios to dialog's" % START_RUNS)
    for name, _, _, _ in starts:
        row(name, results[name], results[peer_name], versions[name], versions[peer_name])
    print("goals: time 1.0x or less, no PDF library, memory 1.6x or less, --version 2x or less")
    shutil.rmtree(folder)


def menu_mode():
    members = 32767
    folder = data_folder(members, True)
    # A first use takes in every log; the starts measured find nothing new.
    subprocess.run([os.path.join(BIN, "vorn"), "--export-csv", "1"], cwd=folder, env=ENV,
                   stdout=subprocess.DEVNULL, check=True)
    dialog = shutil.which("dialog")
    items = []
    for n in range(1, members + 1):
        items += [str(n), f"Member{n}, First"]
    peer = measure([dialog, "--menu", "Members", "22", "76", "15"] + items, folder)
    print("%d members with full logs, median of %d starts; ratios to dialog's" % (members, RUNS))
    row("dialog --menu", peer, peer)
    row("vorn, nothing changed", measure([os.path.join(BIN, "vorn")], folder), peer)
    print("goals: time 60 ms or less, memory 1.0x or less")
    shutil.rmtree(folder)


def loader_statistics(argv, cwd, env):
    """The dynamic loader's own account of one start: relocations, those
    found in its cache, relative ones, and its cycles."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "ld")
        first_screen(argv, cwd, dict(env, LD_DEBUG="statistics", LD_DEBUG_OUTPUT=out))
        text = "".join(open(os.path.join(scratch, n)).read() for n in os.listdir(scratch))

    def number(label):
        found = [line.split(":", 2)[2] for line in text.splitlines() if label in line]
        return int(found[-1].split()[0].replace(",", "")) if found else 0

    return (number("number of relocations:"), number("relocations from cache:"),
            number("number of relative relocations:"), number("total startup time in dynamic loader:"))


def where_mode():
    folder = data_folder(1, True)
    env = dict(ENV, KOV_PRINTER="pdf:" + folder)
    starts = [("dialog --inputbox", [shutil.which("dialog"), "--inputbox", "Weight", "8", "40"], None)]
    starts += [(p, [os.path.join(BIN, p)], p) for p in ("vorn", "vitallog", "estimate", "vor6ovl")]
    print("resident kB at the first screen, by mapped file (the largest; the rest summed), after a first start;")
    print("the loader's relocations (symbol lookups, from its cache, relative) and cycles")
    for name, argv, program in starts:
        hand_off(folder, program)
        first_screen(argv, folder, env)  # the history made, the files cached
        hand_off(folder, program)
        _, _, peak, resident = first_screen(argv, folder, env, resident_by_file)
        hand_off(folder, program)
        lookups, cached, relative, cycles = loader_statistics(argv, folder, env)
        largest = sorted(resident.items(), key=lambda kv: -kv[1])
        shown = [f"{n} {kb}" for n, kb in largest[:8]]
        shown.append(f"rest {sum(kb for _, kb in largest[8:])}")
        print(f"{name}: peak {peak} kB, resident {sum(resident.values())} kB; loader {lookups} lookups"
              f" ({cached} cached), {relative} relative, {cycles} cycles")
        print("    " + ", ".join(shown), flush=True)
    shutil.rmtree(folder)


if __name__ == "__main__":
    need_dialog()
    # On one processor, the bench and every program it starts: a start of
    # 3-4 ms moved by a tenth of a millisecond with where the scheduler put
    # it, on the programs and on dialog alike.
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})
    {"start": start_mode, "menu": menu_mode, "where": where_mode}[MODE]()
