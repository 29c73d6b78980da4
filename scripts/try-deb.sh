#!/bin/sh
# Tries the Debian package on a fresh Debian 12 system, as a family or a
# school would install it:
#   1. a minimal bookworm system made with debootstrap from the Debian mirror
#      (kept as WORKDIR/base and copied afresh for every try);
#   2. `apt install ./mirthel_*.deb` inside it (Depends only: no Recommends);
#   3. a demo school made by the installed mirthel-admin, settings in /etc/xdg;
#   4. the installed program started by an ordinary user on a virtual display
#      until its main window shows; F1 opens the help when xdotool is at hand.
# Screenshots land in WORKDIR (main-window.png, help.png).
#
#   sudo scripts/try-deb.sh build/mirthel_1.0.60-1_amd64.deb [WORKDIR]
#
# Needs root, debootstrap, Xvfb, x11-utils and ImageMagick on this machine, and
# the Debian mirror (MIRROR, default http://deb.debian.org/debian).
set -eu
deb=$(readlink -f "${1:?usage: try-deb.sh PACKAGE.deb [WORKDIR]}")
work=${2:-/var/tmp/mirthel-try}
mirror=${MIRROR:-http://deb.debian.org/debian}
title="Mirthel - can you do better next time?"

mkdir -p "$work"
work=$(readlink -f "$work")
if [ ! -x "$work/base/usr/bin/apt-get" ]; then
  rm -rf "$work/base"
  debootstrap --variant=minbase bookworm "$work/base" "$mirror"
fi
system=$work/system
rm -rf "$system"
cp -a "$work/base" "$system"

display=:$((90 + $$ % 9))
cleanup() {
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  for dir in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$system/$dir" && umount "$system/$dir" || true
  done
}
trap cleanup EXIT INT TERM
mount -t proc proc "$system/proc"
mount --bind /dev "$system/dev"
mount --bind /dev/pts "$system/dev/pts"
cp /etc/resolv.conf "$system/etc/resolv.conf"

cp "$deb" "$system/tmp/"
chroot "$system" apt-get update -qq
chroot "$system" sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends ./$(basename "$deb")"
chroot "$system" dpkg -L mirthel

chroot "$system" mkdir -p /srv/mirthel
chroot "$system" mirthel-admin init --db /srv/mirthel/scores.db --mode School
chroot "$system" mirthel-admin demo --db /srv/mirthel/scores.db --teachers 4 --students 60 --tests 40
chroot "$system" useradd --create-home pupil
chroot "$system" chmod 666 /srv/mirthel/scores.db
chroot "$system" chmod 777 /srv/mirthel

Xvfb "$display" -screen 0 1280x1024x24 -ac -nolisten tcp &
xvfb=$!
sleep 2
mkdir -p "$system/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$system/tmp/.X11-unix"
chroot --userspec=pupil "$system" env -i HOME=/home/pupil DISPLAY="$display" PATH=/usr/bin:/bin \
  sh -c 'cd && exec mirthel' >"$work/mirthel.log" 2>&1 &
program=$!

found=""
i=0
while [ $i -lt 60 ] && kill -0 $program 2>/dev/null; do
  if DISPLAY=$display xwininfo -root -tree | grep -qF "\"$title\""; then
    found=yes
    break
  fi
  sleep 1
  i=$((i + 1))
done
sleep 3
import -display "$display" -window root "$work/main-window.png"
if [ -n "$found" ] && command -v xdotool >/dev/null; then
  # No window manager: the keyboard goes to the window under the pointer.
  DISPLAY=$display xdotool mousemove 640 600 key F1 || true
  sleep 4
  import -display "$display" -window root "$work/help.png"
fi
DISPLAY=$display xwininfo -root -tree | sed -n 's/^ *0x[0-9a-f]* "\(.*\)":.*/window: \1/p'
kill $program 2>/dev/null || true
wait $program 2>/dev/null || true
echo "program's output:"; cat "$work/mirthel.log"
if [ -z "$found" ]; then
  echo "try-deb: the main window did not show; see $work/main-window.png" >&2
  exit 1
fi
echo "try-deb: the installed program reached its main window; screenshots in $work"
