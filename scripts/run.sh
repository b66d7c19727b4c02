#!/usr/bin/env bash
# Set-up, build, then start the program against the built-in demo radio (no hardware
# needed). Its memory is kept between runs in the file below. For a real radio start
# build/pq604znd directly (optionally with --port DEVICE).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
DEMO_FILE="${PQ_DEMO_FILE:-${XDG_DATA_HOME:-$HOME/.local/share}/PQ_604ZND/demo-radio.bin}"
exec build/pq604znd --demo "$DEMO_FILE" "$@"
