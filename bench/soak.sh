#!/usr/bin/env bash
# Soak: the real program under Xvfb for a given time, alternating row/cell scanning and the gaze
# mouse, with random switch taps and holds, pointer moves, command keys and a growing text in the
# output window. Every sample prints resident memory, open file descriptors, threads and the X
# resources the program holds (xrestop). Fails when the program dies or when resident memory
# grows by more than CLAVIMO_SOAK_MAX_GROWTH_KB (default 2048) from the end of the warm-up to the
# end of the run.
# usage: bench/soak.sh [build-dir] [minutes] [seconds-between-samples] [warm-up-seconds]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-build}")
minutes=${2:-3}
every=${3:-30}
warmup=${4:-60}
max_growth=${CLAVIMO_SOAK_MAX_GROWTH_KB:-2048}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" "$build" "$minutes" "$every" "$warmup"
fi
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
RANDOM=${CLAVIMO_SOAK_SEED:-1}

# A program folder with its data files and a profile of its own: scanning at 400 ms with the
# output window shown, a hold of 100 ms selects (so short taps are rejected, longer holds
# select, and a gaze dwell is short), and a keyboard whose menu-like keys switch modes instead.
folder=$work/program
mkdir -p "$folder"
cp "$build/clavimo" "$folder/"
find "$build" -maxdepth 1 -type f \( -name '*.wav' -o -name '*.txt' -o -name '*.png' -o -name '*.clm' -o -name '*.so' \) \
  ! -name 'CMake*' -exec cp {} "$folder/" \;
# Keys that would open dialogs, send text elsewhere or change the keys under the pointer (the
# shift level) become mode switches, spoken text and a save under a name of its own.
sed -e 's/^\[M\]#Macros#macros/GAZE#SETPARAM,1,5#gaze/' \
  -e 's/^+Words#Vocabulary#words plus/SCAN#SETPARAM,1,1#scan/' \
  -e 's/^SEND#SENDMEMOTARGET#send text/SAY#SPEAKA#say/' \
  -e 's/^SHIFT#SHIFT#shift/KEEP#SAVEFILE,Soak-Work.txt#keep/' \
  "$here/data/keyboards/Keys-Scan-En.txt" >"$folder/Keys-Soak.txt"
key_index() { # label -> position among the key lines (row by row, 10 columns)
  grep -v '^\\\\' "$folder/Keys-Soak.txt" | awk -F'#' -v label="$1" '$1 == label { print NR - 1; exit }'
}
gaze_key=$(key_index GAZE) scan_key=$(key_index SCAN)
printf '[TApplication.FormSettings.settings1_Lines]\r\nCount=218\r\nItem1=1\r\nItem6=Keys-Soak.txt\r\nItem14=100\r\nItem15=4000\r\nItem18=400\r\nItem19=400\r\nItem101=1\r\n' \
  >"$folder/clavimo.ini"

(cd "$folder" && QT_QPA_PLATFORM=xcb exec ./clavimo >"$work/stdout.txt" 2>"$work/stderr.txt") &
pid=$!
keyboard=""
for _ in $(seq 300); do
  keyboard=$(xdotool search --onlyvisible --pid "$pid" --name '^Clavimo$' 2>/dev/null | head -1)
  [ -n "$keyboard" ] && break
  sleep 0.1
done
[ -n "$keyboard" ] || { echo "soak: no keyboard window" >&2; exit 1; }
sleep 2

alive() { kill -0 "$pid" 2>/dev/null; }
focus_keyboard() { # until the X server reports the focus on the keyboard window
  for _ in $(seq 30); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$keyboard" ] && return 0
    xdotool windowactivate --sync "$keyboard" >/dev/null 2>&1 || xdotool windowfocus --sync "$keyboard" >/dev/null 2>&1
    sleep 0.1
  done
  return 1
}
# The key grid: 10 x 7 cells in the window below its menu bar, above the bar under the keys.
eval "$(xwininfo -id "$keyboard" | awk '/Absolute upper-left X/ {print "wx=" $4} /Absolute upper-left Y/ {print "wy=" $4}
  / Width:/ {print "ww=" $2} / Height:/ {print "wh=" $2}')"
