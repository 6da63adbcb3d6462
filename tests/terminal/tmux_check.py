"""kov-keyecho in a real terminal (tmux): keys arrive as PC codes, the screen
is drawn in colour and in plain, the terminal is put back however the
program ends. Usage: tmux_check.py KOV_KEYECHO CASE"""

import os
import re
import shutil
import signal
import sys

from tmux_session import Failure, Tmux, children_of, require_tmux, run_cases, sgr_parameters

EXE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""

# tmux key name -> the bytes the suite must receive.
KEYS = [
    ("Enter", "13"), ("Tab", "9"), ("BSpace", "8"), ("Escape", "27"),
    ("C-s", "19"),  # must not freeze the terminal: the next key still arrives
    ("BTab", "0 15"), ("F1", "0 59"), ("F2", "0 60"), ("F3", "0 61"),
    ("Home", "0 71"), ("End", "0 79"), ("Up", "0 72"), ("Down", "0 80"),
    ("Left", "0 75"), ("Right", "0 77"), ("DC", "0 83"),
    ("C-End", "0 117"), ("C-Home", "0 119"),
    ("C-c", "3"), ("C-z", "26"),  # neither may stop or kill the program
    ("C-q", "17"), ("x", "120"),
]


def keyecho(term="tmux-256color", lang="C.UTF-8"):
    return f"env TERM={term} LANG={lang} LC_ALL= {EXE}"


def drawn(tmux):
    """Waits for kov-keyecho's first screen to be complete: its last line is
    drawn last."""
    return tmux.wait_for("the whole first screen",
                         lambda t: "keys read: 0" in t and "(hand-over check)" in t)


def state(text):
    """(keys read, last key) as kov-keyecho shows them, or None."""
    count = re.search(r"keys read: (\d+)", text)
    key = re.search(r"key: ([0-9 ]*?) *[║|]", text)
    if not count or not key:
        return None
    return int(count.group(1)), key.group(1)


def press(tmux, key, expected, count, send=None):
    (send or tmux.send)(key)
    tmux.wait_for(f"{key} as '{expected}' (key number {count})",
                  lambda text: state(text) == (count, expected))


def check_keys(term):
    with Tmux("keys") as tmux:
        tmux.start_program(keyecho(term=term))
        tmux.wait_text("keys read: 0")
        count = 0
        for key, expected in KEYS:
            count += 1
            press(tmux, key, expected, count)
        # A sequence no terminfo knows is dropped whole, not read as Esc [ 9 9 ~.
        tmux.send_bytes(b"\x1b[99~")
        count += 1
        press(tmux, "y", "121", count)
        # Non-ASCII text arrives as the code page's byte: é is 130.
        count += 1
        press(tmux, "é", "130", count, send=tmux.type)
        tmux.send("q")
        status = tmux.wait_exit()
        if status != 0:
            raise Failure(f"kov-keyecho ended with {status}")


# Alt and a key as terminals send it (Esc first), and the keypad in the
# application mode that the program switches on.
ALT_AND_KEYPAD = [
    ("M-x", "0 45"), ("M-X", "0 45"), ("M-q", "0 16"), ("M-m", "0 50"),
    ("M-1", "0 120"), ("M-0", "0 129"), ("M--", "0 130"), ("M-=", "0 131"),
    ("M-Enter", "0 0"), ("M-[", "0 0"), ("M-,", "0 0"),
    ("Escape", "27"),  # alone it stays Esc
    ("KPEnter", "13"), ("KP0", "48"), ("KP7", "55"), ("KP+", "43"), ("KP-", "45"),
    ("KP*", "42"), ("KP/", "47"), ("KP.", "46"),
]


def case_alt_and_keypad():
    with Tmux("alt") as tmux:
        tmux.start_program(keyecho())
        tmux.wait_text("keys read: 0")
        for count, (key, expected) in enumerate(ALT_AND_KEYPAD, start=1):
            press(tmux, key, expected, count)
        tmux.send("q")
        if tmux.wait_exit() != 0:
            raise Failure("kov-keyecho did not end cleanly")


def case_no_colour():
    # NO_COLOR on a colour terminal: not one colour is sent.
    with Tmux("no-colour") as tmux:
        tmux.start(f"env NO_COLOR=1 {keyecho()}")
        drawn(tmux)
        params = sgr_parameters(tmux.capture(escapes=True))
        colours = set(range(30, 38)) | set(range(40, 48)) | set(range(90, 108)) | {38, 48}
        if params & colours or not {1, 4} <= params:
            raise Failure(f"NO_COLOR drawing wrong: {sorted(params)}")


