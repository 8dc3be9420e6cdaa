#!/usr/bin/env bash
# Sets up a fresh machine, builds Kelvara and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh
cmake --preset default >/dev/null
cmake --build --preset default --target kelvara
exec build/default/kelvara
