#!/bin/sh
# Runs the libFuzzer targets of the checked build (scripts/sanitize.sh
# builds them in build-sanitize/).
#   fuzz.sh [--build DIR] [--seconds N] [--repeatable] [TARGET...]
# An exploring run (the default) starts from the seeds in
# fuzz/corpus/<target>/ and the inputs earlier runs found (kept in
# <build>/fuzz-corpus/), for N seconds per target (30 unless told):
#   scripts/fuzz.sh --seconds 1200 fuzz_avi
# A repeatable run (CI's) starts from the committed seeds alone, with a fixed
# random seed and the number of inputs fuzz/runs names for the target, so
# the same commit always tries the same inputs and a finding in CI shows up
# again on any machine; --seconds still caps each target.
# A crash, a sanitizer finding or an input that takes over 10 seconds fails
# the run; the input is kept in <build>/fuzz-findings/<target>/ (replay it
# with `<build>/bin/<target> FILE`; add it to fuzz/corpus/<target>/ once
# mended, so every later run tries it first).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-sanitize
seconds=30
repeatable=""
while [ $# -gt 0 ]; do
  case "$1" in
  --build) build=$(realpath -m "$2"); shift 2 ;;
  --seconds) seconds=$2; shift 2 ;;
  --repeatable) repeatable=1; shift ;;
  -*) echo "usage: fuzz.sh [--build DIR] [--seconds N] [--repeatable] [TARGET...]" >&2; exit 2 ;;
  *) break ;;
  esac
done
targets=$*
if [ -z "$targets" ]; then
  targets=$(cd "$root/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi

. "$root/scripts/sanitizer-env.sh"
export QT_QPA_PLATFORM=offscreen

failed=""
for target in $targets; do
  binary=$build/bin/$target
  [ -x "$binary" ] || { echo "fuzz: $binary not built (scripts/sanitize.sh builds it)" >&2; exit 2; }
  findings=$build/fuzz-findings/$target
  mkdir -p "$findings" "$root/fuzz/corpus/$target"
  log=$build/fuzz-findings/$target.log
  if [ -n "$repeatable" ]; then
    runs=$(awk -v t="$target" '$1 == t { print $2 }' "$root/fuzz/runs")
    [ -n "$runs" ] || { echo "fuzz: fuzz/runs names no run count for $target" >&2; exit 2; }
    work=$build/fuzz-corpus-repeatable/$target
    rm -rf "$work"
    how="-seed=1 -runs=$runs"
    echo "fuzz: $target, $runs inputs from seed 1"
  else
    work=$build/fuzz-corpus/$target
    how=""
    echo "fuzz: $target for ${seconds}s"
  fi
  mkdir -p "$work"
  # shellcheck disable=SC2086 # $how is two options or none
  if "$binary" $how -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done ' "$log" | tr '\n' ' '; echo
  else
    tail -n 60 "$log"
    echo "fuzz: $target FAILED; the input is in $findings/" >&2
    failed="$failed $target"
  fi
done
[ -z "$failed" ] || { echo "fuzz: failed:$failed" >&2; exit 1; }
