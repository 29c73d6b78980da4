#!/bin/sh
# Builds Mirthel and runs every test (SQLite and PostgreSQL alike).
# Installs the Debian packages it needs first.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRTHEL_BUILD_DIR:-$root/build}

"$root/scripts/build.sh"

pgdir="$build/pg-test"
MIRTHEL_TEST_PG_URI=$("$root/scripts/pg-test-server.sh" start "$pgdir")
export MIRTHEL_TEST_PG_URI
trap '"$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT INT TERM

export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
