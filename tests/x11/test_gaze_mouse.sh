# Gaze mouse: the pointer, moved as a head or eye tracker moves it, rests on a key and types it
# once per dwell (2 s by default); the crosshair marker sits on the pointer. Looking away (beside
# the keyboard, on the bar under the keys, off every window) types nothing, and a return needs a
# whole dwell again.
folder=$TEST_DIR/program
make_program_folder "$folder"
printf '[TApplication.FormSettings.settings1_Lines]\r\nCount=218\r\nItem1=5\r\n' >"$folder/clavimo.ini"
bounds() { QT_QPA_PLATFORM=xcb "$CLAVIMO_TEST_BIN_DIR/colour_bounds" "$@" | sed -n 's/^bounds=//p'; }
# The marker's stroke colour, by its pixels in a fresh picture of the keyboard window.
marker_bounds() { grab_picture "$keyboard" "$TEST_DIR/$1.png" 2>/dev/null && bounds "$TEST_DIR/$1.png" FF0000; }

xdotool mousemove 1270 1010
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
caption_shows
check "starts in mode 5 (logged as 12)" grep -q ": Mode 12" "$folder/clavimo.log"
check "nothing typed while the pointer is away" test "$(typed_count)" = 0

# The key D lies in column 3, row 2 of the built-in keys; find its centre on the screen.
eval "$(xwininfo -id "$keyboard" | awk '/Absolute upper-left X/ {print "wx=" $4} /Absolute upper-left Y/ {print "wy=" $4}
  / Width:/ {print "ww=" $2}')"
check "keyboard picture" wait_for_picture "$keyboard" "$TEST_DIR/start.png" "columns=10 rows=7"
eval "$(probe_picture "$TEST_DIR/start.png" | tr ' ' '\n' | sed -n 's/^\(keys-right\|keys-bottom\|top\)=/\1=/p' \
  | sed 's/keys-right/right/; s/keys-bottom/bottom/')"
px=$(( wx + right * 35 / 100 ))
py=$(( wy + top + (bottom - top) * 25 / 70 ))
echo "keyboard at $wx,$wy width $ww; keys end at $right,$bottom from $top; pointer to $px,$py"

xdotool mousemove "$px" "$py"
start=$(now_ms)
first="" second=""
while [ $(( $(now_ms) - start )) -lt 9000 ]; do
  n=$(typed_count)
  [ -z "$first" ] && [ "${n:-0}" -ge 1 ] && first=$(( $(now_ms) - start ))
  [ -z "$second" ] && [ "${n:-0}" -ge 2 ] && { second=$(( $(now_ms) - start )); break; }
  sleep 0.05
done
echo "first key after ${first:-never} ms, second after ${second:-never} ms"
check "the first key after one dwell" test -n "$first" -a "${first:-0}" -ge 1800 -a "${first:-0}" -le 3500
check "the second key after two dwells" test -n "$second" -a "${second:-0}" -ge 3800 -a "${second:-0}" -le 6500

marker=$(marker_bounds on-key)
echo "marker stroke at $marker (window-relative pointer $((px - wx)),$((py - wy)))"
read -r mx my mw mh <<<"${marker:-0 0 0 0}"
centre_x=$(( mx + mw / 2 )) centre_y=$(( my + mh / 2 ))
check "the marker is centred on the pointer" \
  test "$(( (centre_x - (px - wx)) ** 2 + (centre_y - (py - wy)) ** 2 ))" -le 9 -a "$mw" -ge 40 -a "$mw" -le 50

# Looking away: 20 pixels right of the keyboard window (the marker stays where the gaze left),
# then on the bar under the keys, then off every window. Nothing is typed for 5 s each.
xdotool mousemove $(( wx + ww + 20 )) "$py"
sleep 0.3
before=$(typed_count)
check "the marker stays where the gaze left the keys" test "$(marker_bounds away)" = "$marker"
sleep 4.7
check "nothing typed beside the keyboard" test "$(typed_count)" = "$before"
xdotool mousemove "$px" $(( wy + bottom + 12 ))
sleep 5
check "nothing typed on the bar under the keys" test "$(typed_count)" = "$before"
xdotool mousemove 1270 1010
sleep 5
check "nothing typed off every window" test "$(typed_count)" = "$before"

# Onto the key E: the next key typed is E.
xdotool mousemove $(( px + right / 10 )) "$py"
sleep 0.3
count=$(typed_count)
for _ in $(seq 80); do [ "$(typed_count)" -gt "$count" ] && break; sleep 0.05; done
xdotool mousemove 1270 1010
sleep 0.3
press_key "$keyboard" F10
check "closed" wait_for_exit 10
typed=$(tr -d '\r' <"$folder/CurrentWork.txt")
echo "typed '$typed'"
check "D typed while resting on it, then E" bash -c "[[ '$typed' =~ ^DD+E+\$ ]]"
finish
