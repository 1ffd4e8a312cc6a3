#!/usr/bin/env bash
# Whole-process figures of a running keyboard under Xvfb: start to mapped keyboard window,
# resident memory, and what the program costs while nothing happens: wake-ups (context
# switches of all its threads) per second and CPU, idle in mode 0 with the output window
# shown and while row/cell scanning at 800 ms. The wake-ups are counted once the caret
# marker's blink has timed out (10 s after the last input), as a keyboard left alone runs for
# most of its time; goals: at most 5 a second idle, at most 10 scanning. With a baseline
# revision (default: the previous commit) that revision is built too and both are shown side
# by side. Never fails a build.
# usage: bench/whole-process.sh [build-dir] [runs] [baseline-revision|none]
# BLINK_TIMEOUT_S (default 10) and MEASURE_S (default 10) change the waits.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-build}")
runs=${2:-5}
baseline=${3:-HEAD~1}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$runs" "$baseline"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${tree:-}" ] && git -C "$here" worktree remove --force "$tree" >/dev/null 2>&1' EXIT

now_ms() { date +%s%3N; }
set_items() { # file line=value... (keeps CR LF)
  local file=$1; shift
  for pair in "$@"; do
    local line=${pair%%=*} value=${pair#*=}
    awk -v key="Item$line" -v value="$value" 'BEGIN { FS = "=" }
      { sub(/\r$/, ""); if ($1 == key) print key "=" value "\r"; else print $0 "\r" }' "$file" >"$file.new"
    mv "$file.new" "$file"
  done
}
start() { # folder -> pid of the program, once its keyboard window is mapped
  (cd "$1" && exec ./clavimo >/dev/null 2>&1) &
  local pid=$!
  until xdotool search --onlyvisible --pid "$pid" --name '^Clavimo$' >/dev/null 2>&1; do sleep 0.01; done
  echo "$pid"
}
stop() { # pid: closes as a user would, so that the profile is written
  local window
  window=$(xdotool search --onlyvisible --pid "$1" --name '^Clavimo$' 2>/dev/null | head -1)
  [ -n "$window" ] && xdotool windowactivate --sync "$window" key F10 >/dev/null 2>&1
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill "$1" 2>/dev/null; wait "$1" 2>/dev/null
}
switches() { # pid: context switches of all its threads so far
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n + 0 }'
}
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }
quiet() { # pid seconds -> "wake-ups per second" "CPU per cent"
  local w1 c1 w2 c2
  w1=$(switches "$1"); c1=$(cpu_ticks "$1")
  sleep "$2"
  w2=$(switches "$1"); c2=$(cpu_ticks "$1")
  awk -v w=$((w2 - w1)) -v c=$((c2 - c1)) -v s="$2" -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%.1f %.2f\n", w / s, 100 * c / hz / s }'
}

measure() { # build-dir -> lines "figure|value"
  local folder=$work/run-$RANDOM total=0 pid
  mkdir -p "$folder"
  cp "$1/clavimo" "$folder/"
  find "$1" -maxdepth 1 -type f \( -name '*.wav' -o -name '*.txt' -o -name '*.png' \) -exec cp {} "$folder/" \;
  for i in $(seq "$runs"); do
    local t0; t0=$(now_ms)
    pid=$(start "$folder")
    total=$(( total + $(now_ms) - t0 ))
    if [ "$i" -eq "$runs" ]; then
      sleep 2
      echo "resident memory (KiB)|$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)"
    fi
    stop "$pid"
  done
  echo "start to mapped keyboard (mean, ms)|$(( total / runs ))"
  # Idle in mode 0 with the output window shown, then row/cell scanning at 800 ms.
  local mode label
  for mode in 0 1; do
    set_items "$folder/clavimo.ini" 1=$mode 101=1 18=800 19=800
    pid=$(start "$folder")
    sleep $(( ${BLINK_TIMEOUT_S:-10} + 2 )) # start-up settles, the marker's blink times out
    read -r rate cpu < <(quiet "$pid" "${MEASURE_S:-10}")
    label=$([ "$mode" = 0 ] && echo "idle mode 0" || echo "scanning 800 ms")
    echo "$label: wake-ups per second (goal <= $([ "$mode" = 0 ] && echo 5 || echo 10))|$rate"
    echo "$label: CPU (% of a core)|$cpu"
    stop "$pid"
  done
}

base_build=""
if [ "$baseline" != none ] && rev=$(git -C "$here" rev-parse --verify -q "$baseline^{commit}"); then
  tree=$work/baseline-src
  base_build=$here/build-baseline-${rev:0:12}
  if [ ! -x "$base_build/clavimo" ]; then
    echo "building $baseline (${rev:0:12}) into $base_build ..." >&2
    git -C "$here" worktree add --detach "$tree" "$rev" >/dev/null 2>&1 &&
      cmake -S "$tree" -B "$base_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCLAVIMO_BUILD_TESTS=OFF -DCLAVIMO_BUILD_BENCH=OFF >/dev/null &&
      cmake --build "$base_build" --target clavimo >/dev/null || base_build=""
  fi
fi

measure "$build" >"$work/now"
if [ -n "$base_build" ]; then
  measure "$base_build" >"$work/base"
  printf '%-50s %12s %12s\n' "figure" "this build" "$baseline"
  paste -d'|' "$work/now" "$work/base" | awk -F'|' '{ printf "%-42s %12s %12s\n", $1, $2, $4 }'
else
  printf '%-50s %12s\n' "figure" "value"
  awk -F'|' '{ printf "%-50s %12s\n", $1, $2 }' "$work/now"
fi
