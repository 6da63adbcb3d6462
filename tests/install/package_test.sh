#!/usr/bin/env bash
# scripts/package over a built tree, then the .deb as Debian and a user meet
# it: lintian finds no error; it holds the install layout under /usr with the
# manual page, README, settings, copyright and changelog; its dependencies
# are installed packages of this system, the libraries the programs load
# rather than link among them; it has no maintainer script. Then dpkg
# installs it into a scratch root, where the installed vorn and
# kov-make-demo work (a demonstration folder, its CSV, its PDF and an Apple
# Health import), and
# purging it takes every file of its own and leaves a member's data folder
# exactly as it was.
#
# Usage: package_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1"
build="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/kov-package-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}
for tool in lintian dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (Debian packages lintian and dpkg-dev)"
done

"$source_dir/scripts/package" "$build" "$work/out" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "scripts/package"; }
deb="$(tail -n 1 "$work/package.log")"
[[ "$deb" =~ /fitness-suite_[0-9]+\.[0-9]+\.[0-9]+_[a-z0-9]+\.deb$ && -f "$deb" ]] || fail "no package named: $deb"

# lintian leaves a scratch file of its own behind in TMPDIR: keep it in ours.
mkdir -p "$work/lintian-tmp"
TMPDIR="$work/lintian-tmp" lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors:
$(cat "$work/lintian.log")"
[[ "$lintian_status" == 0 ]] || fail "lintian ended with status $lintian_status:
$(cat "$work/lintian.log")"

expected="usr/bin/kov-keyecho
usr/bin/kov-make-demo
usr/bin/vorn -> ../libexec/fitness-suite/vorn
usr/libexec/fitness-suite/estimate
usr/libexec/fitness-suite/kov-pdf
usr/libexec/fitness-suite/kov-zones.so
usr/libexec/fitness-suite/vitallog
usr/libexec/fitness-suite/vor6ovl
usr/libexec/fitness-suite/vorn
usr/share/doc/fitness-suite/README.md
usr/share/doc/fitness-suite/changelog.gz
usr/share/doc/fitness-suite/copyright
usr/share/doc/fitness-suite/settings.md
usr/share/man/man1/vorn.1.gz"
contents="$(dpkg-deb -c "$deb")"
files="$(grep -v '^d' <<<"$contents" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; print }' | sed 's|^ *\./||' | LC_ALL=C sort)"
[[ "$files" == "$expected" ]] || fail "the package's files are not as expected:
$(diff <(echo "$expected") <(echo "$files"))"
owners="$(awk '{ print $2 }' <<<"$contents" | sort -u)"
[[ "$owners" == "root/root" ]] || fail "files in the package not owned by root: $owners"

dpkg-deb -e "$deb" "$work/control"
[[ "$(ls "$work/control" | LC_ALL=C sort | tr '\n' ' ')" == "control md5sums " ]] ||
  fail "the control archive holds more than control and md5sums: $(ls "$work/control")"
