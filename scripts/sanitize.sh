#!/bin/sh
# The checked run: builds Mirthel with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang) in build-sanitize/, runs every test
# there, then each fuzz target in its repeatable form (scripts/fuzz.sh
# --repeatable: the same inputs for the same commit on every machine). Any
# sanitizer finding fails the run. Installs the Debian packages it needs
# first. Extra arguments go to ctest.
#   MIRTHEL_SANITIZE_BUILD_DIR  build folder (default build-sanitize/)
#   MIRTHEL_FUZZ_SECONDS        cap in seconds per fuzz target (default 120; 0 skips)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRTHEL_SANITIZE_BUILD_DIR:-$root/build-sanitize}

"$root/scripts/install-deps.sh"
# Line tables are all a sanitizer report needs; -O1 keeps the checked build
# quick to compile and its stacks readable.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DMIRTHEL_FUZZ=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"

. "$root/scripts/sanitizer-env.sh"

# A server of its own, so that the normal test run's may still be up.
pgdir="$build/pg-test"
MIRTHEL_TEST_PG_PORT=${MIRTHEL_TEST_PG_PORT:-54328}
export MIRTHEL_TEST_PG_PORT
MIRTHEL_TEST_PG_URI=$("$root/scripts/pg-test-server.sh" start "$pgdir")
export MIRTHEL_TEST_PG_URI
trap '"$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT INT TERM

export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" "$@")

seconds=${MIRTHEL_FUZZ_SECONDS:-120}
if [ "$seconds" -gt 0 ]; then
  "$root/scripts/fuzz.sh" --build "$build" --repeatable --seconds "$seconds"
fi
