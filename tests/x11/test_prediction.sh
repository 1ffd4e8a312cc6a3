# Word prediction with the real program and the shipped English vocabulary: letters typed with
# a switch list the words for the prefix in the suggestion window, QUICK then a digit key puts
# the chosen word in place of the prefix, +WORDS writes the new words into the user vocabulary,
# and the next run suggests them.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt
user=$folder/WordsUser.txt

# A 4 x 2 keyboard, filled row by row.
write_key_file "$folder/words-keys.txt" \
  'l##l#' 'i##i#' 'QUICK#SuggestionClick#' '2##2#' \
  '0##0#' '+WORDS#Vocabulary#' 'x##x#' 'y##y#'

xset r on
xset r rate 300 30
write_default_profile "$folder"
# Selection between 0.3 and 4 s of holding; no auto-save; buttons 100 x 65, not fitted; the
# suggestion window beside the keyboard.
set_items "$ini" 1=0A 6=words-keys.txt 12=0 14=300 15=4000 16=9000 13=CurrentWork.txt \
  41=0 46=4 47=2 48=100 49=65 50=1 51=1 42=0 43=0 \
  201=1 202=950 203=0 204=260 205=420
rm -f "$user"
printf 'Quixzotl \r\n' >"$work" # the caret is put at the end of the text
xdotool mousemove 1270 1010 # off the keyboard: no key is hovered

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5

select_here() { # a switch press between the two hold times
  focus_window "$keyboard"
  hold_key space 0.6
  sleep 0.4
}
move() { # direction keys...
  focus_window "$keyboard"
  for key in "$@"; do xdotool key "$key"; sleep 0.15; done
}
bytes() { od -An -tx1 "$1" | tr -d ' \n'; }
crlf() { printf '%s\r\n' "$1" | od -An -tx1 | tr -d ' \n'; }

# The third word of the vocabulary that begins with "li" is the one numbered 2.
third=$(tr -d '\r' <"$folder/Words3000-En.txt" | grep -i '^li' | sed -n 3p)
check "the shipped vocabulary has three words beginning with li ($third)" test -n "$third"

select_here             # l
move Right; select_here # i
suggestions=$(wait_for_window "^li$" || true)
check "the suggestion window shows the word at the caret in its caption" test -n "$suggestions"
colours=0
for _ in $(seq 30); do
  [ -n "$suggestions" ] || break
  colours=$("$CLAVIMO_TEST_BIN_DIR/window_colours" "$suggestions" 0 0 200 100 2>/dev/null || echo 0)
  [ "${colours:-0}" -ge 3 ] && break
  sleep 0.2
done
check "it lists words: numbers and words painted ($colours colours)" test "${colours:-0}" -ge 3
[ -n "$suggestions" ] && grab_picture "$suggestions" "$TEST_DIR/suggestions-li.png"

move Right; select_here # QUICK
move Right; select_here # 2: picks the third suggestion
check "the pick put the word in place of the prefix" caption_shows "^X$((9 + ${#third}))  Y0  L$((9 + ${#third}))  "
check "the suggestion window now shows the picked word" wait_for_window "^$third\$"

# Row 1 begins with "0"; from "2" at the end of row 0, Down then Right wraps to its start.
move Down Right Right; select_here # +WORDS
press_key "$keyboard" F10
check "close" wait_for_exit 10
check "the output text holds the picked word" test "$(bytes "$work")" = "$(crlf "Quixzotl $third")"
check "the user vocabulary holds the new word, once" test "$(bytes "$user")" = "$(crlf Quixzotl)"

# The next run reads the user vocabulary back: the new word is suggested for its first letters.
printf 'I quixz' >"$work"
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
check "the suggestion window follows the loaded text" wait_for_window "^quixz\$"
sleep 0.3
move Right Right; select_here      # QUICK
move Down Right Right; select_here # 0: the first suggestion
check "the learnt word replaced the prefix" caption_shows "^X10  Y0  L10  "
press_key "$keyboard" F10
check "close again" wait_for_exit 10
check "the output text holds the learnt word as written" test "$(bytes "$work")" = "$(crlf "I Quixzotl")"

finish
