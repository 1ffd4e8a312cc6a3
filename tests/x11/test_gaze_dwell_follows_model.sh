# Gaze mouse with the built-in gaze settings and the language model: the dwell of each key follows
# how likely it is after the text so far. The pointer resting on a likely key types it sooner
# than resting on an unlikely one (selection time 2 s: likely keys down to 0.7 s, unlikely ones
# up to 5 s).
folder=$TEST_DIR/program
make_program_folder "$folder" --language-model
printf '[TApplication.FormSettings.settings1_Lines]\r\nCount=232\r\nItem1=5\r\n' >"$folder/clavimo.ini"

xdotool mousemove 1270 1010
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
caption_shows
check "starts in mode 5 (logged as 12)" grep -q ": Mode 12" "$folder/clavimo.log"
check "the program folder holds the language model" test -s "$folder/LanguageModel-En.clm"
sleep 2 # the model loads in the background while the pointer is away

eval "$(xwininfo -id "$keyboard" | awk '/Absolute upper-left X/ {print "wx=" $4} /Absolute upper-left Y/ {print "wy=" $4}')"
check "keyboard picture" wait_for_picture "$keyboard" "$TEST_DIR/start.png" "columns=10 rows=7"
eval "$(probe_picture "$TEST_DIR/start.png" | tr ' ' '\n' | sed -n 's/^\(keys-right\|keys-bottom\|top\)=/\1=/p' \
  | sed 's/keys-right/right/; s/keys-bottom/bottom/')"
# The centre of the built-in keys' cell (col, row) on the screen.
cell_x() { echo $(( wx + right * (2 * $1 + 1) / 20 )); }
cell_y() { echo $(( wy + top + (bottom - top) * (2 * $1 + 1) / 14 )); }

# Rests the pointer on a cell until one more key is typed; prints the milliseconds it took and
# takes the pointer off the keyboard.
rest_until_typed() { # col row
  local before start n
  before=$(typed_count)
  xdotool mousemove "$(cell_x "$1")" "$(cell_y "$2")"
  start=$(now_ms)
  while [ $(( $(now_ms) - start )) -lt 8000 ]; do
    n=$(typed_count)
    if [ "${n:-0}" -gt "${before:-0}" ]; then
      echo $(( $(now_ms) - start ))
      xdotool mousemove 1270 1010
      return
    fi
    sleep 0.03
  done
  echo never
  xdotool mousemove 1270 1010
}

# "I" opens many a sentence; after it, "Q" is about the least likely letter there is.
likely=$(rest_until_typed 8 2)
sleep 0.5
unlikely=$(rest_until_typed 6 3)
echo "likely key I typed after $likely ms, unlikely key Q after $unlikely ms"
check "the likely key is typed within the selection time" test "$likely" != never -a "${likely:-9999}" -lt 2000
check "the unlikely key takes longer than the selection time" test "$unlikely" != never -a "${unlikely:-0}" -gt 2000
check "the likely key is typed at least 0.8 s sooner" test $(( ${unlikely/never/0} - ${likely/never/9999} )) -ge 800

press_key "$keyboard" F10
check "closed" wait_for_exit 10
typed=$(tr -d '\r' <"$folder/CurrentWork.txt")
echo "typed '$typed'"
check "I then Q typed" test "$typed" = "IQ"
finish
