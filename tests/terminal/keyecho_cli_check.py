"""kov-keyecho's command line, and its refusal to run without a terminal.
Usage: keyecho_cli_check.py KOV_KEYECHO"""

import subprocess
import sys

EXE = sys.argv[1]

# arguments, exit status, stream that must hold the text, text
CASES = [
    (["--help"], 0, "stdout", "usage: kov-keyecho"),
    (["--version"], 0, "stdout", "kov-keyecho (fitness suite) 0."),
    (["-V"], 0, "stdout", "kov-keyecho (fitness suite) 0."),
    (["--verbose"], 2, "stderr", "unknown argument '--verbose'"),
    (["-h"], 0, "stdout", "usage: kov-keyecho"),
    (["-x"], 2, "stderr", "usage: kov-keyecho"),
    (["--help", "--version"], 2, "stderr", "usage: kov-keyecho"),
    # no terminal: a clear message, and not one byte to the terminal
    ([], 1, "stderr", "kov-keyecho: needs a terminal (standard input and output must be a terminal)"),
]

failed = 0
for args, status, stream, text in CASES:
    done = subprocess.run([EXE, *args], stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=10)
    got = getattr(done, stream)
    problems = []
    if done.returncode != status:
        problems.append(f"status {done.returncode}, not {status}")
    if text not in got:
        problems.append(f"{stream} lacks {text!r}: {got!r}")
    if status != 0 and done.stdout:
        problems.append(f"stdout not empty: {done.stdout!r}")
    print(("FAILED: " if problems else "ok: ") + " ".join(args or ["(no arguments)"]), "; ".join(problems))
    failed += bool(problems)
print(f"{len(CASES) - failed} passed, {failed} failed")
sys.exit(1 if failed else 0)
