#!/usr/bin/env bash
# cmake --install into a scratch prefix, then the installed suite as a
# packager and a new user meet it: exactly the programs, tools, manual page
# and documents (no test program), a manual page that renders cleanly and
# names every setting, the command line of every installed program, and in
# tmux the installed vorn on PATH, in its default data folder, starting the
# installed vitallog.
#
# Usage: install_test.sh CMAKE BUILD_DIR. Exits 77 (skipped) without tmux.
set -uo pipefail
cmake_command="$1"
build="$2"
. "$(dirname "${BASH_SOURCE[0]}")/../support/tmux_prelude.sh" kov-install
prefix="$work/prefix"
fail() {
  echo "FAILED: $*"
  exit 1
}

"$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }

# The layout: these files and nothing else.
expected="bin/kov-keyecho
bin/kov-make-demo
bin/vorn
libexec/fitness-suite/estimate
libexec/fitness-suite/kov-pdf
libexec/fitness-suite/kov-zones.so
libexec/fitness-suite/vitallog
libexec/fitness-suite/vor6ovl
libexec/fitness-suite/vorn
share/doc/fitness-suite/README.md
share/doc/fitness-suite/settings.md
share/man/man1/vorn.1"
installed="$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)"
[[ "$installed" == "$expected" ]] || fail "the installed files are not as expected:
$(diff <(echo "$expected") <(echo "$installed"))"
[[ "$(readlink "$prefix/bin/vorn")" == "../libexec/fitness-suite/vorn" ]] ||
  fail "bin/vorn is not a relative link to the menu: $(readlink "$prefix/bin/vorn")"

# The manual page: no warning from groff, and every setting of the table.
command -v groff >/dev/null || fail "groff is missing (Debian package groff-base)"
warnings="$(groff -ww -man -z "$prefix/share/man/man1/vorn.1" 2>&1)"
[[ -z "$warnings" ]] || fail "the manual page renders with warnings: $warnings"
page="$(groff -man -Tutf8 -P-cbou "$prefix/share/man/man1/vorn.1" 2>/dev/null)"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "DATA FOLDER" FILES ENVIRONMENT "EXIT STATUS"; do
  grep -qx "$section" <<<"$page" || fail "the manual page has no $section section"
done
settings="$(grep -o '^| `[A-Z_]*`\(, `[A-Z_]*`\)*' "$prefix/share/doc/fitness-suite/settings.md" | grep -o '[A-Z_][A-Z_]*')"
[[ "$(wc -l <<<"$settings")" -ge 5 ]] || fail "settings.md holds no settings table: $settings"
for variable in $settings; do
  grep -q "^       $variable\b\|^       .*, $variable$" <<<"$page" || fail "the manual page does not explain $variable"
done

# Every installed program: --help and -h, --version and -V, and a usage error.
programs=(bin/vorn bin/kov-make-demo bin/kov-keyecho
          libexec/fitness-suite/estimate libexec/fitness-suite/vitallog libexec/fitness-suite/vor6ovl
          libexec/fitness-suite/kov-pdf)
