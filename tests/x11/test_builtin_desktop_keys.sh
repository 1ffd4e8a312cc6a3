# The built-in keyboard's desktop keys, selected with a held switch in mode 0A, acting on the
# application under the pointer: SEND pastes the output text into it, SCROLL↓ and SCROLL↑ turn
# its wheel, MOUSE 2L double-clicks it. The grid has an eighth row so that these keys (the last
# ten of the built-in table) are on screen.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
target_log=$TEST_DIR/target.log
: >"$target_log"

xset r on
xset r rate 300 30
write_default_profile "$folder"
# No key file: the built-in table. A short extended action stays unused by the short holds,
# also while the deliveries let the program's timers run.
set_items "$ini" 1=0A 6=no-such-keys.txt 12=0 14=300 15=4000 16=1500 17=CmdA1 \
  41=0 42=0 43=0 44=620 45=400 46=10 47=8 48=60 49=40 50=1 51=1 102=0 103=460 104=620 105=150
printf 'Hello world\r\n' >"$folder/CurrentWork.txt"

"$CLAVIMO_TEST_BIN_DIR/event_logger" "$target_log" "Target" 700 100 >/dev/null 2>&1 &
LOGGER_PID=$!
trap 'kill $LOGGER_PID 2>/dev/null || true; cleanup' EXIT
target=$(wait_for_window "^Target$")
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
check "the output text was loaded" caption_shows "  C11  P11$"

select_here() {
  focus_window "$keyboard"
  hold_key space 0.6
  sleep 0.6 # also past the double-click interval of the target
}
move() {
  focus_window "$keyboard"
  for key in "$@"; do xdotool key "$key"; sleep 0.15; done
}

xdotool mousemove --window "$target" 150 120
sleep 0.3

# SEND, the last key (9, 7): up and left from (0, 0) wrap round to it.
m=$(mark)
move Up Left; select_here
check "SEND clicked the window under the pointer" seen '^button press 1 '
check "SEND pasted the output text" seen '^text Hello world$'
check "the focus came back after SEND" focus_comes_back

m=$(mark)
move Left; select_here # SCROLL↓
check "SCROLL↓ clicked first" seen '^button press 1 '
check "SCROLL↓ turned the wheel down once" seen '^wheel -120$'
sleep 0.3
check "exactly once" test "$(since "$m" | grep -c '^wheel')" = 1
check "the focus came back after SCROLL↓" focus_comes_back

m=$(mark)
move Left; select_here # SCROLL↑
check "SCROLL↑ turned the wheel up once" seen '^wheel 120$'
sleep 0.3
check "exactly once" test "$(since "$m" | grep -c '^wheel')" = 1
check "the focus came back after SCROLL↑" focus_comes_back

m=$(mark)
move Left; select_here # MOUSE 2L
check "MOUSE 2L double-clicked where the pointer is" seen '^button double 1 '
check "two presses and releases" seen '^button release 1 ' 2

check "no extended action ran during the deliveries" bash -c "! grep -q 'Extended Action' '$log'"
check "no dated work file" test -z "$(find "$folder" -maxdepth 1 -name 'SavedWork_2*.txt')"
check "the output text is still there" caption_shows "  C11  P11$"

press_key "$keyboard" F10
check "close" wait_for_exit 10

finish
