#!/usr/bin/env bash
# Set-up, build, then start the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/pq604znd "$@"
