# Word prediction in context with the real program and the shipped English language model: a
# switch user types "I would like ", the suggestion window and the first suggestion key offer
# next words before the first letter, one selection of that key writes the likeliest ("to") and a
# space; a new word finished with a space is learnt into LearntWords-En.clu and the next run's
# suggestion key offers it after its context and first letter.
folder=$TEST_DIR/program
make_program_folder "$folder" --language-model
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt
learnt=$folder/LearntWords-En.clu
new_word=zorblax

check "the program folder holds the language model" test -s "$folder/LanguageModel-En.clm"
# The learnt word must be new: neither the model nor a vocabulary file may know it.
check "the shipped files do not know $new_word" \
  bash -c "! grep -aqi '$new_word' '$folder'/LanguageModel-En.clm '$folder'/Words*.txt"

# A 6 x 3 keyboard, filled row by row: the letters of the text, a space key and two
# suggestion keys.
write_key_file "$folder/context-keys.txt" \
  'I##I#' 'SP#CMD00#' 'w##w#' 'o##o#' 'u##u#' 'l##l#' \
  'd##d#' 'i##i#' 'k##k#' 'e##e#' 't##t#' 'z##z#' \
  'r##r#' 'b##b#' 'a##a#' 'x##x#' 'W1#SUGGESTION,1#' 'W2#SUGGESTION,2#'
columns=6
keys="I SP w o u l d i k e t z r b a x W1 W2"

xset r on
xset r rate 300 30
write_default_profile "$folder"
# Mode 0A: direction keys move, a switch held between 0.3 and 4 s selects; no auto-save;
# buttons 100 x 65, not fitted; the suggestion window beside the keyboard.
set_items "$ini" 1=0A 6=context-keys.txt 12=0 14=300 15=4000 16=9000 13=CurrentWork.txt \
  41=0 46=$columns 47=3 48=100 49=65 50=1 51=1 42=0 43=0 \
  201=1 202=950 203=0 204=260 205=420
rm -f "$work" "$learnt"
xdotool mousemove 1270 1010 # off the keyboard: no key is hovered

# The highlighted key, as a row and a column; every run starts on the first key.
row=0 column=0
select_here() { # a switch press between the two hold times
  focus_window "$keyboard"
  hold_key space 0.6
  sleep 0.3
}
step() { focus_window "$keyboard" && xdotool key "$1" && sleep 0.15; }
go_to() { # key label: moves there without wrapping round a row or column
  local i=0 target=-1
  for k in $keys; do [ "$k" = "$1" ] && target=$i; i=$((i + 1)); done
  [ "$target" -ge 0 ] || { echo "no key $1" >&2; return 1; }
  local r=$((target / columns)) c=$((target % columns))
  while [ "$row" -lt "$r" ]; do step Down; row=$((row + 1)); done
  while [ "$row" -gt "$r" ]; do step Up; row=$((row - 1)); done
  while [ "$column" -lt "$c" ]; do step Right; column=$((column + 1)); done
  while [ "$column" -gt "$c" ]; do step Left; column=$((column - 1)); done
}
type_keys() { # key labels, each selected in turn
  for k in "$@"; do go_to "$k"; select_here; done
}
type_text() { # letters and spaces, each a key of the keyboard
  local text=$1 i ch
  for ((i = 0; i < ${#text}; i++)); do
    ch=${text:i:1}
    [ "$ch" = " " ] && ch=SP
    type_keys "$ch"
  done
}
# Waits (bounded) until the suggestion window paints a list: number and word cells in their
# colours. The model loads on a worker thread; the list before a first letter is its alone.
list_painted() { # window
  local colours=0
  for _ in $(seq 40); do
    colours=$("$CLAVIMO_TEST_BIN_DIR/window_colours" "$1" 0 0 200 100 2>/dev/null || echo 0)
    [ "${colours:-0}" -ge 3 ] && return 0
    sleep 0.25
  done
  echo "  $colours colours in the suggestion window" >&2
  return 1
}
text_without_line_end() { tr -d '\r' <"$1" | sed -z 's/\n$//'; }

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5

type_text "I"
suggestions=$(wait_for_window "^I$" || true)
check "the suggestion window follows the word at the caret" test -n "$suggestions"
type_text " would like "
check "the switch typed the words" caption_shows "^X13  Y0  L13  "
check "before the first letter the suggestion window lists next words" list_painted "$suggestions"
[ -n "$suggestions" ] && grab_picture "$suggestions" "$TEST_DIR/suggestions-after-like.png"
grab_picture "$keyboard" "$TEST_DIR/keys-after-like.png"

type_keys W1 # one selection: the first suggestion and a space
check "the key wrote the likeliest next word and a space" caption_shows "^X16  Y0  L16  "
type_text "$new_word "
check "the new word typed and finished with a space" caption_shows "^X24  Y0  L24  "
press_key "$keyboard" F10
check "close" wait_for_exit 10
check "the output text is the typed words with the picked one" \
  test "$(text_without_line_end "$work")" = "I would like to $new_word "
check "the learnt words were saved in the program folder" test -s "$learnt"

# The next run, same folder, with the text before the new word and its first letter: once the
# model has loaded, without a key pressed, the list offers the word learnt in the first run.
printf 'I would like to z' >"$work"
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
row=0 column=0
suggestions=$(wait_for_window "^z$" || true)
check "the suggestion window shows the first letter" test -n "$suggestions"
check "it lists words for it without a key pressed" list_painted "$suggestions"
grab_picture "$keyboard" "$TEST_DIR/keys-after-z.png"
type_keys W1
check "the key replaced the letter by a whole word" caption_shows "^X$((17 + ${#new_word}))  Y0  L$((17 + ${#new_word}))  "
press_key "$keyboard" F10
check "close again" wait_for_exit 10
check "the word offered first is the one learnt in the first run" \
  test "$(text_without_line_end "$work")" = "I would like to $new_word "

finish
