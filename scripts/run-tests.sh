#!/usr/bin/env bash
# Installs what is missing, builds from scratch into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset"
cmake --build --preset "$preset"
# Audio tests need a sound server and a speech server; start private ones when there are
# none, and stop the speech server after.
source scripts/start-test-audio.sh
trap stop_test_audio EXIT
ctest --preset "$preset" "$@"
# The unit and widget levels again under AddressSanitizer and UndefinedBehaviorSanitizer
# (skipped when the caller picked tests of their own).
if [ "$#" -eq 0 ]; then
  cmake --preset sanitize
  cmake --build --preset sanitize
  ctest --preset sanitize
fi
