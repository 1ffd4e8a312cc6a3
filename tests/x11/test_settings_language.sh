# The settings window and the interface language with the real program: a value typed into
# the grid is the live setting, Set Current applies it to the keyboard, the language line
# switches every caption to Russian, and the profile keeps both for the next start.
folder=$TEST_DIR/program
make_program_folder "$folder"

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
press_key "$keyboard" F3
settings=$(wait_for_window "^Settings$")
check "F3 shows the settings window" test -n "$settings"
grab_picture "$settings" "$TEST_DIR/settings-english.png"

# The first value cell is line 1; line 2 is hidden, so the next row down is line 3 (the language).
focus_window "$settings"
xdotool mousemove --window "$settings" 70 44 click 1
sleep 0.3
xdotool key Down
xdotool type --delay 40 "Rus"
xdotool key Return
# Nineteen shown lines further down: line 44, the keyboard window's width.
for _ in $(seq 19); do xdotool key Down; done
xdotool type --delay 40 "700"
xdotool key Return
sleep 0.3
check "the typed width waits for Set Current" \
  test "$(xdotool getwindowgeometry "$keyboard" | awk '/Geometry/ { split($2, s, "x"); print s[1] }')" != 700

# Action > Set Current (the second entry of the settings window's only menu).
xdotool mousemove --window "$settings" 25 8 click 1
sleep 0.5
xdotool key Down Down Return
check "the settings window speaks Russian" wait_for_window "^Настройки$"
keyboard_width() { xdotool getwindowgeometry "$keyboard" | awk '/Geometry/ { split($2, s, "x"); print s[1] }'; }
width_is() { for _ in $(seq 30); do [ "$(keyboard_width)" = "$1" ] && return 0; sleep 0.1; done; return 1; }
check "Set Current gives the keyboard the typed width" width_is 700
grab_picture "$settings" "$TEST_DIR/settings-russian.png"

press_key "$keyboard" F10
check "closed" wait_for_exit 10
ini=$folder/clavimo.ini
check "the profile keeps Russian" test "$(ini_item "$ini" 3)" = Rus
check "the profile keeps the width" test "$(ini_item "$ini" 44)" = 700

# The next start comes up in Russian.
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
press_key "$keyboard" F3
check "the next start is Russian" wait_for_window "^Настройки$"
press_key "$keyboard" F10
check "closed again" wait_for_exit 10
check "still Russian" test "$(ini_item "$ini" 3)" = Rus

finish
