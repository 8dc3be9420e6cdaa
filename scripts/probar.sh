#!/usr/bin/env bash
# Sets up a fresh machine, builds once per configuration and runs every test suite:
# all suites on the optimised build, the unit and folder tests again under the sanitizers,
# and the Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/dependencias.sh

cmake --preset default >/dev/null
cmake --preset sanitizers >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset default
cmake --build --preset sanitizers
cmake --build --preset windows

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
exit "$estado"
