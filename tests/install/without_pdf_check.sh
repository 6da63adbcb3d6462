#!/usr/bin/env bash
# A build configured with KOV_PDF=OFF: no kov-pdf, no program that links
# cairo or pango, and a vorn that refuses --export-pdf plainly (status 2,
# naming the PDF maker, no file) while --export-csv works as ever.
#
# Usage: without_pdf_check.sh CMAKE SOURCE_DIR. It builds the programs once,
# with KOV_JOBS jobs (else one per CPU), six at most.
set -uo pipefail
cmake_command="$1"
source_dir="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/kov-without-pdf.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}
jobs="${KOV_JOBS:-$(nproc)}"
((jobs > 6)) && jobs=6
build="$work/build"

"$cmake_command" -S "$source_dir" -B "$build" -DKOV_PDF=OFF -DBUILD_TESTING=OFF \
  -DKOV_WARNINGS_AS_ERRORS=ON >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
grep -qi "pango\|cairo" "$work/configure.log" && fail "the configure looked for cairo or pango:
$(grep -i "pango\|cairo" "$work/configure.log")"
"$cmake_command" --build "$build" -j "$jobs" >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; fail "build"; }

bin="$build/bin"
for program in vorn estimate vitallog vor6ovl kov-make-demo kov-keyecho; do
  [[ -x "$bin/$program" ]] || fail "no $program was built"
done
[[ ! -e "$bin/kov-pdf" ]] || fail "kov-pdf was built"
for program in "$bin"/*; do
  linked="$(readelf -d "$program" | grep NEEDED; ldd "$program")"
  grep -qiE 'libcairo|libpango' <<<"$linked" && fail "$(basename "$program") links the PDF libraries:
$(grep -iE 'libcairo|libpango' <<<"$linked")"
done

# In a demo folder, which vorn started there keeps using.
demo="$work/demo"
"$bin/kov-make-demo" "$demo" >/dev/null || fail "kov-make-demo"
home="$work/home"
mkdir -p "$home"
(cd "$demo" && HOME="$home" XDG_DATA_HOME="$home/.local/share" "$bin/vorn" --export-pdf 1 x.pdf \
  >"$work/pdf.out" 2>"$work/pdf.err")
status=$?
[[ "$status" == 2 ]] || fail "vorn --export-pdf without the PDF maker: status $status, not 2"
grep -qF "the PDF maker" "$work/pdf.err" || fail "vorn --export-pdf does not name the missing PDF maker: $(cat "$work/pdf.err")"
[[ ! -e "$demo/x.pdf" ]] || fail "vorn --export-pdf without the PDF maker left x.pdf"
(cd "$demo" && HOME="$home" XDG_DATA_HOME="$home/.local/share" "$bin/vorn" --export-csv 1 >"$work/readings.csv") ||
  fail "vorn --export-csv 1: status $?"
[[ "$(head -n 1 "$work/readings.csv")" == date,* && "$(wc -l <"$work/readings.csv")" -ge 2 ]] ||
  fail "vorn --export-csv 1 exported no readings: $(cat "$work/readings.csv")"
echo "a build without the PDF maker has the rest of the suite"