def case_dumb():
    # A terminal that cannot place the cursor is refused before anything
    # is sent to it, in a message naming it.
    with Tmux("dumb") as tmux:
        output = os.path.join(tmux.dir, "output")
        tmux.start("sleep 0.3; " + keyecho(term="dumb"))
        tmux.run("pipe-pane", "-o", "-t", "t", f"cat > {output}")
        message = b"kov-keyecho: cannot use this terminal (TERM=dumb): it cannot place the cursor"
        sent = tmux.wait_file(output, message)
        if sent.replace(message, b"").strip() != b"":
            raise Failure(f"more than the message was sent: {sent!r}")


def case_keys():
    check_keys("tmux-256color")


def case_keys_xterm():
    # xterm's entry names other sequences for Home, End and the cursor keys.
    check_keys("xterm-256color")


def case_colours():
    with Tmux("colours") as tmux:
        tmux.start(keyecho())
        text = drawn(tmux)
        for glyph in "╔═╗║╚╝♥":
            if glyph not in text:
                raise Failure(f"{glyph} is not on the screen:\n{text}")
        params = sgr_parameters(tmux.capture(escapes=True))
        # bright white on blue, bright yellow on red, blinking
        for wanted in (97, 44, 93, 41, 5):
            if wanted not in params:
                raise Failure(f"SGR {wanted} not drawn; drawn: {sorted(params)}")


def case_eight_colours():
    with Tmux("eight") as tmux:
        tmux.start(keyecho(term="xterm"))
        drawn(tmux)
        params = sgr_parameters(tmux.capture(escapes=True))
        # Bright colours become bold on an eight-colour terminal.
        if not {1, 37, 44, 33, 41} <= params or params & set(range(90, 108)):
            raise Failure(f"eight-colour drawing wrong: {sorted(params)}")


def case_plain():
    # No colours, no UTF-8: the box in ASCII; white on blue is bright text on
    # a coloured ground: bold and underlined.
    with Tmux("plain") as tmux:
        tmux.start(keyecho(term="xterm-mono", lang="C"))
        text = drawn(tmux)
        rows = text.split("\n")
        if not rows[2].startswith("  +-- Key echo ---") or not rows[2].rstrip().endswith("-+"):
            raise Failure(f"box top drawn as {rows[2]!r}")
        if not rows[4].startswith("  |") or "?" in rows[4]:
            raise Failure(f"box side drawn as {rows[4]!r}")
        params = sgr_parameters(tmux.capture(escapes=True))
        colours = set(range(30, 38)) | set(range(40, 48)) | set(range(90, 108))
        if not {1, 4} <= params or params & colours:
            raise Failure(f"monochrome drawing wrong: {sorted(params)}")
        press(tmux, "F1", "0 59", 1)


def case_unknown_terminal():
    with Tmux("unknown") as tmux:
        tmux.start_program(keyecho(term="no-such-terminal"))
        tmux.wait_text("kov-keyecho: cannot use this terminal (TERM=no-such-terminal)")
        status = tmux.wait_exit()
        if status != 1:
            raise Failure(f"ended with status {status}")


def case_resize():
    with Tmux("resize", width=70, height=20) as tmux:
        tmux.start(keyecho())
        tmux.wait_text("needs a terminal of 80 x 25; this one is 70 x 20")
        tmux.send("x")  # typed blind: dropped
        tmux.run("resize-window", "-t", "t", "-x", "80", "-y", "25")
        tmux.wait_text("keys read: 0")
        press(tmux, "y", "121", 1)
        tmux.run("resize-window", "-t", "t", "-x", "100", "-y", "31")
        text = tmux.wait_for("the screen centred", lambda t: t.split("\n")[3].find("kov-keyecho:") == 11)
        if text.split("\n")[5].find("╔") != 12:
            raise Failure("box not centred:\n" + text)
        tmux.run("resize-window", "-t", "t", "-x", "79", "-y", "25")
        tmux.wait_text("this one is 79 x 25")


def shell(tmux):
    # In the test's own folder, without core files from the crash signals.
    return (f"cd {tmux.dir} && ulimit -c 0; "
            "exec env -i PATH=/usr/bin:/bin HOME=/tmp TERM=tmux-256color LANG=C.UTF-8 PS1='$ ' sh")


def check_shell(tmux, label):
    """The shell in the pane echoes what is typed and runs it, and the tty is
    in its normal modes again."""
    out = os.path.join(tmux.dir, f"stty-{label}")
    tmux.type(f"stty -a > {out}; echo done-{label}")
    tmux.send("Enter")
    text = tmux.wait_text(f"\ndone-{label}")
    if f"stty -a > {out}" not in text:
        raise Failure(f"typing is not echoed after {label}:\n{text}")
    with open(out) as f:
        modes = f.read().split()
    for mode in ("echo", "icanon", "isig", "icrnl", "ixon", "opost"):
        if mode not in modes:
            raise Failure(f"after {label}: {mode} is off: {' '.join(modes)}")


