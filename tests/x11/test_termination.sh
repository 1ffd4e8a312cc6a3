# Logout and shutdown: SIGTERM and SIGHUP close Clavimo like its window's close; so do SIGINT
# (Ctrl+C in a terminal) and SIGQUIT.
folder=$TEST_DIR/program
make_program_folder "$folder"
log=$folder/clavimo.log
work=$folder/CurrentWork.txt

signal_and_wait() { # signal -> prints the time taken in ms
  local started; started=$(date +%s%3N)
  kill "-$1" "$CLAVIMO_PID"
  wait_for_exit 10 || return 1
  echo $(( $(date +%s%3N) - started ))
}

start_clavimo "$folder"
output=$(wait_for_output_window)
focus_window "$output"
xdotool type --delay 30 "Goodbye"
check "text typed" caption_shows "  C7  P7$"
taken=$(signal_and_wait TERM) || fail "SIGTERM ends Clavimo"
echo "closed $taken ms after SIGTERM"
check "SIGTERM: the text is in the current-work file" test "$(cat "$work")" = $'Goodbye\r'
check "SIGTERM: the profile is written" test -f "$folder/clavimo.ini"
check "SIGTERM: the log ends with Close" bash -c "tail -1 '$log' | grep -q ': Close'"

# SIGHUP, and the session's SIGTERM right after it: one orderly close.
start_clavimo "$folder"
output=$(wait_for_output_window)
check "text back after the restart" caption_shows "  C7  P7$"
focus_window "$output"
xdotool key --delay 30 End space H i
check "more text typed" caption_shows "  C10  P10$"
kill -HUP "$CLAVIMO_PID"; kill -TERM "$CLAVIMO_PID" 2>/dev/null || true
check "SIGHUP ends Clavimo" wait_for_exit 10
check "SIGHUP: the text is in the current-work file" test "$(cat "$work")" = $'Goodbye Hi\r'
check "one Close per run" test "$(grep -c ': Close' "$log")" = 2
check "the log ends with Close" bash -c "tail -1 '$log' | grep -q ': Close'"

# SIGINT and SIGQUIT: each run adds a letter, which must be in the file after the signal.
expected="Goodbye Hi"
runs=2
for signal in INT QUIT; do
  start_clavimo "$folder"
  output=$(wait_for_output_window)
  focus_window "$output"
  xdotool key --delay 30 End "$(tr 'A-Z' 'a-z' <<<"${signal:0:1}")"
  expected="$expected$(tr 'A-Z' 'a-z' <<<"${signal:0:1}")"
  check "SIG$signal: a letter typed" caption_shows "  C${#expected}  P${#expected}$"
  taken=$(signal_and_wait "$signal") || fail "SIG$signal ends Clavimo"
  echo "closed ${taken:-never} ms after SIG$signal"
  runs=$((runs + 1))
  check "SIG$signal: the text is in the current-work file" test "$(cat "$work")" = "$expected"$'\r'
  check "SIG$signal: the log ends with Close" test "$(grep -c ': Close' "$log")" = "$runs"
done

finish
