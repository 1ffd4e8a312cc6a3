# Start-up, geometry kept across runs, profile and log files, the command-line profile.
folder=$TEST_DIR/program
make_program_folder "$folder"

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
output=$(wait_for_output_window)
check "log starts the run" grep -q ": Start" "$folder/clavimo.log"
check "defaults loaded" grep -q ": Load default settings" "$folder/clavimo.log"

xdotool windowmove --sync "$keyboard" 120 90 || true
xdotool windowmove --sync "$output" 300 610 || true
sleep 0.5
keyboard_geometry=$(xdotool getwindowgeometry "$keyboard" | sed -n 2p)
output_geometry=$(xdotool getwindowgeometry "$output" | sed -n 2p)

press_key "$keyboard" F10
check "F10 closes Clavimo" wait_for_exit 10
ini=$folder/clavimo.ini
check "profile written" test -f "$ini"
check "Count=232" grep -q $'^Count=232\r$' "$ini"
check "last line" grep -q $'^Item217=FFFFFF\r$' "$ini"
k42=$(ini_item "$ini" 42) k43=$(ini_item "$ini" 43) m102=$(ini_item "$ini" 102) m103=$(ini_item "$ini" 103)
echo "recorded keyboard $k42,$k43 output $m102,$m103"
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le 40 ]; }
check "keyboard position recorded" near "$k42" 120
check "keyboard position recorded (y)" near "$k43" 90
check "output position recorded" near "$m102" 300
check "output position recorded (y)" near "$m103" 610
check "log ends with Close" bash -c "tail -1 '$folder/clavimo.log' | grep -q ': Close'"
check "log lines end with CR LF" bash -c "head -1 '$folder/clavimo.log' | grep -q \$'\r\$'"
check "log time stamp" grep -Eq '^[0-9]{8}-[0-9]{6}\.[0-9]{3}: Start' "$folder/clavimo.log"

# A foreign section survives the next save unchanged.
printf '[Foreign.Section]\r\nKey=Value with = sign\r\n' >>"$ini"
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
output=$(wait_for_output_window)
sleep 0.5
check "keyboard back in place" test "$(xdotool getwindowgeometry "$keyboard" | sed -n 2p)" = "$keyboard_geometry"
check "output back in place" test "$(xdotool getwindowgeometry "$output" | sed -n 2p)" = "$output_geometry"
check "profile loaded by name" grep -q ": $ini" "$folder/clavimo.log"
press_key "$keyboard" F10
check "second close" wait_for_exit 10
check "foreign section kept" grep -q $'^Key=Value with = sign\r$' "$ini"
check "foreign header kept" grep -q $'^\[Foreign.Section\]\r$' "$ini"
check "two runs in the log" test "$(grep -c ': Start' "$folder/clavimo.log")" = 2

# A relative profile name on the command line is taken from where the user started it.
mkdir -p "$TEST_DIR/elsewhere"
(cd "$TEST_DIR/elsewhere" && QT_QPA_PLATFORM=xcb "$folder/clavimo" -P=Mine.ini >"$TEST_DIR/third.txt" 2>&1) &
CLAVIMO_PID=$!
keyboard=$(wait_for_window "^Clavimo$")
press_key "$keyboard" F10
check "third close" wait_for_exit 10
check "relative profile saved beside the caller" test -f "$TEST_DIR/elsewhere/Mine.ini"
check "log stays in the program folder" test "$(grep -c ': Start' "$folder/clavimo.log")" = 3

finish
