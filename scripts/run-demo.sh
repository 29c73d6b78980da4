#!/bin/sh
# Builds Mirthel, makes a demo school on an SQLite file and starts the
# program on it. Settings and database live in a folder of their own
# (demo/ beside the build), so nothing on the system is touched.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRTHEL_BUILD_DIR:-$root/build}
demo=${MIRTHEL_DEMO_DIR:-$build/demo}

"$root/scripts/build.sh"

mkdir -p "$demo/settings"
if [ ! -f "$demo/scores.db" ]; then
  "$build/bin/mirthel-admin" init --db "$demo/scores.db" --mode School --settings-dir "$demo/settings"
  "$build/bin/mirthel-admin" demo --db "$demo/scores.db" --teachers 4 --students 60 --tests 40
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  echo "Mirthel needs a display, and this machine has none (DISPLAY is not set)." >&2
  echo "Run it under a virtual display instead:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' $0" >&2
  exit 1
fi

export XDG_CONFIG_DIRS="$demo/settings"
exec "$build/bin/Mirthel"
