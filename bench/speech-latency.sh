#!/usr/bin/env bash
# SPEAKA to the first audible sample, speech-dispatcher and the eSpeak NG fallback, on the
# private sound and speech servers of the tests. Prints a table; never fails a build.
# usage: bench/speech-latency.sh [build-dir] [runs]
set -uo pipefail
cd "$(dirname "$0")/.."
build=$(readlink -f "${1:-build}")
source scripts/start-test-audio.sh
trap stop_test_audio EXIT
"$build/clavimo_speech_bench" "${2:-5}"
