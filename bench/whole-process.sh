#!/usr/bin/env bash
# Whole-process figures of a running keyboard under Xvfb: start to mapped keyboard window,
# resident memory, and CPU time used while idle. Prints a table; never fails a build.
# usage: bench/whole-process.sh [build-dir] [runs]
set -uo pipefail
build=$(readlink -f "${1:-build}")
runs=${2:-5}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$build" "$runs"
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$build/clavimo" "$folder/"
find "$build" -maxdepth 1 -type f \( -name '*.wav' -o -name '*.txt' -o -name '*.png' \) -exec cp {} "$folder/" \;

now_ms() { date +%s%3N; }
total=0
for i in $(seq "$runs"); do
  start=$(now_ms)
  (cd "$folder" && exec ./clavimo >/dev/null 2>&1) &
  pid=$!
  until xdotool search --onlyvisible --name '^Clavimo$' >/dev/null 2>&1; do sleep 0.01; done
  elapsed=$(( $(now_ms) - start ))
  total=$(( total + elapsed ))
  if [ "$i" -eq "$runs" ]; then
    sleep 2
    rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
    read -r u1 s1 < <(awk '{print $14, $15}' /proc/$pid/stat)
    sleep 10
    read -r u2 s2 < <(awk '{print $14, $15}' /proc/$pid/stat)
    ticks=$(getconf CLK_TCK)
    idle_ms=$(( (u2 + s2 - u1 - s1) * 1000 / ticks ))
    wakeups=$(awk '/voluntary_ctxt_switches/ && !/non/ {print $2}' /proc/$pid/status)
  fi
  kill "$pid"; wait "$pid" 2>/dev/null
done
printf '%-40s %10s\n' "figure" "value"
printf '%-40s %10s\n' "start to mapped keyboard (mean, ms)" "$(( total / runs ))"
printf '%-40s %10s\n' "resident memory (KiB)" "$rss"
printf '%-40s %10s\n' "CPU time in 10 s idle (ms)" "$idle_ms"
printf '%-40s %10s\n' "voluntary context switches (total)" "$wakeups"

# Idle with a 5 MB text in the output window: the caption tick must not walk it.
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "line %06d of a long text written over many days\r\n", i }' \
  >"$folder/CurrentWork.txt"
(cd "$folder" && exec ./clavimo >/dev/null 2>&1) &
pid=$!
until xdotool search --onlyvisible --name '^Clavimo$' >/dev/null 2>&1; do sleep 0.01; done
sleep 3
read -r u1 s1 < <(awk '{print $14, $15}' /proc/$pid/stat)
sleep 10
read -r u2 s2 < <(awk '{print $14, $15}' /proc/$pid/stat)
kill "$pid"; wait "$pid" 2>/dev/null
printf '%-40s %10s\n' "CPU time in 10 s idle, 5 MB text (ms)" "$(( (u2 + s2 - u1 - s1) * 1000 / $(getconf CLK_TCK) ))"
