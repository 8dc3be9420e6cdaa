#!/usr/bin/env bash
# Sets up a fresh machine, builds once per configuration and runs every test suite:
# all suites on the optimised build, the unit and folder tests again under the sanitizers,
# the Windows build's tests under Wine, and beside them a packager's plain build and install.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh

cmake --preset default >/dev/null
cmake --preset sanitizers >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset default
cmake --build --preset sanitizers
cmake --build --preset windows

KELVARA_TRABAJOS=4 scripts/probar_instalacion.sh > build/instalacion.log 2>&1 &
instalacion=$!
ctest --preset sanitizers > build/sanitizers/ctest.log 2>&1 &
sanitizadores=$!
ctest --preset windows > build/windows/ctest.log 2>&1 &
windows=$!
estado=0
ctest --preset default || estado=$?
wait "$sanitizadores" || estado=$?
wait "$windows" || estado=$?
echo "--- unit and folder tests under AddressSanitizer and UndefinedBehaviorSanitizer"
tail -n 40 build/sanitizers/ctest.log
echo "--- Windows build's tests under Wine"
tail -n 40 build/windows/ctest.log
echo "--- plain Release build with Debian's hardening flags, installed into a staging folder"
wait "$instalacion" || { estado=$?; tail -n 40 build/instalacion.log; }
tail -n 1 build/instalacion.log
exit "$estado"
