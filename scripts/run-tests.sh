#!/usr/bin/env bash
# Installs what is missing, builds from scratch into build/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset=default
[ "${CI:-}" = "true" ] && preset=ci
cmake --preset "$preset"
cmake --build --preset "$preset"
# Audio tests need a sound server; start a private one with a null sink when there is none.
source scripts/start-test-audio.sh
ctest --preset "$preset" "$@"
