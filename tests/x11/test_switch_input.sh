# Switch input with the real program: a held switch under X11 auto-repeat is one press, from
# Clavimo's own window and through the global hook; the hook takes only its keys from another
# application and lets them go again when switched off; the target pick.
# A press is observed through the extended action (setting 16 lowered): it only runs when one
# press lasts past the delay, so a false key-up from auto-repeat would prevent it.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
target_log=$TEST_DIR/target.txt
: >"$target_log"

extended_count() { grep -c 'Extended Action executed (delay>1500)' "$log" || true; }

xset r on
xset r rate 300 30

# A first run writes the profile; then a manual mode with a short extended action.
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
press_key "$keyboard" F10
check "first close" wait_for_exit 10
set_items "$ini" 1=0A 16=1500 17=NOTHING 35=1500
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
check "mode 0A restored at start" grep -q ': Mode 10' "$log"

# Held on Clavimo's own window, longer than the delay, with auto-repeat running.
focus_window "$keyboard"
xdotool keydown space; sleep 2.3; xdotool keyup space; sleep 0.3
check "window: one held switch is one press (one extended action)" test "$(extended_count)" = 1
# Released before the delay: nothing.
xdotool keydown space; sleep 1.0; xdotool keyup space; sleep 0.8
check "window: a shorter hold runs nothing" test "$(extended_count)" = 1

# Another application has the focus; the hook takes Space from it.
"$CLAVIMO_TEST_BIN_DIR/switch_target" "$target_log" >/dev/null 2>&1 &
TARGET_PID=$!
target=$(wait_for_window "^SwitchTarget$")
press_key "$keyboard" F8
sleep 0.3
focus_window "$target"
xdotool keydown space; sleep 2.3; xdotool keyup space; sleep 0.3
check "hook: a held switch in another application is one press" test "$(extended_count)" = 2
check "hook: the switch never reaches the application" bash -c "! grep -q '^down 20 ' '$target_log'"
xdotool key a; sleep 0.3
check "hook: other keys reach the application" grep -q '^down 61 a' "$target_log"
xdotool keydown Return; sleep 0.3; xdotool keyup Return; sleep 0.3
check "hook: Enter (a listed key) is taken too" bash -c "! grep -q '^down ff0d' '$target_log'"

# Switched off, Space reaches the application again.
press_key "$keyboard" F8
sleep 0.3
focus_window "$target"
xdotool key space; sleep 0.3
check "hook off: the switch reaches the application" grep -q '^down 20 ' "$target_log"

# Target pick: F7, the pointer onto the application, the countdown.
press_key "$keyboard" F7
xdotool mousemove --window "$target" 150 120
sleep 2.5
check "pick logged" grep -q ': Receiver is set to X=' "$log"
check "pick clicked the application" grep -q '^click' "$target_log"
sleep 0.5
class=$(xprop -id "$target" WM_CLASS | sed 's/.*, "\(.*\)"$/\1/')
press_key "$keyboard" F10
check "close" wait_for_exit 10
kill "$TARGET_PID" 2>/dev/null || true
target_dec=$(printf '%d' "$target")
check "setting 34 holds the target window" test "$(ini_item "$ini" 34)" = "$target_dec"
check "setting 23 holds its title" test "$(ini_item "$ini" 23)" = "SwitchTarget"
check "setting 24 holds its class ($class)" test "$(ini_item "$ini" 24)" = "$class"
check "setting 37 untouched by the hook toggle" test "$(ini_item "$ini" 37)" = 50
check "pointer position recorded" test -n "$(ini_item "$ini" 32)"


# Keys another program holds: each refused grab is logged and skipped; with every key held
# elsewhere the hook reports an error.
other=$TEST_DIR/other
make_program_folder "$other"
window_of() { # pid -> its visible keyboard window, once mapped
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$1" --name '^Clavimo$' 2>/dev/null | head -1 | grep . && return 0
    sleep 0.1
  done
  return 1
}
(cd "$other" && QT_QPA_PLATFORM=xcb exec ./clavimo >/dev/null 2>&1) &
OTHER_PID=$!
other_window=$(window_of "$OTHER_PID")
sleep 0.5
press_key "$other_window" F8
sleep 0.3
(cd "$folder" && QT_QPA_PLATFORM=xcb exec ./clavimo >/dev/null 2>&1) &
CLAVIMO_PID=$!
keyboard=$(window_of "$CLAVIMO_PID")
sleep 0.5
press_key "$keyboard" F8
sleep 0.5
check "refused grab logged" grep -q ': Global hook: the window system refused key 32 ' "$log"
check "ERROR box is there" bash -c "xdotool search --all --onlyvisible --pid $CLAVIMO_PID --name '^Clavimo$' | wc -l | grep -q '^2$'"
kill "$OTHER_PID" 2>/dev/null || true
# A window destroyed while xdotool walks the tree makes the search fail: try again.
box=""
for _ in 1 2 3 4 5; do
  box=$(xdotool search --all --onlyvisible --pid "$CLAVIMO_PID" --name '^Clavimo$' 2>/dev/null | grep -vx "$keyboard" | head -1 || true)
  [ -n "$box" ] && break
  sleep 0.2
done
press_key "$box" Escape || true # the box may already be gone
sleep 0.3
press_key "$keyboard" F10
check "last close" wait_for_exit 10

finish
