# A sound server that accepts the connection and never answers must not freeze the keyboard:
# the program starts, a held switch still types (the select cue falls due at the threshold)
# and F10 still closes it promptly.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt
for c in A B C D E F G H I J K L M N O P Q R S T; do
  printf '%s##%s#\r\n' "$c" "$c"
done >"$folder/switch-keys.txt"
xset r on

write_default_profile "$folder"
set_items "$ini" 1=0A 6=switch-keys.txt 41=0 46=10 47=2 48=100 49=65 50=1 51=1 13=CurrentWork.txt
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
# Two presses: each sounds the select cue at the threshold while the server stays silent.
hold_key space 2.5; sleep 0.3
hold_key space 2.5; sleep 0.3
press_key "$keyboard" F10
check "F10 closes within 5 s while the sound server hangs" wait_for_exit 5
typed=$(tr -d '\r\n' <"$work" 2>/dev/null || true)
check "both held presses typed ($typed)" test "$typed" = "AA"
unset PULSE_SERVER
finish
