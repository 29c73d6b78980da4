#!/bin/sh
# Runs the libFuzzer targets of the checked build (scripts/sanitize.sh
# builds them in build-sanitize/), each on its seeds in fuzz/corpus/<target>/
# and the inputs earlier runs found (kept in <build>/fuzz-corpus/).
#   fuzz.sh [--build DIR] [--seconds N] [TARGET...]
# Every target for 30 seconds unless told otherwise; a longer run on demand:
#   scripts/fuzz.sh --seconds 1200 fuzz_avi
# A crash, a sanitizer finding or an input that takes over 10 seconds fails
# the run; the input is kept in <build>/fuzz-findings/<target>/ (replay it
# with `<build>/bin/<target> FILE`).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-sanitize
seconds=30
while [ $# -gt 0 ]; do
  case "$1" in
  --build) build=$(realpath -m "$2"); shift 2 ;;
  --seconds) seconds=$2; shift 2 ;;
  -*) echo "usage: fuzz.sh [--build DIR] [--seconds N] [TARGET...]" >&2; exit 2 ;;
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
  work=$build/fuzz-corpus/$target
  findings=$build/fuzz-findings/$target
  mkdir -p "$work" "$findings" "$root/fuzz/corpus/$target"
  log=$build/fuzz-findings/$target.log
  echo "fuzz: $target for ${seconds}s"
  if "$binary" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^Done ' "$log" | tr '\n' ' '; echo
  else
    tail -n 60 "$log"
    echo "fuzz: $target FAILED; the input is in $findings/" >&2
    failed="$failed $target"
  fi
done
[ -z "$failed" ] || { echo "fuzz: failed:$failed" >&2; exit 1; }
