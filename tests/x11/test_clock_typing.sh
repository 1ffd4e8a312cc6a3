# The clock selection mode (6) with the real program and a real switch: a word is typed by
# pressing Space when the hand of the wanted key is seen passing noon, as a user watches it.
# clock_noon reads the hand from the keyboard window's pixels and returns at noon; xdotool
# presses (taps, and holds for every other press). What a choice typed is read from the output
# window: its caption counts the characters, the auto-save (every second) holds the text.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
work=$folder/CurrentWork.txt
word=tea
# As the output window writes it: a sentence starts with a capital (setting 218).
expected=Tea
period=3000 # a slower turn than the default 2 s: the presses stay on time on a busy machine

# Six keys, 3 x 2, and no language model in the folder: the presses land on the wanted key's
# noon whatever the prediction makes of it.
write_key_file "$folder/clock-keys.txt" 't##t#' 'e##e#' 'a##a#' 'c##c#' 's##s#' 'UNDO#UNDO#undo#'
declare -A cell_of=([t]=0,0 [e]=1,0 [a]=2,0 [c]=0,1 [s]=1,1 [UNDO]=2,1)
button=150 pitch=151

xset r on
xset r rate 300 30
xdotool mousemove 1270 1010 # the pointer off the keys

write_default_profile "$folder"
check "the profile has the clock settings" test -n "$(ini_item "$ini" 219)"
check "Space is a switch key (setting 5)" grep -qw 32 <<<"$(ini_item "$ini" 5)"
set_items "$ini" 1=6 6=clock-keys.txt 12=1 13=CurrentWork.txt 41=0 46=3 47=2 48=$button 49=$button 50=1 51=1 \
  219=$period
