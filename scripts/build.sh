#!/bin/sh
# Installs the Debian packages Mirthel needs, then configures and builds it in
# the build folder (MIRTHEL_BUILD_DIR, default build/). The other scripts
# start with it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRTHEL_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
