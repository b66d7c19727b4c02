#!/usr/bin/env bash
# Installs the build into a staging folder and runs the installed tool from there, checks
# the desktop files with the distribution's validators, and builds the Debian package.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# 1. Install into a staging folder; the installed tool finds its language files there.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
stage="$work/stage/usr"
for f in bin/pq604znd bin/pq604znd-cli share/pq604znd/language/english.ini share/pq604znd/language/chinese.ini \
         share/applications/org.pq604znd.programmer.desktop share/metainfo/org.pq604znd.programmer.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.pq604znd.programmer.svg lib/udev/rules.d/70-pq604znd-serial.rules; do
  [ -e "$stage/$f" ] || fail "not installed: $f"
done
before=$(cd "$stage" && find . -type f -exec md5sum {} + | sort)
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LC_ALL=C.UTF-8 LANG=C.UTF-8
mkdir -p "$HOME"
cli="$stage/bin/pq604znd-cli"
out=$("$cli" identify --virtual "$work/radio.bin") || fail "identify --virtual failed"
echo "$out" | grep -q "WD-357" || fail "identify printed no model: $out"
"$cli" read --quiet --virtual "$work/radio.bin" "$work/radio.dat" || fail "read --virtual failed"
shown=$("$cli" show "$work/radio.dat") || fail "show failed"
echo "$shown" | grep -q "RPT1" || fail "show printed no channel: $shown"
# Its messages come from the installed language files: a Chinese one proves they were found.
msg=$("$cli" read --lang zh --port "$work/no-such-port" "$work/x.dat" 2>&1 || true)
echo "$msg" | grep -q "无法打开串口" || fail "no Chinese message from the installed language files: $msg"
# Nothing was written into the installed tree.
[ "$before" = "$(cd "$stage" && find . -type f -exec md5sum {} + | sort)" ] || fail "files written into the installed tree"

# 2. The desktop files pass the distribution's validators.
desktop-file-validate "$source/dist/org.pq604znd.programmer.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$source/dist/org.pq604znd.programmer.metainfo.xml" >/dev/null || fail "appstreamcli validate"

# 3. The Debian package builds and holds the programs and their files.
(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null) || fail "cpack -G DEB"
deb=$(ls "$work"/*.deb)
listing=$(dpkg-deb -c "$deb")
for f in ./usr/bin/pq604znd ./usr/bin/pq604znd-cli ./usr/share/pq604znd/language/chinese.ini \
         ./usr/lib/udev/rules.d/70-pq604znd-serial.rules ./usr/share/applications/org.pq604znd.programmer.desktop; do
  echo "$listing" | grep -q " $f\$" || fail "not in the package: $f"
done
dpkg-deb -f "$deb" Depends | grep -q "libqt6widgets6" || fail "package depends on no Qt widgets library"
echo "install, validators and package: ok ($(basename "$deb"))"
