#!/bin/sh
# Builds Mirthel and makes its Debian package in the build folder:
#   build/mirthel_<version>-1_<architecture>.deb
# Install it with: sudo apt install ./build/mirthel_*.deb
# Installs the Debian packages it needs first.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRTHEL_BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
cd "$build"
cpack -G DEB
