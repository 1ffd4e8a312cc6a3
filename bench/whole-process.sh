#!/usr/bin/env bash
# Whole-process figures of a running keyboard under Xvfb. First, side by side in one run with
# two other on-screen keyboards (Onboard and xvkbd, installed here when missing): start to the
# first paint of the keyboard window and to its painted keyboard (the last paint before a quiet
# spell), the CPU spent until then and by 3 s, and the resident memory 3 s after the start, with the
# language model loaded and learning on (medians of the runs). Goals: painted keyboard at most
# 2 x xvkbd's, start-up CPU at most 1.2 x xvkbd's, resident memory at most 40 MB. Then what
# the program costs while nothing happens: wake-ups (context
# switches of all its threads) per second and CPU, idle in mode 0 with the output window
# shown, while row/cell scanning at 800 ms and while the clock mode's hands turn. The wake-ups are counted once the caret
# marker's blink has timed out (10 s after the last input), as a keyboard left alone runs for
# most of its time; goals: at most 5 a second idle, at most 10 scanning. With a baseline
# revision (default: the previous commit) that revision is built too and both are shown side
# by side. Never fails a build.
# usage: bench/whole-process.sh [build-dir] [runs] [baseline-revision|none]
# BLINK_TIMEOUT_S (default 10) and MEASURE_S (default 10) change the waits; PEERS=none leaves
# the other keyboards out; WHOLE_PROCESS_TRACE=1 prints every start's raw figures.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-build}")
runs=${2:-5}
baseline=${3:-HEAD~1}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$runs" "$baseline"
fi
probe=$build/clavimo_first_paint
if [ ! -x "$probe" ]; then
  echo "whole-process: $probe is missing (build the bench with libxdamage-dev installed)" >&2
  exit 1