def start_in_shell(tmux, after=""):
    tmux.type(EXE + after)
    tmux.send("Enter")
    tmux.wait_text("keys read: 0")
    programs = children_of(int(tmux.pane("pane_pid")))
    if len(programs) != 1:
        raise Failure(f"expected one program under the shell, found {programs}")
    return programs[0]


def case_restore():
    with Tmux("restore") as tmux:
        tmux.start(shell(tmux))
        tmux.wait_text("$")
        output = os.path.join(tmux.dir, "output")
        tmux.run("pipe-pane", "-o", "-t", "t", f"cat > {output}")
        start_in_shell(tmux, "; echo status=$?")
        tmux.send("Escape", "Escape")
        tmux.wait_for("the shell's screen back", lambda t: "keys read" not in t and "status=0" in t)
        sent = tmux.wait_file(output, b"status=0")
        tmux.run("pipe-pane", "-t", "t")
        # The PC's underline cursor while it runs, the terminal's own after.
        underline, normal, leave = sent.find(b"\x1b[3 q"), sent.rfind(b"\x1b[2 q"), sent.rfind(b"\x1b[?1049l")
        if not 0 <= underline < normal < leave:
            raise Failure(f"cursor shape or alternate screen not handled: {sent[:80]!r} ... {sent[-80:]!r}")
        check_shell(tmux, "quit")

        # Killed: the terminal is put back, and the program still dies of
        # the signal (the shell sees 128 + its number).
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGSEGV):
            pid = start_in_shell(tmux, "; echo status=$?")
            os.kill(pid, sig)
            tmux.wait_for(f"the shell's screen back after {sig.name}",
                          lambda t: "keys read" not in t and f"status={128 + sig}" in t)
            check_shell(tmux, sig.name)


def case_handover():
    with Tmux("handover") as tmux:
        tmux.start(shell(tmux))
        tmux.wait_text("$")
        pid = start_in_shell(tmux)
        press(tmux, "x", "120", 1)
        output = os.path.join(tmux.dir, "output")
        tmux.run("pipe-pane", "-o", "-t", "t", f"cat > {output}")
        tmux.send("F10")  # kov-keyecho starts itself anew by exec
        tmux.wait_for("the new program", lambda t: state(t) == (0, ""))
        if children_of(int(tmux.pane("pane_pid"))) != [pid]:
            raise Failure("the program was not replaced in place")
        sent = tmux.wait_file(output, b"keys read: 0")
        tmux.run("pipe-pane", "-t", "t")
        # The shell's screen must not come back in between.
        if b"\x1b[?1049l" in sent:
            raise Failure(f"the alternate screen was left during the hand-over: {sent[:200]!r}")
        press(tmux, "Down", "0 80", 1)
        tmux.send("q")
        # A new prompt on the last line: the one of the command line that
        # started the program is back first, before the shell reads again.
        tmux.wait_for("the shell's prompt back",
                      lambda t: "keys read" not in t and t.rstrip().split("\n")[-1].strip() == "$")
        check_shell(tmux, "handover")


def case_handover_failure():
    with Tmux("handover-failure") as tmux:
        # A copy of kov-keyecho beside a "kov-keyecho" that cannot start.
        copy = os.path.join(tmux.dir, "kov-copy")
        shutil.copy(EXE, copy)
        broken = os.path.join(tmux.dir, "kov-keyecho")
        with open(broken, "w") as f:
            f.write("#!/no/such/interpreter\n")
        os.chmod(broken, 0o755)
        tmux.start_program(f"env TERM=tmux-256color LANG=C.UTF-8 PATH=/usr/bin:/bin {copy}")
        tmux.wait_text("keys read: 0")
        tmux.send("F10")
        tmux.wait_text("Program not started: kov-keyecho: No such file or directory")
        # Back in raw mode: single keys arrive at once, Ctrl+S included.
        press(tmux, "C-s", "19", 2)
        press(tmux, "x", "120", 3)

        os.remove(broken)  # now it is nowhere: not beside the program, not in PATH
        tmux.send("F10")
        tmux.wait_text("Program not started: kov-keyecho: not found")
        press(tmux, "y", "121", 5)
        tmux.send("q")
        if tmux.wait_exit() != 0:
            raise Failure("kov-keyecho did not end cleanly")


CASES = {name[5:]: f for name, f in globals().items() if name.startswith("case_")}

if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    require_tmux()
    sys.exit(run_cases(CASES, sys.argv[2:] or list(CASES)))
