# A speech-dispatcher that accepts the connection and never answers: a synchronous SPEAK of a
# long text is heard in the embedded voice instead, and a SIGTERM while the keyboard waits for
# the end of that speech closes Clavimo at once, the text and profile saved.
if ! pactl info >/dev/null 2>&1; then
  echo "no private sound server (scripts/start-test-audio.sh starts one)"
  exit 77
fi
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt
log=$folder/clavimo.log

socket=$TEST_DIR/speechd.sock
# The silent server of the sound tests: it accepts every connection and never answers.
"$CLAVIMO_TEST_BIN_DIR/silent_sound_server" "$socket" &
server=$!
RECORDER_PID=""
stop_recorder() {
  if [ -n "$RECORDER_PID" ]; then kill "$RECORDER_PID" 2>/dev/null || true; wait "$RECORDER_PID" 2>/dev/null || true; fi
  RECORDER_PID=""
}
trap 'stop_recorder; kill $server 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
export SPEECHD_ADDRESS="unix_socket:$socket"

xset r on
write_default_profile "$folder"
write_key_file "$folder/keys.txt" 'H##H#' 'TALK#SPEAK#'
# SPEAK synchronous (40=0): the keyboard waits for the end of the speech, at most its bound
# (2 s + 80 ms a character: close to three minutes for this text).
set_items "$ini" 1=0A 6=keys.txt 7=keys.txt 12=0 14=300 15=4000 16=100000 39=0 40=0 41=0 46=2 47=1 48=100 49=65
python3 -c "print(' '.join(['one two three four five six seven eight nine ten'] * 41), end='')" >"$work"
chars=$(wc -c <"$work")

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5
select_here() { focus_window "$keyboard"; hold_key space 0.6; sleep 0.4; }
select_here                      # H
focus_window "$keyboard"; xdotool key Right; sleep 0.15
parec --device=@DEFAULT_MONITOR@ --raw --format=s16le --channels=1 --rate=8000 --latency-msec=10 \
  >"$TEST_DIR/speak.raw" &
RECORDER_PID=$!
sleep 0.5
focus_window "$keyboard"; xdotool keydown space; sleep 0.6; xdotool keyup space   # TALK: SPEAK
sleep 6
stop_recorder
audible=$(python3 - "$TEST_DIR/speak.raw" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
samples = struct.unpack('<%dh' % (len(data) // 2), data[:len(data) // 2 * 2])
print(sum(1 for s in samples if abs(s) > 1000) * 1000 // 8000)
PY
)
echo "SPEAK of $((chars + 1)) characters with a silent speech-dispatcher: $audible ms audible in 6 s"
check "the embedded voice speaks while speech-dispatcher never answers" test "$audible" -gt 1000
check "Clavimo reached the silent speech-dispatcher" \
  test "$(ls -l /proc/$server/fd 2>/dev/null | grep -c socket)" -ge 2

touch "$TEST_DIR/before-signal"
started=$(date +%s%3N)
kill -TERM "$CLAVIMO_PID"
if wait_for_exit 5; then
  echo "closed $(( $(date +%s%3N) - started )) ms after SIGTERM, during the synchronous SPEAK"
else
  fail "SIGTERM during a synchronous SPEAK closes Clavimo within 5 s"
fi
saved=$(tr -d '\r\n' <"$work")
check "the text with the typed H is saved ($((${#saved})) characters)" test "${#saved}" -eq $((chars + 1))
check "the typed H is in the saved text" grep -q H "$work"
check "the profile is written" test "$ini" -nt "$TEST_DIR/before-signal"
check "the log ends with Close" bash -c "tail -1 '$log' | grep -q ': Close'"
unset SPEECHD_ADDRESS
finish
