# The real program speaks into the private sound server's null sink: SPEAKA of the typed
# text, keys announced by speech as list scanning offers them (setting 39 = 2), SPEAKS and
# SPEAKA selected at once after a fresh start, and with no speech at all a synchronous SPEAK
# returns at once and the keyboard goes on typing.
if ! pactl info >/dev/null 2>&1 || [ -z "${SPEECHD_ADDRESS:-}" ]; then
  echo "no private sound and speech servers (scripts/start-test-audio.sh starts them)"
  exit 77
fi
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt

RECORDER_PID=""
stop_recorder() {
  if [ -n "$RECORDER_PID" ]; then kill "$RECORDER_PID" 2>/dev/null || true; wait "$RECORDER_PID" 2>/dev/null || true; fi
  RECORDER_PID=""
}
trap 'stop_recorder; cleanup' EXIT
record_start() { # file
  parec --device=@DEFAULT_MONITOR@ --raw --format=s16le --channels=1 --rate=8000 --latency-msec=10 >"$1" &
  RECORDER_PID=$!
  sleep 0.5
}
# "audible-ms bursts" of a recording: clearly audible time, and the number of sounds parted
# by at least 300 ms of silence.
loudness() { # file
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
samples = struct.unpack('<%dh' % (len(data) // 2), data[:len(data) // 2 * 2])
loud = [i for i, s in enumerate(samples) if abs(s) > 1000]
bursts = 0
last = None
for i in loud:
    if last is None or i - last > 2400:
        bursts += 1
    last = i
print(len(loud) * 1000 // 8000, bursts)
PY
}

xset r on
write_default_profile "$folder"

# --- SPEAKA speaks what was typed -------------------------------------------------------------
write_key_file "$folder/main-keys.txt" 'H##H#' 'i##i#' 'SAY#SPEAKA#' 'TALK#SPEAK#'
set_items "$ini" 1=0A 6=main-keys.txt 12=0 14=300 15=4000 16=100000 39=0 40=1 \
  41=0 46=4 47=1 48=100 49=65
xdotool mousemove 1270 1010
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5
select_here() { focus_window "$keyboard"; hold_key space 0.6; sleep 0.4; }
move() { focus_window "$keyboard"; for key in "$@"; do xdotool key "$key"; sleep 0.15; done; }

select_here              # H
move Right; select_here  # i
move Right
record_start "$TEST_DIR/speaka.raw"
select_here              # SAY: SPEAKA of "Hi"
sleep 2.5
stop_recorder
read -r audible bursts < <(loudness "$TEST_DIR/speaka.raw")
echo "SPEAKA: $audible ms audible"
check "SPEAKA of the output text is heard" test "$audible" -gt 150
press_key "$keyboard" F10
wait_for_exit 10 || fail "clavimo did not close"

# --- list scanning announces each offered key -------------------------------------------------
write_key_file "$folder/scan-keys.txt" 'A##apple#' 'B##banana#' 'C##cherry#' 'D##damson#'
set_items "$ini" 1=2 6=scan-keys.txt 7=scan-keys.txt 19=1200 25=0 39=2 46=4 47=1
record_start "$TEST_DIR/scan.raw"
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 5
stop_recorder
read -r audible bursts < <(loudness "$TEST_DIR/scan.raw")
echo "scanning: $audible ms audible in $bursts separate sounds"
check "offered keys are spoken as they become current" test "$bursts" -ge 3 -a "$audible" -gt 600
press_key "$keyboard" F10
wait_for_exit 10 || fail "clavimo did not close"

# --- a SPEAK selected at once after a fresh start is spoken ---------------------------------------
# The speech server connection is made after the first picture: a request before that, or
# while it is being made, waits for it (the synchronous one within its bound) and is heard.
write_key_file "$folder/first-keys.txt" 'TALK#SPEAKS#' 'SAY#SPEAKA#' 'x##x#' 'y##y#'
for command in SPEAKS SPEAKA; do
  key=$([ "$command" = SPEAKS ] && echo 0 || echo 1)
  set_items "$ini" 1=0A 6=first-keys.txt 7=first-keys.txt 12=0 14=300 15=4000 39=0 46=4 47=1
  printf 'Good morning to you' >"$work"
  record_start "$TEST_DIR/first-$command.raw"
  start_clavimo "$folder"
  keyboard=$(wait_for_window "^Clavimo$")
  if [ "$key" = 1 ]; then move Right; fi
  select_here
  sleep 3
  stop_recorder
  read -r audible bursts < <(loudness "$TEST_DIR/first-$command.raw")
  echo "$command at once after the start: $audible ms audible"
  check "$command selected at once after the start is heard" test "$audible" -gt 300
  press_key "$keyboard" F10
  wait_for_exit 10 || fail "clavimo did not close"
done

# --- no speech at all: SPEAK (synchronous) returns at once --------------------------------------
set_items "$ini" 1=0A 6=main-keys.txt 7=main-keys.txt 39=0 40=0 46=4 47=1
rm -f "$work"
SPEECHD_ADDRESS=unix_socket:/nonexistent/clavimo/speechd.sock PULSE_SERVER=unix:/nonexistent/clavimo/native \
  start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5
select_here                    # H
move Right Right Right
select_here                    # TALK: SPEAK, synchronous by setting 40
move Left Left
select_here                    # i, right after
press_key "$keyboard" F10
wait_for_exit 10 || fail "clavimo did not close"
check "the keyboard typed on after SPEAK with no speech" test "$(tr -d '\r\n' <"$work")" = "Hi"
finish
