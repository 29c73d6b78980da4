#!/bin/sh
# Installs every Debian package needed to build, test and run Mirthel.
# Runs apt-get as root, or through sudo when started by another user.
# Fonts: the forms, reports and graph page draw their design fonts in
# Liberation Sans and Serif, DejaVu Sans and Dancing Script
# (fonts/designfonts.h); fonts-urw-base35, which most desktops have through
# ghostscript, is there so the font tests can show it changes nothing.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libqt6sql6-sqlite libqt6sql6-psql
  qt6-multimedia-dev libqt6multimedia6
  qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6help6
  qt6-l10n-tools qt6-translations-l10n
  libsodium-dev libsqlite3-dev libpq-dev
  clang libclang-rt-dev
  postgresql postgresql-client
  xvfb xauth x11-utils imagemagick
  fonts-dejavu-core fonts-liberation2 fonts-dancingscript
  fonts-urw-base35
  poppler-utils
  dpkg-dev file desktop-file-utils appstream librsvg2-bin
"

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi

# A package list refreshed within the last day is good enough.
if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mmin -1440 2>/dev/null | head -n 1)" ]; then
  $SUDO apt-get update -qq
fi
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $PACKAGES >/dev/null
echo "install-deps: all packages present"
