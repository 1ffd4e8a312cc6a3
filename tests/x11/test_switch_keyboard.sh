# Switch and mouse selection typing into the output window, with the real program and a
# keyboard of its own. Needs a built keyboard (model, picture, hit test) and the output
# window's text adapter; skipped (77) while the keyboard window paints no keys.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt


# Keys A..Z then 0..9 in reading order: row 0 holds A..J, row 1 K..T.
for c in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z 0 1 2 3 4 5 6 7 8 9; do
  printf '%s##%s#\r\n' "$c" "$c"
done >"$folder/switch-keys.txt"

xset r on
xset r rate 300 30

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
press_key "$keyboard" F10
wait_for_exit 10
# Buttons 100 x 65 with gaps of 1, not fitted to the window: button (c, r) at c*101, r*66.
set_items "$ini" 1=0A 6=switch-keys.txt 41=0 46=10 47=7 48=100 49=65 50=1 51=1 13=CurrentWork.txt
rm -f "$work"
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5
colours=$("$CLAVIMO_TEST_BIN_DIR/window_colours" "$keyboard" 0 40 300 150)
if [ "${colours:-0}" -le 1 ]; then
  echo "SKIP: the keyboard window paints no keys in this build"
  press_key "$keyboard" F10; wait_for_exit 10 || true
  exit 77
fi

# (a) Mode 0A: Space held 2.5 s types the current key (A); held 1 s types nothing.
focus_window "$keyboard"
xdotool keydown space; sleep 2.5; xdotool keyup space; sleep 0.3
xdotool keydown space; sleep 1.0; xdotool keyup space; sleep 0.3

# (c) Mouse: a click on a key types its label; press on one key and release on another
# carries out the first. Row 1 lies 66..131 in the picture; the menu bar adds at most 30.
menu=20
xdotool mousemove --window "$keyboard" $((2 * 101 + 50)) $((66 + 32 + menu)) click 1; sleep 0.3
xdotool mousemove --window "$keyboard" $((0 * 101 + 50)) $((66 + 32 + menu)) mousedown 1; sleep 0.2
xdotool mousemove --window "$keyboard" $((1 * 101 + 50)) $((66 + 32 + menu)); sleep 0.2
xdotool mouseup 1; sleep 0.3

press_key "$keyboard" F10
check "close" wait_for_exit 10
typed=$(tr -d '\r\n' <"$work" 2>/dev/null || true)
check "typed: held A, clicked M, pressed K released on L ($typed)" test "$typed" = "AMK"

finish