depends="$(dpkg-deb -f "$deb" Depends)"
# libdate-tz3 only kov-zones links: dpkg-shlibdeps must have seen the module.
for library in libc6 libncursesw6 libsqlite3-0 libexpat1 libcairo2 libdate-tz3 fonts-dejavu-core; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends names no $library: $depends"
done
# The sound library is loaded only for a tone, and without it the suite
# runs silently: recommended, not required.
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -qE "(^|, )libasound2( |,|$)" <<<"$recommends" || fail "Recommends names no libasound2: $recommends"
grep -qE "(^|, )libasound2" <<<"$depends" && fail "Depends names libasound2: $depends"
# SQLite and expat are loaded when first needed: no program of the package
# needs them from the loader, so only the build's list names their packages.
dpkg-deb -x "$deb" "$work/unpacked"
for program in "$work"/unpacked/usr/libexec/fitness-suite/* "$work"/unpacked/usr/bin/kov-*; do
  needed="$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')" || fail "objdump -p $program"
  if grep -qE '^lib(sqlite3|expat)\.' <<<"$needed"; then
    fail "$(basename "$program") is linked with $(grep -E '^lib(sqlite3|expat)\.' <<<"$needed" | tr '\n' ' ')"
  fi
done
while read -r field soname package; do
  fields="$(dpkg-deb -f "$deb" "$field")"
  grep -qE "(^|, )$package( |,|$)" <<<"$fields" || fail "$field names no $package (for $soname): $fields"
done <"$build/loaded-libraries.txt"
# The loaded libraries are versioned as the linked ones are: from their
# packages' symbols files, the oldest that has every function looked up.
for library in libsqlite3-0 libexpat1; do
  grep -qE "(^|, )$library \(>= [0-9]" <<<"$depends" || fail "Depends gives no version of $library: $depends"
done
IFS=, read -ra alternatives <<<"$depends"
for dependency in "${alternatives[@]}"; do
  dependency="${dependency# }"
  name="${dependency%% *}"
  [[ "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null)" == "install ok installed" ]] ||
    fail "the dependency $name is no package installed here"
  if [[ "$dependency" =~ \(\>=\ ([^\)]+)\) ]]; then
    dpkg --compare-versions "$(dpkg-query -W -f='${Version}' "$name")" ge "${BASH_REMATCH[1]}" ||
      fail "the dependency $dependency is newer than the $name installed here"
  fi
done
# Programs with packed relocations load only with a glibc that reads them.
if objdump -p "$work"/unpacked/usr/libexec/fitness-suite/* | grep -cw GLIBC_ABI_DT_RELR >/dev/null; then
  relr="$(awk '$1 == "GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR" { print $2 }' "$(dpkg-query --control-path libc6 symbols)")"
  [[ "$depends" =~ libc6\ \(\>=\ ([^\)]+)\) ]] && dpkg --compare-versions "${BASH_REMATCH[1]}" ge "$relr" ||
    fail "the programs need glibc $relr for their packed relocations; Depends: $depends"
fi

# Into a scratch root with a database of its own (no maintainer script to
# run, the dependencies are those of this very system).
root="$work/root"
admin="$work/admin"
mkdir -p "$root" "$admin/updates" "$admin/info" "$admin/triggers"
touch "$admin/status" "$admin/available"
scratch_dpkg() {
  dpkg --force-not-root --force-depends --force-script-chrootless --admindir="$admin" --instdir="$root" "$@" \
    >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg $*"; }
}
scratch_dpkg -i "$deb"
out="$("$root/usr/bin/vorn" --version)" || fail "the installed vorn --version: status $?"
[[ "$out" == "vorn (fitness suite) $(dpkg-deb -f "$deb" Version)" ]] || fail "the installed vorn --version: $out"
zcat "$root/usr/share/man/man1/vorn.1.gz" | grep -q '^\.TH VORN 1' || fail "the installed manual page is not vorn(1)"

# A member's data folder, made and used by the installed programs.
data_home="$root/home/ida/.local/share"
"$root/usr/bin/kov-make-demo" "$data_home/fitness-suite" >/dev/null || fail "the installed kov-make-demo"
XDG_DATA_HOME="$data_home" "$root/usr/bin/vorn" --export-csv 1 >"$work/readings.csv" ||
  fail "the installed vorn --export-csv 1"
[[ "$(head -n 1 "$work/readings.csv")" == date,* && "$(wc -l <"$work/readings.csv")" -ge 2 ]] ||
  fail "the installed vorn exported no readings: $(cat "$work/readings.csv")"
XDG_DATA_HOME="$data_home" "$root/usr/bin/vorn" --export-pdf 1 "$work/history.pdf" >/dev/null ||
  fail "the installed vorn --export-pdf 1"
[[ "$(head -c 5 "$work/history.pdf")" == "%PDF-" ]] || fail "the installed vorn wrote no PDF"
# An invented export of one pulse: the installed vorn finds expat to read it.
cat >"$work/export.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<HealthData locale="en_GB">
 <Record type="HKQuantityTypeIdentifierHeartRate" unit="count/min" startDate="2024-03-09 07:45:00 +0000" value="61"/>
</HealthData>
XML
XDG_DATA_HOME="$data_home" "$root/usr/bin/vorn" --import "$work/export.xml" --member 1 >"$work/import.out" 2>&1 ||
  fail "the installed vorn --import of an Apple Health export: $(cat "$work/import.out")"
grep -q "^1 reading new" "$work/import.out" || fail "the installed vorn imported no reading: $(cat "$work/import.out")"
# A file whose rows name time zones: the menu, started through its link on
# PATH, finds kov-zones beside its real file.
XDG_DATA_HOME="$data_home" "$root/usr/bin/vorn" --import "$source_dir/tests/imports/fixtures/omron-connect.csv" \
  --member 1 >"$work/import.out" 2>&1 || fail "the installed vorn --import of a file with zones: $(cat "$work/import.out")"
grep -q "^2 readings new, 0 already there (skipped), 0 rows rejected$" "$work/import.out" ||
  fail "the installed vorn imported the zones wrongly: $(cat "$work/import.out")"
before="$(cd "$data_home" && find . -print0 | LC_ALL=C sort -z | xargs -0 ls -ld --time-style=+%s.%N |
  awk '{ $2 = ""; print }'; find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)"

scratch_dpkg --purge fitness-suite
left="$(cd "$root" && find . -path ./home -prune -o ! -type d -print | LC_ALL=C sort)"
[[ -z "$left" ]] || fail "purging left the package's files: $left"
[[ ! -e "$root/usr/libexec/fitness-suite" && ! -e "$root/usr/share/doc/fitness-suite" ]] ||
  fail "purging left the package's folders"
after="$(cd "$data_home" && find . -print0 | LC_ALL=C sort -z | xargs -0 ls -ld --time-style=+%s.%N |
  awk '{ $2 = ""; print }'; find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)"
[[ "$before" == "$after" ]] || fail "purging the package changed the member's data folder:
$(diff <(echo "$before") <(echo "$after"))"
echo "package checked: $(basename "$deb")"
