# A sound server that accepts the connection and never answers must not freeze the keyboard:
# in row/cell scanning every selection-length hold sounds the select cue, and the program must
# go on handling the switch, typing and closing on F10 while the server stays silent.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt
printf 'A##A#\r\n' >"$folder/one-key.txt"
xset r on

write_default_profile "$folder"
# One key in one row: the row and then the key are chosen by two holds, whatever the timing
# of the scanning steps.
set_items "$ini" 1=1 6=one-key.txt 41=0 46=1 47=1 48=200 49=100 13=CurrentWork.txt 101=1
rm -f "$work"

socket=$TEST_DIR/pulse-native
"$CLAVIMO_TEST_BIN_DIR/silent_sound_server" "$socket" &
server=$!
trap 'kill $server 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
export PULSE_SERVER="unix:$socket"

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
focus_window "$keyboard"
# Row, then key: "A" typed. Twice over, each hold sounding the select cue at its threshold.
for _ in 1 2; do
  hold_key space 2.5; sleep 0.5
  hold_key space 2.5; sleep 0.5
done
# The output window's caption is worked out by a timer of the GUI thread: it shows the two
# letters only while that thread runs.
check "typing goes on while the sound server hangs" caption_shows "^X2  Y0  L2  C2  P2$"
press_key "$keyboard" F10
check "F10 closes within 5 s while the sound server hangs" wait_for_exit 5
typed=$(tr -d '\r\n' <"$work" 2>/dev/null || true)
check "both letters typed ($typed)" test "$typed" = "AA"
check "the program reached the silent server" test "$(ls -l /proc/$server/fd 2>/dev/null | grep -c socket)" -ge 2
unset PULSE_SERVER
finish