cell_point() { # index -> "x y" on the screen, the centre of the cell
  local col=$(( $1 % 10 )) row=$(( $1 / 10 )) top=$(( wh / 10 )) height=$(( wh * 8 / 10 ))
  echo "$(( wx + ww * (2 * col + 1) / 20 )) $(( wy + top + height * (2 * row + 1) / 14 ))"
}
# A point anywhere but on the output window: without a window manager the focus moves to the
# window the pointer rests on there, and the switch presses would go to the text.
output=$(xdotool search --onlyvisible --pid "$pid" --name '^X[0-9]+  Y' 2>/dev/null | head -1)
eval "$(xwininfo -id "${output:-$keyboard}" | awk '/Absolute upper-left X/ {print "ox=" $4} /Absolute upper-left Y/ {print "oy=" $4}
  / Width:/ {print "ow=" $2} / Height:/ {print "oh=" $2}')"
random_point() {
  local x y
  while :; do
    x=$(( RANDOM % 1280 )) y=$(( RANDOM % 1024 ))
    [ "$x" -ge "$ox" ] && [ "$x" -lt $(( ox + ow )) ] && [ "$y" -ge "$oy" ] && [ "$y" -lt $(( oy + oh )) ] || break
  done
  echo "$x $y"
}
current_mode() { tr -d '\r' <"$folder/clavimo.log" | sed -n 's/.*: Mode \([0-9]*\)$/\1/p' | tail -1; }
mode_count() { # switches into a mode (a rebuild logs the mode again without a switch)
  tr -d '\r' <"$folder/clavimo.log" | sed -n 's/.*: Mode \([0-9]*\)$/\1/p' |
    awk -v mode="$1" '$1 != last { if ($1 == mode) n++; last = $1 } END { print n + 0 }'
}
# Switches by clicking the mode key, with mouse selection turned on (F6) while scanning.
switch_mode() { # wanted-mode (1 or 12)
  local key=$gaze_key tries
  [ "$1" = 1 ] && key=$scan_key
  for tries in 1 2 3; do
    [ "$(current_mode)" = "$1" ] && return 0
    focus_keyboard
    [ "$(current_mode)" = 1 ] && xdotool key F6
    sleep 0.3
    # shellcheck disable=SC2046
    # A click held past the selection threshold, as pointer selection is timed like a switch.
    xdotool mousemove $(cell_point "$key") mousedown 1; sleep 0.3; xdotool mouseup 1
    for _ in $(seq 30); do [ "$(current_mode)" = "$1" ] && return 0; sleep 0.1; done
  done
  echo "soak: could not switch to mode $1 (still $(current_mode); the focus on '$(xdotool getwindowfocus getwindowname 2>/dev/null)')" >&2
}

