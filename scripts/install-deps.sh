#!/usr/bin/env bash
# Installs every Debian package the build, the tests and `make run` need; with --fuzz also the
# compiler and runtime of the fuzz targets (`make fuzz`).
# Quick when everything is already there: apt-get runs only for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache
  libsqlite3-dev sqlite3
  libpq-dev postgresql-15 postgresql-client-15
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6svg6
  libgl-dev
  xvfb xauth x11-utils xdotool imagemagick poppler-utils
  fonts-liberation fonts-dejavu-core
)
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
