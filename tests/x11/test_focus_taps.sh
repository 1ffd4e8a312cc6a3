# A switch that taps (press and release a few milliseconds apart, as `xdotool key` and many
# switch interfaces send them) through every command that moves the focus to another
# application and back: every tap after the command must act. In mode 0 the command runs on
# the key-down, so the tap's release goes to the other application; row/cell scanning runs it
# on the release.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
target_log=$TEST_DIR/target.log
: >"$target_log"

# The commands, each with the pattern of the target's log that shows it acted: a paste's
# Ctrl+V, the key A, or (for the target pick) the program's own log line.
paste='^key press 86 '
commands=(
  "SENDSTRING0,x,1000|$paste"
  "SENDSTRING1,y,1000|$paste"
  "SENDMEMO0|$paste"
  "SENDMEMO1|$paste"
  "SENDMEMO2|$paste"
  "SENDMEMOPRO0,1000|$paste"
  "SENDMEMOPRO2,1000|$paste"
  'SENDCMD,1441;|^key press 65 '
  'SENDCMDSAFE,1441;|^key press 65 '
  'SENDCMDTARGET,1441;|^key press 65 '
  "SENDMEMOTARGET|$paste"
  'SETTARGET|pick'
)
# Mode 0: the commands in the top row, a key typing b below each.
keys=()
for entry in "${commands[@]}"; do keys+=("C#${entry%%|*}#"); done
for entry in "${commands[@]}"; do keys+=('b##'); done
write_key_file "$folder/tap-keys.txt" "${keys[@]}"
xset r on
xset r rate 300 30
write_default_profile "$folder"
# Mode 0, two rows of keys at the top-left, the output window below; the target pick counts
# 0.5 s; no extended action.
set_items "$ini" 1=0 6=tap-keys.txt 12=0 13=CurrentWork.txt 14=0 15=4000 16=100000 18=400 19=400 35=500 \
  41=0 42=0 43=0 44=1000 45=160 46=${#commands[@]} 47=2 48=70 49=65 50=1 51=1 101=1 102=0 103=300 104=600 105=150
rm -f "$folder/CurrentWork.txt"

"$CLAVIMO_TEST_BIN_DIR/event_logger" "$target_log" "Target" 600 500 >/dev/null 2>&1 &
LOGGER_PID=$!
trap 'kill $LOGGER_PID 2>/dev/null || true; cleanup' EXIT
target=$(wait_for_window "^Target$")
# The pointer rests on the target: the pick and the commands that use the window under the
# pointer find it there.
xdotool mousemove --window "$target" 150 120

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
press_key "$keyboard" F7
check "target picked" wait_for_count "$log" ': Receiver is set to X=' 1
check "the pick gave the focus back" focus_comes_back
sleep 0.3

# Waits until the command acted (since the mark $m) and the focus is back with the keyboard.
# The next taps follow at once.
acted() { # pattern picks-before
  if [ "$1" = pick ]; then wait_for_count "$log" ': Receiver is set to X=' $(($2 + 1)); else seen "$1"; fi
}
settled() { # the keyboard has the focus again and the target has had no event for 0.3 s
  focus_comes_back || return 1
  local lines
  for _ in $(seq 50); do
    lines=$(wc -l <"$target_log"); sleep 0.3
    [ "$(wc -l <"$target_log")" = "$lines" ] && return 0
  done
  return 1
}

typed=0
focus_window "$keyboard"
for entry in "${commands[@]}"; do
  command=${entry%%|*} pattern=${entry#*|}
  m=$(mark) picks=$(grep -c ': Receiver is set to X=' "$log")
  xdotool key space
  check "mode 0: $command acted on a tap" acted "$pattern" "$picks"
  check "mode 0: the focus came back after $command" settled
  xdotool key Down; sleep 0.2
  xdotool key space space # back to back
  typed=$((typed + 2))
  check "mode 0: both taps after $command typed" caption_shows "  C$typed  P$typed\$"
  xdotool key Up Right; sleep 0.2
done

press_key "$keyboard" F10
check "closed" wait_for_exit 10

# Row/cell scanning, a keyboard of the one command key: a tap offers its row, the next one
# chooses it, and so again at once after the command has run. A release counts when held longer
# than setting 14 (0 here), timed as the program sees the events: the taps last 30 ms, so that
# a press and its release are never taken in the same millisecond.
for entry in "${commands[@]}"; do
  command=${entry%%|*} pattern=${entry#*|}
  write_key_file "$folder/tap-keys.txt" "C#$command#"
  set_items "$ini" 1=1 46=1 47=1
  start_clavimo "$folder"
  keyboard=$(wait_for_window "^Clavimo$")
  focus_window "$keyboard"
  runs=0
  for round in 1 2; do
    m=$(mark) picks=$(grep -c ': Receiver is set to X=' "$log")
    xdotool key --delay 60 space; sleep 0.2; xdotool key --delay 60 space
    acted "$pattern" "$picks" && runs=$((runs + 1))
    settled || true
  done
  check "scanning: $command ran at both pairs of taps ($runs)" test "$runs" = 2
  press_key "$keyboard" F10
  wait_for_exit 10 || fail "scanning: close after $command"
done

finish