fi
peers=()
if [ "${PEERS:-}" != none ]; then
  missing=()
  for p in onboard xvkbd dbus; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p"); done
  if [ "${#missing[@]}" -gt 0 ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
      { $sudo apt-get update >/dev/null 2>&1 && $sudo apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null 2>&1; }
  fi
  command -v xvkbd >/dev/null && peers+=(xvkbd)
  command -v onboard >/dev/null && command -v dbus-run-session >/dev/null && peers+=(onboard)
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
stop() { # pid: a termination request closes like the window's close: text and profile written
  kill "$1" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null; wait "$1" 2>/dev/null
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

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
startup() { # folder command name-regex -> lines "figure|value", medians of the runs
  local folder=$1 command=$2 name=$3 i
  : >"$work/startup"
  for i in $(seq "$runs"); do
    rm -f "$folder/.clavimo.lock"
    if [ "$command" = onboard ]; then
      (cd "$folder" && dbus-run-session -- "$probe" "$name" 500 3000 -- onboard 2>/dev/null) >>"$work/startup"
    else
      (cd "$folder" && "$probe" "$name" 500 3000 -- "$command" 2>/dev/null) >>"$work/startup"
    fi
  done
  [ -n "${WHOLE_PROCESS_TRACE:-}" ] && sed "s|^|$command: |" "$work/startup" >&2
  echo "start to first paint (median, ms)|$(awk '{ print $1 }' "$work/startup" | median)"
  echo "start to painted keyboard (median, ms)|$(awk '{ print $2 }' "$work/startup" | median)"
  echo "CPU to the painted keyboard (median, ms)|$(awk '{ print $3 }' "$work/startup" | median)"
  echo "CPU by 3 s (median, ms)|$(awk '{ print $4 }' "$work/startup" | median)"
  echo "resident memory at 3 s (median, KiB)|$(awk '{ print $5 }' "$work/startup" | median)"
}

measure() { # build-dir -> lines "figure|value"
  local folder=$work/run-$RANDOM pid
  mkdir -p "$folder"
  cp "$1/clavimo" "$folder/"
  find "$1" -maxdepth 1 -type f \( -name '*.wav' -o -name '*.txt' -o -name '*.png' -o -name '*.clm' -o -name '*.so' \) \
    -exec cp {} "$folder/" \;
  pid=$(start "$folder") && stop "$pid" # writes the default profile, and warms the caches
  set_items "$folder/clavimo.ini" 1=0
  startup "$folder" ./clavimo '^Clavimo$'
  # Idle in mode 0 with the output window shown, row/cell scanning at 800 ms, and the clock
  # mode with its hands turning on every key of the default keyboard.
  local mode label goal
  for mode in 0 1 6; do
    set_items "$folder/clavimo.ini" 1=$mode 101=1 18=800 19=800
    pid=$(start "$folder")
    sleep $(( ${BLINK_TIMEOUT_S:-10} + 2 )) # start-up settles, the marker's blink times out
    read -r rate cpu < <(quiet "$pid" "${MEASURE_S:-10}")
    case $mode in
      0) label="idle mode 0" goal=" (goal <= 5)" ;;
      1) label="scanning 800 ms" goal=" (goal <= 10)" ;;
      6) label="clock hands turning" goal="" ;;
    esac
    echo "$label: wake-ups per second$goal|$rate"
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
# Side by side: Clavimo (mode 0, the language model loaded, learning on) and the other keyboards.
side_by_side() {
  grep -E '^(start to|CPU to|CPU by|resident memory at)' "$work/now" >"$work/side-clavimo"
  local peer files=("$work/side-clavimo") header
  mkdir -p "$work/peer"
  for peer in "${peers[@]}"; do
    case $peer in
      xvkbd) startup "$work/peer" xvkbd '^xvkbd' >"$work/side-$peer" ;;
      onboard) startup "$work/peer" onboard '^Onboard$' >"$work/side-$peer" ;;
    esac
    files+=("$work/side-$peer")
  done
  printf -v header '%-42s %10s' "figure" "Clavimo"
  for peer in "${peers[@]}"; do printf -v header '%s %10s' "$header" "$peer"; done
  echo "$header"
  paste -d'|' "${files[@]}" | awk -F'|' -v n="${#files[@]}" '{ line = sprintf("%-42s", $1);
    for (i = 1; i <= n; ++i) line = line sprintf(" %10s", $(2 * i)); print line }'
  if [ -f "$work/side-xvkbd" ]; then
    paste -d'|' "$work/side-clavimo" "$work/side-xvkbd" | awk -F'|' '
      /^start to painted keyboard/ { printf "painted keyboard: %.2f x xvkbd (goal <= 2)\n", $2 / $4 }
      /^start to first paint/ { printf "first paint: %.2f x xvkbd\n", $2 / $4 }
      /CPU to the painted/ { printf "CPU to the painted keyboard: %.2f x xvkbd (goal <= 1.2)\n", $2 / $4 }
      /CPU by 3 s/ { printf "CPU by 3 s: %.2f x xvkbd\n", $2 / $4 }'
  fi
  if [ -f "$work/side-onboard" ]; then
    paste -d'|' "$work/side-clavimo" "$work/side-onboard" | awk -F'|' '
      /^start to painted keyboard/ { printf "painted keyboard: %.2f x Onboard\n", $2 / $4 }
      /resident memory/ { printf "resident memory: %.2f x Onboard\n", $2 / $4 }'
  fi
  awk -F'|' '/resident memory/ { printf "resident memory: %.1f MB (goal <= 40)\n", $2 * 1024 / 1e6 }' "$work/side-clavimo"
  echo
}
side_by_side
if [ -n "$base_build" ]; then
  measure "$base_build" >"$work/base"
  printf '%-50s %12s %12s\n' "figure" "this build" "$baseline"
  paste -d'|' "$work/now" "$work/base" | awk -F'|' '{ printf "%-42s %12s %12s\n", $1, $2, $4 }'
else
  printf '%-50s %12s\n' "figure" "value"
  awk -F'|' '{ printf "%-50s %12s\n", $1, $2 }' "$work/now"
fi
