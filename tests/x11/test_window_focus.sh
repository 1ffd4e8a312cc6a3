# Where the keys go, with the real program as a new user meets it: the function keys work
# before the first click, Escape and F3 close the settings window (no title bar without a window
# manager), a menu closed with Escape hands the switch back to the keyboard, a target pick
# names the picked window in the caption, and a send that finds no window says so.
# A press is observed through the extended action (setting 16 lowered): it only runs when the
# engine saw one press last past the delay.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
target_log=$TEST_DIR/target.txt
: >"$target_log"

extended_count() { grep -c 'Extended Action executed (delay>1500)' "$log" || true; }
settings_shown() { xdotool search --all --onlyvisible --pid "$CLAVIMO_PID" --name '^Settings$' >/dev/null 2>&1; }
settings_hidden() {
  for _ in $(seq 50); do settings_shown || return 0; sleep 0.1; done
  return 1
}
# The settings window is on screen and has the keyboard focus, as a user sees it before typing.
settings_appear() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --all --onlyvisible --pid "$CLAVIMO_PID" --name '^Settings$' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && [ "$(focused)" = "$id" ] && return 0
    sleep 0.1
  done
  echo "  settings window ${id:-none}, focus on $(focused)" >&2
  return 1
}
keyboard_focused() {
  for _ in $(seq 50); do [ "$(focused)" = "$keyboard" ] && return 0; sleep 0.1; done
  return 1
}

xset r on
xset r rate 300 30
write_default_profile "$folder"
# Mode 0A; the extended action sends the text to the window under the pointer.
set_items "$ini" 1=0A 16=1500 17=SENDMEMOTARGET 35=1500

# The pointer rests on the empty screen: without a window manager the keys would go there.
xdotool mousemove 1270 1010
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5
xdotool key F3
check "F3 at start, before any click, opens the settings window with the focus" settings_appear
xdotool key Escape
check "Escape closes the settings window" settings_hidden
check "the keyboard has the focus again" keyboard_focused
xdotool key F3
check "F3 opens it again" settings_appear
xdotool key F3
check "F3 closes it" settings_hidden
check "and the keyboard has the focus again" keyboard_focused

# The menu opened with the mouse and closed with Escape.
focus_window "$keyboard"
xdotool mousemove --window "$keyboard" 20 10 click 1
sleep 0.5
xdotool key Escape
sleep 0.3
# Onto the keys: the extended action's click there finds no target (Clavimo's own window).
xdotool mousemove --window "$keyboard" 200 150
hold_key space 2.3; sleep 0.5
check "after the menu, a held switch is a press of the keyboard" test "$(extended_count)" = 1
hold_key space 2.3; sleep 0.5
check "and so is the next one" test "$(extended_count)" = 2
check "a send with no target is logged" wait_for_count "$log" 'SENDMEMOTARGET: no target window' 2

# The target pick names the window it took.
"$CLAVIMO_TEST_BIN_DIR/switch_target" "$target_log" >/dev/null 2>&1 &
TARGET_PID=$!
trap 'kill $TARGET_PID 2>/dev/null || true; cleanup' EXIT
target=$(wait_for_window "^SwitchTarget$")
press_key "$keyboard" F7
xdotool mousemove --window "$target" 150 120
caption_is() { wait_for_window "$1" >/dev/null; }
check "the caption names the picked window" caption_is "^Clavimo → SwitchTarget$"
check "and goes back to its own caption" caption_is "^Clavimo$"

press_key "$keyboard" F10
check "close" wait_for_exit 10
finish
