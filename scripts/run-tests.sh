#!/usr/bin/env bash
# Installs what is missing, builds from scratch into build/ and runs every test. In CI (CI=true)
# it also fuzzes every reader of outside input for a bounded time and runs a short soak. The
# time of each phase is printed at the end, also when a phase fails.
set -euo pipefail
cd "$(dirname "$0")/.."
phases=()
timed() { # name command...: runs the command and keeps its wall-clock time
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  phases+=("$(printf '%-34s %5d s%s' "$name" $((SECONDS - start)) "$([ "$status" -eq 0 ] || echo "  (failed: $status)")")")
  return "$status"
}
total_start=$SECONDS
print_phases() {
  echo
  echo "phase                              time"
  printf '%s\n' "${phases[@]}"
  printf '%-34s %5d s\n' "total" $((SECONDS - total_start))
}
# Each test group's output is kept, so that what failed, and why, is repeated at the very end
# where a CI log's tail shows it.
logs=$(mktemp -d)
tested() { # name log-name ctest-arguments...: a timed ctest run whose output is kept
  local name=$1 log=$logs/$2.log
  shift 2
  timed "$name" bash -c 'set -o pipefail; "$@" 2>&1 | tee "$0"' "$log" ctest --output-on-failure "$@"
}
print_failures() {
  local log
  for log in "$logs"/*.log; do
    [ -f "$log" ] && grep -q "tests FAILED" "$log" || continue
    echo
    echo "failed in $(basename "$log" .log):"
    sed -n '/The following tests FAILED/,$p' "$log" | grep -v "^Errors while running"
    echo "why (the failing checks):"
    grep -E "Failure$|Expected|actual|Which is|FAIL:|not ok|error:|timed out|Timeout" "$log" | tail -40
  done
}
finish() {
  if declare -F stop_test_audio >/dev/null; then stop_test_audio; fi
  print_failures
  print_phases
  rm -rf "$logs"
}
trap finish EXIT

timed "install packages" bash scripts/install-deps.sh
preset=default
[ "${CI:-}" = "true" ] && preset=ci
# Compiler cache where the machine keeps one: a fresh clone then compiles only what changed
# (without one, Qt's headers are precompiled instead).
cache=()
if command -v ccache >/dev/null 2>&1; then
  cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
timed "configure" cmake --preset "$preset" "${cache[@]}"
timed "build" cmake --build --preset "$preset"
# Audio tests need a sound server and a speech server; start private ones when there are
# none, and stop the speech server after.
source scripts/start-test-audio.sh
if [ "$#" -gt 0 ]; then
  tested "ctest $*" chosen --preset "$preset" "$@"
  exit
fi
# Two groups, each timed (ctest's label summary splits each group's time by label). The unit and
# widget tests (and the check of what the executable links) are many short processes: two at a time. An X11 test runs beside the audio tests
# (X11 tests stay one at a time, and the ones that sound take the audio tests' lock too).
status=0
tested "ctest unit + widget + build (-j2)" unit-widget --preset "$preset" -L '^(unit|widget|build)$' -j2 || status=1
# These drive a real X server and real sound and speech servers beside each other on a loaded
# machine: a test whose timing lost to the load gets one more run, and the log says so.
tested "ctest x11 + audio + bench (-j2)" x11-audio --preset "$preset" -L '^(x11|audio|bench)$' -j2 \
  --repeat until-pass:2 || status=1
# The unit and widget levels again under AddressSanitizer and UndefinedBehaviorSanitizer.
timed "sanitize configure" cmake --preset sanitize "${cache[@]}" || status=1
timed "sanitize build" cmake --build --preset sanitize || status=1
tested "sanitize ctest (-j2)" sanitize --preset sanitize -j2 || status=1
if [ "${CI:-}" = "true" ]; then
  # Every reader of outside input fuzzed for a bounded time (scripts/fuzz.sh: longer runs).
  timed "fuzz configure" cmake --preset fuzz "${cache[@]}" || status=1
  timed "fuzz build" cmake --build --preset fuzz || status=1
  timed "fuzz (${CLAVIMO_FUZZ_SECONDS:-40} s a target)" bash scripts/fuzz.sh "${CLAVIMO_FUZZ_SECONDS:-40}" || status=1
  # A short soak: the real program for a few minutes, its memory flat after the warm-up.
  timed "soak (4 min)" env CLAVIMO_SOAK_PHASE_SECONDS=30 bench/soak.sh build 4 20 120 || status=1
fi
exit "$status"