for program in "${programs[@]}"; do
  name="$(basename "$program")"
  for option in --help -h; do
    out="$("$prefix/$program" "$option" </dev/null 2>&1)" || fail "$program $option: status $?"
    grep -qi "^usage: $name" <<<"$out" || fail "$program $option gives no usage: $out"
  done
  for option in --version -V; do
    out="$("$prefix/$program" "$option" </dev/null 2>&1)" || fail "$program $option: status $?"
    [[ "$out" =~ ^$name\ \(fitness\ suite\)\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program $option: $out"
  done
  "$prefix/$program" --no-such-option </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [[ "$status" == 2 ]] || fail "$program --no-such-option: status $status, not 2"
  [[ ! -s "$work/out" ]] || fail "$program --no-such-option wrote to stdout: $(cat "$work/out")"
  grep -qi "usage: $name" "$work/err" || fail "$program --no-such-option gives no usage line: $(cat "$work/err")"
done

# vorn's own refusals, before any terminal: arguments, then no terminal,
# before the data folder is made.
touch "$work/a-file"
while IFS='|' read -r arguments usage message; do
  # shellcheck disable=SC2086 # the arguments are split on purpose
  "$prefix/bin/vorn" $arguments </dev/null >"$work/out" 2>"$work/err"
  status=$?
  [[ "$status" == 2 ]] || fail "vorn $arguments: status $status, not 2"
  [[ ! -s "$work/out" ]] || fail "vorn $arguments wrote to stdout: $(cat "$work/out")"
  grep -qF "vorn: $message" "$work/err" || fail "vorn $arguments: $(cat "$work/err")"
  if [[ "$usage" == usage ]]; then
    grep -q "^Usage: vorn \[FOLDER\]" "$work/err" || fail "vorn $arguments gives no usage line"
  elif grep -q "^Usage:" "$work/err"; then
    fail "vorn $arguments is no usage error, yet shows the usage"
  fi
done <<EOF_CASES
one two|usage|one data folder at most, not 'two' too
-x|usage|unknown option '-x'
$work/new-folder||needs a terminal (standard input and output must be a terminal)
EOF_CASES
[[ ! -e "$work/new-folder" ]] || fail "vorn made its data folder without a terminal to show it"

# A data folder that cannot be made or is no folder, told on a terminal
# (script gives vorn one; what it says comes out of the terminal).
while IFS='|' read -r folder message; do
  script -qec "'$prefix/bin/vorn' '$folder'" /dev/null </dev/null >"$work/out" 2>&1
  status=$?
  [[ "$status" == 2 ]] || fail "vorn $folder on a terminal: status $status, not 2"
  grep -qF "vorn: $message" "$work/out" || fail "vorn $folder on a terminal: $(cat "$work/out")"
done <<EOF_CASES
$work/no/such|cannot make the data folder '$work/no/such': No such file or directory
$work/a-file|'$work/a-file' is not a folder
EOF_CASES
[[ ! -e "$work/no" ]] || fail "vorn made the parents of a folder it was given"

# The installed suite in a terminal: vorn from PATH, started in an empty
# folder, keeps its data in ~/.local/share/fitness-suite and starts vitallog
# there; nothing lands in the folder it was started in.
home="$work/home"
mkdir "$home" "$work/empty"
tmx new-session -d -x 80 -y 25 -s suite \
  "cd '$work/empty' && env -u XDG_DATA_HOME HOME='$home' PATH='$prefix/bin:/usr/bin:/bin' KOV_TIME_SCALE=0 \
   KOV_PRINTER='$work/printout' vorn; echo \$? > '$work/status'; sleep 60"
screen() { tmx capture-pane -p -t suite; }
keys() { tmx send-keys -t suite "$@"; }
text() { tmx send-keys -t suite -l "$1"; }
wait_for() {
  for _ in $(seq 1 150); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "no \"$1\" on the screen:
$(screen)"
}
data="$home/.local/share/fitness-suite"
wait_for "New member"
keys r Tab
text "Installed"
keys Tab
text "Ida"
keys Tab f Tab 5 Tab
text "4"
keys F2
wait_for "Member 1 added: Installed, Ida"
wait_for "Data: $data"
keys Enter
wait_for "Installed, Ida is the chosen member"
keys v
wait_for "Vital Signs Log"
keys Escape
wait_for "M A I N   M E N U"
keys Escape
wait_for "Leave the fitness suite?"
keys Enter
for _ in $(seq 1 150); do
  [[ -s "$work/status" ]] && break
  sleep 0.1
done
[[ "$(cat "$work/status" 2>/dev/null)" == "0" ]] || fail "vorn ended with status $(cat "$work/status" 2>/dev/null)"

[[ "$(stat -c %a "$data")" == "700" ]] || fail "the data folder is not for its owner alone: $(stat -c %a "$data")"
[[ "$(stat -c %s "$data/kov.db2")" == "774" ]] || fail "kov.db2 in the data folder is not one record"
grep -qF '"l"' "$data/kov.ovl" || fail "vitallog was not handed the log in the data folder: $(cat "$data/kov.ovl")"
[[ -z "$(ls -A "$work/empty")" ]] || fail "files were left where vorn was started: $(ls -A "$work/empty")"
# The installed menu finds the PDF maker beside it for its report.
(cd "$work/empty" && env -u XDG_DATA_HOME HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" \
  vorn --export-pdf 1 "$work/ida.pdf") || fail "vorn --export-pdf: status $?"
if command -v pdftotext >/dev/null; then
  pdftotext "$work/ida.pdf" - | grep -qF "Installed" || fail "the installed report does not name the member"
fi
echo "installed suite checked"
