#!/usr/bin/env bash
# A build configured with BUILD_TESTING=OFF, where googletest cannot be
# found and clang is not the compiler, still has every program and tool and
# not one test program, test library or benchmark.
#
# Usage: without_tests_check.sh CMAKE SOURCE_DIR
set -uo pipefail
cmake_command="$1"
source_dir="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/kov-without-tests.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

"$cmake_command" -S "$source_dir" -B "$work" -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_CXX_COMPILER=g++ -G "Unix Makefiles" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configure"; }
targets="$("$cmake_command" --build "$work" --target help | sed -n 's/^\.\.\. \([^ ]*\).*/\1/p')"
for program in vorn estimate vitallog vor6ovl kov-make-demo kov-keyecho; do
  grep -qx "$program" <<<"$targets" || fail "no target for $program"
done
unwanted="$(grep -E '_test$|^kov_test|test_support|^kov-save-loop$|^kov_headless$|^fuzz_|bench|^gtest|^gmock' <<<"$targets")"
[[ -z "$unwanted" ]] || fail "test targets in a build without tests: $unwanted"
echo "a build without tests has the programs only"
