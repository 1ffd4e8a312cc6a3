# Commands that take the focus away must leave a working keyboard behind: in mode 0 a key is
# carried out on its key-down, so the switch's release may go to the application the command
# pasted into; and a target pick over nothing, or over another application, gives the focus
# back to the keyboard window (not to the output window, which passes no keys on).
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
work=$folder/CurrentWork.txt
target_log=$TEST_DIR/target.log
: >"$target_log"

write_key_file "$folder/focus-keys.txt" 'STR#SENDSTRING0,x,1000#' 'A##'
xset r on
xset r rate 300 30
write_default_profile "$folder"
# A 2 x 1 keyboard in mode 0 at the top-left, the output window below it; no extended action.
set_items "$ini" 1=0 6=focus-keys.txt 12=0 13=CurrentWork.txt 16=100000 35=500 \
  41=0 42=0 43=0 44=300 45=150 46=2 47=1 48=100 49=65 50=1 51=1 101=1 102=0 103=300 104=300 105=150
rm -f "$work"

"$CLAVIMO_TEST_BIN_DIR/event_logger" "$target_log" "Target" 600 100 >/dev/null 2>&1 &
LOGGER_PID=$!
trap 'kill $LOGGER_PID 2>/dev/null || true; cleanup' EXIT
target=$(wait_for_window "^Target$")
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")

# Pick the logger as the target.
press_key "$keyboard" F7
xdotool mousemove --window "$target" 150 120
check "target picked" wait_for_count "$log" ': Receiver is set to X=' 1
check "the pick gave the focus back" focus_comes_back

# The switch goes down on STR: the text is pasted into the target, and the switch comes up
# while the target still has the focus. The next presses must each paste again.
for n in 1 2 3; do
  focus_window "$keyboard"
  m=$(mark)
  xdotool keydown space
  seen '^activate' || true
  xdotool keyup space
  focus_comes_back || true
  sleep 0.3
done
check "each of three presses pasted its text" text_is 'xxx'

# A target pick with the pointer over no window at all, then over the keyboard itself.
for where in "1200 1000" "50 40"; do
  press_key "$keyboard" F7
  xdotool mousemove $where
  before=$(grep -c ': Receiver is set to X=' "$log")
  check "pick at $where done" wait_for_count "$log" ': Receiver is set to X=' $((before + 1))
  check "the pick at $where gave the focus to the keyboard window" focus_comes_back
done
# The keyboard still works: Right then Space in mode 0 types A into the output window.
xdotool key Right; sleep 0.2
hold_key space 0.2; sleep 0.3

press_key "$keyboard" F10
check "close" wait_for_exit 10
check "a switch press after the picks typed A ($(tr -d '\r\n' <"$work" 2>/dev/null))" \
  test "$(tr -d '\r\n' <"$work" 2>/dev/null)" = "A"

finish
