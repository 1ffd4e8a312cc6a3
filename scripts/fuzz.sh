#!/usr/bin/env bash
# Runs every libFuzzer target of the "fuzz" preset for a bounded time each, starting from the
# seeds (tests/fuzz/seeds, the shipped data, the seed writer's binary files) and the corpus kept
# in build-fuzz/fuzz-corpus by earlier runs. A crash, leak or time-out leaves its input in
# build-fuzz/fuzz-findings and makes the run fail.
# usage: scripts/fuzz.sh [seconds-per-target] [target...]     (build first: cmake --build --preset fuzz)
set -uo pipefail
cd "$(dirname "$0")/.."
here=$PWD
seconds=${1:-45}
shift || true
build=$here/build-fuzz
fuzz=$build/fuzz
[ -x "$fuzz/fuzz_seed_writer" ] || { echo "no fuzz build in $build: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 2; }
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  mapfile -t targets < <(find "$fuzz" -maxdepth 1 -type f -name 'fuzz_*' -executable ! -name fuzz_seed_writer -printf '%f\n' | sort)
fi

seeds=$build/fuzz-seeds
rm -rf "$seeds"
mkdir -p "$seeds"
cp -r tests/fuzz/seeds/. "$seeds/"
"$fuzz/fuzz_seed_writer" "$seeds" >/dev/null 2>&1 || { echo "the seed writer failed" >&2; exit 1; }
mv "$seeds/language_model" "$seeds/fuzz_language_model"
mv "$seeds/user_model" "$seeds/fuzz_user_model"
# The shipped data and built-in tables are seeds as they are.
mkdir -p "$seeds/fuzz_key_file" "$seeds/fuzz_language_file" "$seeds/fuzz_vocabulary" "$seeds/fuzz_work_file"
cp data/keyboards/*.txt src/keyboard/DefaultKeys.txt "$seeds/fuzz_key_file/"
cp src/localisation/tables/*.lng "$seeds/fuzz_language_file/"
for f in data/vocabularies/Words3000-*.txt; do head -c 3000 "$f" >"$seeds/fuzz_vocabulary/$(basename "$f")"; done
cp README.md "$seeds/fuzz_work_file/"

max_len() { # target -> the longest input worth trying
  case $1 in
    fuzz_language_file) echo 65536 ;;       # a table has 313 lines
    fuzz_language_model|fuzz_profile) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

# The targets write their inputs to files: in memory when the machine has a tmpfs, where a save's
# wait for the disk costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
findings=$build/fuzz-findings
mkdir -p "$findings"
failed=()
for target in "${targets[@]}"; do
  corpus=$build/fuzz-corpus/$target
  mkdir -p "$corpus" "$seeds/$target"
  extra=()
  [ "$target" = fuzz_command ] && extra+=(-dict=tests/fuzz/commands.dict)
  start=$SECONDS
  # Leaks are looked for at exit only: Qt keeps caches for the whole process.
  ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "$fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$(max_len "$target")" \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "${extra[@]}" "$corpus" "$seeds/$target" \
    >"$build/fuzz-$target.log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-$target.log")
  cov=$(grep -o 'cov: [0-9]*' "$build/fuzz-$target.log" | tail -1)
  printf '%-22s %4d s %9s runs  %-10s %s\n' "$target" $(( SECONDS - start )) "${runs:-?}" "${cov:-}" \
    "$([ "$status" -eq 0 ] && echo ok || echo "FOUND (exit $status), see $build/fuzz-$target.log")"
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    grep -A25 -m1 'ERROR:\|runtime error\|SUMMARY' "$build/fuzz-$target.log" | head -40 >&2
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
