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