x_resources() { # -> "windows GCs pixmaps total-bytes" of the X clients but the server and xrestop
  # Xvfb names no process for a client: every client but xrestop and the server's own (resource
  # base 0) belongs to the program (its Qt connection and the platform layer's own).
  xrestop -b -m 1 2>/dev/null | awk '
    /^[0-9]+ - / { skip = ($0 ~ / - xrestop /) }
    /res_base/ { if ($3 == "0") skip = 1 }
    /^\twindows/ && !skip { w += $3 } /^\tGCs/ && !skip { g += $3 } /^\tpixmaps/ && !skip { p += $3 }
    /^\ttotal bytes/ && !skip { sub(/~/, "", $4); t += $4 }
    END { print w + 0, g + 0, p + 0, t + 0 }'
}
text_length() { # the output window's caption ends with the caret position
  xdotool search --onlyvisible --pid "$pid" --name '^X[0-9]+  Y' getwindowname %@ 2>/dev/null |
    sed -n 's/.*P\([0-9]*\)$/\1/p' | head -1
}
samples=$work/samples
start=$SECONDS
sample() {
  local rss fds threads
  rss=$(awk '/VmRSS/ {print $2}' /proc/"$pid"/status)
  threads=$(awk '/Threads/ {print $2}' /proc/"$pid"/status)
  fds=$(ls /proc/"$pid"/fd | wc -l)
  echo "$(( SECONDS - start )) $rss $fds $threads $(x_resources) $(current_mode) $(text_length)" | tee -a "$samples"
}
echo "seconds RSS-KiB fds threads X-windows X-GCs X-pixmaps X-bytes mode text-length"
sample
next_sample=$(( start + every ))
end=$(( start + minutes * 60 ))
phase_length=${CLAVIMO_SOAK_PHASE_SECONDS:-60}
focus_keyboard
while [ "$SECONDS" -lt "$end" ]; do
  alive || { echo "soak: the program died after $(( SECONDS - start )) s" >&2; cat "$work/stderr.txt" >&2; exit 1; }
  # Phases of a minute: row/cell scanning, then the gaze mouse.
  if [ $(( (SECONDS - start) / phase_length % 2 )) -eq 0 ]; then want=1; else want=12; fi
  [ "$(current_mode)" != "$want" ] && switch_mode "$want"
  focus_keyboard
  if [ "$want" = 1 ]; then
    case $(( RANDOM % 4 )) in
      0) xdotool key space ;;                                                        # a tap
      1|2) xdotool keydown space; sleep "0.$(( 15 + RANDOM % 70 ))"; xdotool keyup space ;; # a hold
      3) xdotool mousemove $(random_point) ;;
    esac
    sleep "0.$(( 2 + RANDOM % 8 ))"
  else
    cell=$(( RANDOM % 70 ))
    if [ "$cell" != "$gaze_key" ] && [ "$cell" != "$scan_key" ]; then
      # shellcheck disable=SC2046
      xdotool mousemove $(cell_point "$cell")
    else
      xdotool mousemove $(( RANDOM % 1280 )) 1020 # looking away, below every window
    fi
    sleep "0.$(( 5 + RANDOM % 50 ))"
  fi
  if [ "$SECONDS" -ge "$next_sample" ]; then sample; next_sample=$(( next_sample + every )); fi
done
sample
alive || { echo "soak: the program died" >&2; exit 1; }

# Close as a user would, from row/cell scanning (pressing F10 again when the first press was not
# taken); the program must end by itself.
switch_mode 1
xdotool mousemove 1270 1020
presses=0
for _ in 1 2 3; do
  focus_keyboard
  xdotool key F10
  presses=$((presses + 1))
  for _ in $(seq 50); do alive || break; sleep 0.1; done
  alive || break
done
[ "$presses" -gt 1 ] && echo "soak: F10 pressed $presses times" >&2
if alive; then
  # Seen now and then without a window manager: the focus stays on the output window and F10
  # goes there. SIGTERM closes the program as a logout would; it must still end by itself.
  echo "soak: F10 was not taken (the focus on '$(xdotool getwindowfocus getwindowname 2>/dev/null)'); closing with SIGTERM" >&2
  kill -TERM "$pid"
  for _ in $(seq 100); do alive || break; sleep 0.1; done
fi
if alive; then
  echo "soak: the program did not close; the end of its log:" >&2
  tail -5 "$folder/clavimo.log" >&2
  exit 1
fi
pid=""

after_warmup=$(awk -v w="$warmup" '$1 >= w { print $2; exit }' "$samples")
last=$(tail -1 "$samples" | awk '{print $2}')
echo "modes: $(mode_count 1) switches to scanning, $(mode_count 12) to the gaze mouse; $(wc -c <"$folder/CurrentWork.txt" 2>/dev/null || echo 0) bytes of text at the end"
echo "resident memory: ${after_warmup:-?} KiB after the warm-up (${warmup} s), $last KiB at the end"
if [ -n "$after_warmup" ] && [ $(( last - after_warmup )) -gt "$max_growth" ]; then
  echo "soak: resident memory grew by $(( last - after_warmup )) KiB (at most $max_growth)" >&2
  exit 1
fi