rm -f "$work"
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
check "starts in mode 6 (logged by its number inside, 13)" grep -q ': Mode 13' "$log"
# Where the keys lie in the window: the picture starts under the menu bar. The pictures are
# kept for a look by eye, beside the test programs unless a folder is named.
mkdir -p "$TEST_DIR/shots"
export CLAVIMO_SCREENSHOT_DIR=${CLAVIMO_SCREENSHOT_DIR:-$CLAVIMO_TEST_BIN_DIR/screenshots}
mkdir -p "$CLAVIMO_SCREENSHOT_DIR"
wait_for_picture "$keyboard" "$TEST_DIR/shots/clock-keyboard.png" "columns=3 rows=2" || true
probe=$(probe_picture "$TEST_DIR/shots/clock-keyboard.png")
echo "keyboard picture: $probe"
check "the keyboard shows 3 x 2 keys" grep -q "columns=3 rows=2" <<<"$probe"
top=$(sed -n 's/.* top=\([0-9]*\).*/\1/p' <<<"$probe")
cell_rect() { # key -> x y width height of its cell in the window
  local c=${cell_of[$1]%,*} r=${cell_of[$1]#*,}
  echo "$((c * pitch)) $((top + r * pitch)) $button $button"
}
hand_of() { "$CLAVIMO_TEST_BIN_DIR/clock_noon" --read "$keyboard" $(cell_rect "$1") | sed -n 's/^angle=\([0-9]*\).*/\1/p'; }

# Every key shows a hand, and it turns at the set period: 0.75 s is a quarter turn (90 degrees).
hands=0
for key in "${!cell_of[@]}"; do [ -n "$(hand_of "$key")" ] && hands=$((hands + 1)); done
check "every key shows a clock hand" test "$hands" = 6
turn_ok=0
for _ in 1 2 3; do
  a=$(hand_of t); sleep 0.75; b=$(hand_of t)
  echo "hand of t: $a then $b degrees 0.75 s later"
  [ -n "$a" ] && [ -n "$b" ] && [ "$(( (b - a + 360) % 360 ))" -ge 60 ] && [ "$(( (b - a + 360) % 360 ))" -le 125 ] &&
    { turn_ok=1; break; }
done
check "the hand turns a quarter in a quarter of the period" test "$turn_ok" = 1
grab_picture "$keyboard" "$TEST_DIR/shots/clock-faces.png"

count_chars() { xdotool getwindowname "$output" 2>/dev/null | sed -n 's/.*  C\([0-9]*\)  .*/\1/p'; }
saves() { grep -c ': Auto-save: ' "$log" || true; }
# The text as the next auto-save writes it (a save started after this call).
saved_text() {
  local n; n=$(saves)
  for _ in $(seq 40); do [ "$(saves)" -gt "$n" ] && break; sleep 0.05; done
  local name; name=$(grep ': Auto-save: ' "$log" | tail -1 | sed 's/.*: Auto-save: //' | tr -d '\r')
  case $name in /*) ;; *) name=$folder/$name ;; esac
  tr -d '\r\n' <"$name"
}
output=$(wait_for_output_window)

presses=0 misses=0 wrong=0
# Presses the switch at the key's next noon until a choice changes the character count; holds
# every other press. Returns 1 when nothing was chosen within the time allowed.
choose() { # key
  local before; before=$(count_chars)
  local started=$SECONDS
  while [ $((SECONDS - started)) -lt 25 ]; do
    focus_window "$keyboard"
    if ! "$CLAVIMO_TEST_BIN_DIR/clock_noon" "$keyboard" $(cell_rect "$1") "$period" $((period * 2)) >"$TEST_DIR/noon.txt"; then
      misses=$((misses + 1)); continue
    fi
    presses=$((presses + 1))
    if [ $((presses % 2)) = 0 ]; then xdotool keydown space; sleep 0.4; xdotool keyup space; else xdotool key space; fi
    echo "  $1: $(cat "$TEST_DIR/noon.txt")"
    # A choice is typed at once; the faces start again 0.6 s later.
    sleep 0.3
    [ "$(count_chars)" != "$before" ] && return 0
  done
  return 1
}

deadline=$((SECONDS + 90))
typed=""
while [ "$typed" != "$expected" ] && [ $SECONDS -lt $deadline ]; do
  letter=${word:${#typed}:1}
  choose "$letter" || continue
  now=$(saved_text)
  echo "after choosing $letter: '$now'"
  if [ "$now" = "${expected:0:$(( ${#typed} + 1 ))}" ]; then
    typed=$now
    [ ${#typed} = 2 ] && grab_picture "$keyboard" "$TEST_DIR/shots/clock-typing.png"
  else
    wrong=$((wrong + 1))
    choose UNDO && now=$(saved_text)
    echo "a wrong choice, UNDO: '$now'"
    check "UNDO took the wrong choice back" test "$now" = "$typed"
  fi
done
echo "$presses presses ($((presses / 2)) of them held), $misses noons not seen, $wrong wrong choices, $((SECONDS - deadline + 90)) s"
check "the word was typed within 90 s" test "$typed" = "$expected"
check "the wanted hand was seen reaching noon at every try" test "$misses" = 0
check "no wrong choice at a seen noon" test "$wrong" = 0
press_key "$keyboard" F10
check "close" wait_for_exit 10
check "the current-work file holds the word" test "$(tr -d '\r\n' <"$work" 2>/dev/null)" = "$expected"
# The program's own record of the presses it kept (written at close, the last choice's presses
# not yet): how far each was from its key's noon, in seconds.
offsets=$(tail -n +2 "$folder/ClockTiming-clavimo.txt" 2>/dev/null | tr -d '\r')
echo "press offsets from noon learned by the program: $(echo $offsets) s"
check "the presses of the kept letters were learned" test "$(wc -w <<<"$offsets")" -ge 2
check "each learned press lay within 0.25 s (30 degrees) of its key's noon" \
  awk '{ if ($1 < -0.25 || $1 > 0.25) bad = 1 } END { exit bad }' <<<"$offsets"
finish
