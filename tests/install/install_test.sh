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
         share/icons/hicolor/scalable/apps/org.pq604znd.programmer.svg share/icons/hicolor/48x48/apps/org.pq604znd.programmer.png \
         share/icons/hicolor/256x256/apps/org.pq604znd.programmer.png lib/udev/rules.d/70-pq604znd-serial.rules \
         share/man/man1/pq604znd.1.gz share/man/man1/pq604znd-cli.1.gz share/man/zh_CN/man1/pq604znd-cli.1.gz \
         share/bash-completion/completions/pq604znd-cli share/doc/pq604znd/README.md share/doc/pq604znd/copyright \
         share/doc/pq604znd/changelog.gz; do
  [ -e "$stage/$f" ] || fail "not installed: $f"
done
# The manual page lists the commands; the completion completes them. (Here-strings, not pipes:
# under pipefail, grep -q leaving early fails the pipe that feeds it.)
page=$(MANWIDTH=100 man -l "$stage/share/man/man1/pq604znd-cli.1.gz" 2>/dev/null) || fail "man pq604znd-cli"
for c in read write identify show decode encode virtual-radio new diff print export-csv import-csv; do
  grep -q "^ *$c " <<<"$page" || fail "the manual page does not list $c"
done
completed=$(bash -c 'source "$1"; COMP_WORDS=(pq604znd-cli im); COMP_CWORD=1; _pq604znd_cli; echo "${COMPREPLY[*]}"' _ \
            "$stage/share/bash-completion/completions/pq604znd-cli")
[ "$completed" = "import-csv" ] || fail "pq604znd-cli im<Tab> gave '$completed'"
# The udev rule names exactly the adapters the README lists.
rule_ids=$(grep -o 'idVendor}=="[0-9a-f]*", ATTRS{idProduct}=="[0-9a-f|]*"' "$stage/lib/udev/rules.d/70-pq604znd-serial.rules" |
           sed -E 's/idVendor}=="([0-9a-f]*)", ATTRS\{idProduct}=="([0-9a-f|]*)"/\1 \2/' |
           while read -r v ps; do for p in ${ps//|/ }; do echo "$v:$p"; done; done | sort)
readme_ids=$(grep -o '`[0-9a-f]\{4\}:[0-9a-f]\{4\}`' "$source/README.md" | tr -d '`' | sort -u)
[ -n "$rule_ids" ] && [ "$rule_ids" = "$readme_ids" ] || fail "udev rule and README list other adapters: $rule_ids / $readme_ids"
before=$(cd "$stage" && find . -type f -exec md5sum {} + | sort)
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LC_ALL=C.UTF-8 LANG=C.UTF-8
mkdir -p "$HOME"
cli="$stage/bin/pq604znd-cli"
out=$("$cli" identify --virtual "$work/radio.bin") || fail "identify --virtual failed"
grep -q "WD-357" <<<"$out" || fail "identify printed no model: $out"
"$cli" read --quiet --virtual "$work/radio.bin" "$work/radio.dat" || fail "read --virtual failed"
shown=$("$cli" show "$work/radio.dat") || fail "show failed"
grep -q "RPT1" <<<"$shown" || fail "show printed no channel: $shown"
# A port stored by its device path alone (the window keeps it so) is the port the tool opens.
setup="$XDG_CONFIG_HOME/PQ_604ZND/language/mysetup.ini"
mkdir -p "$(dirname "$setup")"
"$cli" virtual-radio --pty --memory "$work/radio.bin" >"$work/pty" &
radio=$!
for _ in $(seq 40); do [ -s "$work/pty" ] && break; sleep 0.25; done
printf '[language]\ncomDevice=%s\n' "$(head -n 1 "$work/pty")" >"$setup"
out=$("$cli" identify 2>&1) || fail "identify through the stored device path failed: $out"
kill "$radio"
wait "$radio" 2>/dev/null || true
rm "$setup"
# Its messages come from the installed language files: a Chinese one proves they were found.
msg=$("$cli" read --lang zh --port "$work/no-such-port" "$work/x.dat" 2>&1 || true)
grep -q "无法打开串口" <<<"$msg" || fail "no Chinese message from the installed language files: $msg"
# The window program starts (offscreen) and runs a while; as root it could write anywhere.
if [ "$(id -u)" -eq 0 ]; then
  QT_QPA_PLATFORM=offscreen "$stage/bin/pq604znd" --demo "$work/demo.bin" >/dev/null 2>&1 &
  gui=$!
  # Up once its settings are written (the start writes them); a busy machine may take a while.
  for _ in $(seq 60); do [ -e "$HOME/.config/PQ_604ZND/language/mysetup.ini" ] && break; sleep 0.5; done
  sleep 1
  kill "$gui" 2>/dev/null || true
  wait "$gui" 2>/dev/null || true
  [ -e "$HOME/.config/PQ_604ZND/language/mysetup.ini" ] || fail "the installed program kept no settings in the user's folder"
else
  echo "not root: the check that root writes nothing into the installed tree is skipped" >&2
fi
# Nothing was written into the installed tree (nor anything left beside its files).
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
  grep -q " $f\$" <<<"$listing" || fail "not in the package: $f"
done
grep -q "libqt6widgets6" <<<"$(dpkg-deb -f "$deb" Depends)" || fail "package depends on no Qt widgets library"
# Stripped programs; their symbols in the debug package.
dpkg-deb -x "$deb" "$work/unpacked"
grep -q ", stripped" <<<"$(file "$work/unpacked/usr/bin/pq604znd-cli")" || fail "pq604znd-cli is not stripped"
ls "$work"/*dbgsym*.*deb >/dev/null 2>&1 || fail "no debug symbols package"
# lintian, as a Debian maintainer runs it: no errors, no warnings.
if command -v lintian >/dev/null; then
  lint=$(lintian --pedantic --no-tag-display-limit "$deb" 2>&1 || true)
  echo "$lint" | grep -E '^[EW]: ' && fail "lintian found errors or warnings"
  echo "$lint" | grep -E '^[IP]: ' >&2 || true
else
  fail "lintian is not installed (scripts/setup.sh installs it)"
fi
echo "install, validators and package: ok ($(basename "$deb"))"
