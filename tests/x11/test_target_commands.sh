# Keys that deliver to the picked target application, selected with a held switch in mode 0A:
# posted keys and characters that never take the focus (CMDKEY, CMDCHAR, POSTKEYDOWNUP, and the
# "0" and backspace after every command), and the output text pasted whole (SENDMEMO0) and
# character by character (SENDMEMO2), after which the focus is Clavimo's again.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
target_log=$TEST_DIR/target.log
: >"$target_log"

write_key_file "$folder/target-keys.txt" \
  'KEY#CMDKEY,65#' 'CHAR#CMDCHAR,97#' 'ENTER#POSTKEYDOWNUP,13#' \
  'MEMO#SENDMEMO0#' 'CHARS#SENDMEMO2#' 'NONE#NOSUCHWORD#'

xset r on
xset r rate 300 30
write_default_profile "$folder"
# A 3 x 2 keyboard in a small window; the target pick counts 0.5 s; no extended action.
set_items "$ini" 1=0A 6=target-keys.txt 12=0 14=300 15=4000 16=100000 35=500 \
  41=0 42=0 43=0 44=400 45=220 46=3 47=2 48=100 49=65 50=1 51=1
printf 'Hello world\r\n' >"$folder/CurrentWork.txt"

"$CLAVIMO_TEST_BIN_DIR/event_logger" "$target_log" "Target" 600 100 >/dev/null 2>&1 &
LOGGER_PID=$!
trap 'kill $LOGGER_PID 2>/dev/null || true; cleanup' EXIT
target=$(wait_for_window "^Target$")
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
check "the output text was loaded" caption_shows "  C11  P11$"

select_here() {
  focus_window "$keyboard"
  hold_key space 0.6
  sleep 0.5
}
move() {
  focus_window "$keyboard"
  for key in "$@"; do xdotool key "$key"; sleep 0.15; done
}

# Target pick: F7, then the pointer onto the application until the count ends.
press_key "$keyboard" F7
xdotool mousemove --window "$target" 150 120
check "target picked" wait_for_count "$log" ': Receiver is set to X=' 1
check "the pick gave the focus back" focus_comes_back
sleep 0.3

# Posted keys: the target receives them while Clavimo keeps the focus.
m=$(mark)
select_here # KEY
check "CMDKEY,65 reached the target as A" seen '^key press 65 text=a '
check "then the character 0" seen '^key press 48 text=0 '
check "then backspace" seen '^key press 16777219 '
check "the target's text is a" text_is 'a'
move Right; select_here # CHAR
check "CMDCHAR,97 typed a second a" text_is 'aa'
move Right; select_here # ENTER
check "POSTKEYDOWNUP,13 pressed Enter" seen '^key press 16777220 '
check "and released it" seen '^key release 16777220 '
check "the target's text has a line break" text_is 'aa\n'
move Down; select_here # NONE: a word that matches no command still posts 0 and backspace
check "after an unknown word, 0 and backspace" test "$(since "$m" | grep -c '^key press 48 text=0 ')" = 4
check "the text is as it was" text_is 'aa\n'
check "the target was never activated" bash -c "! tail -n +$((m + 1)) '$target_log' | grep -q '^activate'"
check "Clavimo kept the focus" test "$(focused)" = "$keyboard"

# The output text character by character, then whole; the focus comes back after each.
m=$(mark)
move Left; select_here # CHARS
check "SENDMEMO2 pasted the first character alone" seen '^text aa\\nH$'
check "then the second" seen '^text aa\\nHe$'
check "SENDMEMO2 pasted the whole text" text_is 'aa\nHello world'
check "the target was activated for it" seen '^activate'
check "the focus came back after SENDMEMO2" focus_comes_back
m=$(mark)
move Left; select_here # MEMO
check "SENDMEMO0 pasted the whole text" text_is 'aa\nHello worldHello world'
check "at once" bash -c "! tail -n +$((m + 1)) '$target_log' | grep -q '^text aa\\\\nHello worldH$'"
check "the target was activated for it" seen '^activate'
check "the focus came back after SENDMEMO0" focus_comes_back

press_key "$keyboard" F10
check "close" wait_for_exit 10
check "setting 34 holds the picked window" test "$(ini_item "$ini" 34)" = "$(printf '%d' "$target")"

finish
