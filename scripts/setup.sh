#!/usr/bin/env bash
# Installs what is missing (Debian), then configures and builds into ./build
# (--no-build: only installs).
set -euo pipefail
cd "$(dirname "$0")/.."

PKGS=(build-essential cmake pkg-config qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
      libgl-dev libgtest-dev googletest fonts-wqy-microhei qt6-translations-l10n
      desktop-file-utils appstream dpkg-dev poppler-utils lintian man-db file xvfb openbox)
missing=()
for p in "${PKGS[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi

[ "${1:-}" = "--no-build" ] && exit 0
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
