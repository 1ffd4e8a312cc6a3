# Delivery to another application at the sender level: a logging Qt target, a driver that
# stands in for the keyboard window, pointer, buttons, wheel, keys, pastes and posted keys.
apps=${CLAVIMO_TEST_BIN_DIR:?}
log=$TEST_DIR/target.log results=$TEST_DIR/results.txt fifo=$TEST_DIR/driver.in
: >"$results"
"$apps/event_logger" "$log" "Sender target" 100 100 >"$TEST_DIR/logger.out" 2>&1 &
LOGGER_PID=$!
mkfifo "$fifo"
"$apps/sender_driver" "$results" <"$fifo" >"$TEST_DIR/driver.out" 2>&1 &
DRIVER_PID=$!
exec 3>"$fifo"
trap 'exec 3>&-; kill $LOGGER_PID $DRIVER_PID 2>/dev/null || true; cleanup' EXIT

target=$(wait_for_window "^Sender target$")
driver=$(wait_for_window "^Sender driver$")
for _ in $(seq 100); do grep -q '^ready' "$results" && break; sleep 0.1; done

# drive field... -> the driver's answer to that command
drive() {
  local before; before=$(wc -l <"$results")
  (IFS=$'\t'; printf '%s\n' "$*") >&3
  for _ in $(seq 200); do
    [ "$(wc -l <"$results")" -gt "$before" ] && { tail -1 "$results"; return 0; }
    sleep 0.05
  done
  echo "no answer to $1"
}
result_is() { # expected command-and-result, actual
  [ "$2" = "$1" ] || { echo "  got: $2" >&2; return 1; }
}
pointer() { xdotool getmouselocation | sed -E 's/x:([0-9-]+) y:([0-9-]+).*/\1 \2/'; }
focused() { xdotool getwindowfocus 2>/dev/null || echo none; }
log_mark() { wc -l <"$log"; }
log_since() { tail -n +"$(( $1 + 1 ))" "$log"; }
settle() { sleep 0.4; }
absent() { ! grep -q "$1" <<<"$2"; }
seen() { # pattern [count]: waits until the target has logged it since $mark (count times)
  for _ in $(seq 100); do
    [ "$(log_since "$mark" | grep -c -- "$1")" -ge "${2:-1}" ] && return 0
    sleep 0.05
  done
  return 1
}

focus_window "$driver"

# The pointer moves wherever it is, without touching a window, even for window 0.
xdotool mousemove --sync 640 600
mark=$(log_mark) before_focus=$(focused)
check "2424; with window 0 succeeds" result_is "codes 0" "$(drive codes 0 '2424;')"
check "pointer 16 px left" test "$(pointer)" = "624 600"
check "2126; succeeds" result_is "codes 0" "$(drive codes 0 '2126;')"
check "pointer 2 px right" test "$(pointer)" = "626 600"
check "diagonal 2227;" result_is "codes 0" "$(drive codes 0 '2227;')"
check "pointer 4 px left and up" test "$(pointer)" = "622 596"
check "2F26; moves 32768 px, kept on the screen" result_is "codes 0" "$(drive codes 0 '2F26;')"
check "pointer at the right edge" result_is "1279 596" "$(pointer)"
settle
check "the focus stayed" test "$(focused)" = "$before_focus"
check "the target saw nothing" test -z "$(log_since "$mark")"

# Buttons and the wheel act where the pointer is: over the target's text.
xdotool mousemove --sync 300 250
settle
mark=$(log_mark)
check "2211;2311; clicks" result_is "codes 0" "$(drive codes 0 '2211;2311;')"
settle
check "left press reached the target" seen '^button press 1 at 300,250'
check "left release reached the target" seen '^button release 1 at 300,250'
sleep 0.6 # past the double-click interval
mark=$(log_mark)
check "double click" result_is "codes 0" "$(drive codes 0 '2211;2311;2211;2311;')"
settle
check "the target saw a double click" seen '^button double 1'
mark=$(log_mark)
check "right click" result_is "codes 0" "$(drive codes 0 '2213;2313;')"
settle
check "right press reached the target" seen '^button press 3'
sleep 0.6
mark=$(log_mark)
check "2031; scrolls up" result_is "codes 0" "$(drive codes "$target" '2031;')"
settle
check "click before the wheel" seen '^button press 1'
seen '^wheel 120$' || true
check "one notch up" test "$(log_since "$mark" | grep -c '^wheel 120$')" = 1
check "focus back after the wheel" test "$(focused)" = "$driver"
sleep 0.6
mark=$(log_mark)
check "2331; scrolls up 360" result_is "codes 0" "$(drive codes "$target" '2331;')"
settle
seen '^wheel 120$' 3 || true
check "three notches up" test "$(log_since "$mark" | grep -c '^wheel 120$')" = 3
sleep 0.6
mark=$(log_mark)
check "2032; scrolls down" result_is "codes 0" "$(drive codes "$target" '2032;')"
settle
seen '^wheel -120$' || true
check "one notch down" test "$(log_since "$mark" | grep -c '^wheel -120$')" = 1
check "2413; fails" result_is "codes -1" "$(drive codes 0 '2413;')"

# Key codes need the focus step first.
focus_window "$driver"
mark=$(log_mark)
check "1441; with window 0 fails" result_is "codes -1" "$(drive codes 0 '1441;')"
settle
check "nothing happened" test -z "$(log_since "$mark")"
check "focus untouched" test "$(focused)" = "$driver"
check "2211;XYZ1; fails before clicking" result_is "codes -1" "$(drive codes 0 '2211;XYZ1;')"
settle
check "no click" test -z "$(log_since "$mark")"

mark=$(log_mark)
check "1441;XYZ1; fails" result_is "codes -1" "$(drive codes "$target" '1441;XYZ1;')"
settle
check "A pressed in the target" seen '^key press 65 text=a'
check "the target was activated" seen '^activate'
check "focus came back" test "$(focused)" = "$driver"

mark=$(log_mark)
check "1041; fails" result_is "codes -1" "$(drive codes "$target" '1041;')"
settle
check "1041; took the focus step" seen '^activate'
check "1041; pressed nothing" absent '^key' "$(log_since "$mark")"
check "focus came back after 1041;" test "$(focused)" = "$driver"

mark=$(log_mark)
check "shifted key through apply and unapply" result_is "codes 0" "$(drive codes "$target" '1010;1442;1110;')"
settle
check "Shift+B typed B" seen '^text .*B$'

# F13 is missing from the server's keymap: a spare key code carries it, and is given back a
# little later (receivers read the changed keymap only when they get round to it).
mark=$(log_mark)
check "F13 through a spare key code" result_is "codes 0" "$(drive codes "$target" '147C;')"
settle
check "F13 reached the target" seen '^key press 16777276'
check "F13 released" seen '^key release 16777276'

# The virtual-key table against the server's US keymap: every key pressed through the key-input
# codes reaches the target as the Qt key it names (keypad digits through spare key codes while
# NumLock is off).
keys=(8 9 13 27 32 33 34 35 36 37 38 39 40 45 46 {48..57} {65..90} {96..105} 106 107 109 110 111
  {112..123} 186 187 188 189 190 191 192 219 220 221 222 16 17 18 160 161 162 163 164 165)
list="" expected=""
for vk in "${keys[@]}"; do
  list+=$(printf '14%02X;' "$vk")
  case $vk in
    8) q=16777219;; 9) q=16777217;; 13) q=16777220;; 27) q=16777216;; 32) q=32;;
    33) q=16777238;; 34) q=16777239;; 35) q=16777233;; 36) q=16777232;; 37) q=16777234;;
    38) q=16777235;; 39) q=16777236;; 40) q=16777237;; 45) q=16777222;; 46) q=16777223;;
    9[6-9]|10[0-5]) q=$(( vk - 96 + 48 ));; 106) q=42;; 107) q=43;; 109) q=45;; 110) q=46;; 111) q=47;;
    11[2-9]|12[0-3]) q=$(( 16777264 + vk - 112 ));;
    186) q=59;; 187) q=61;; 188) q=44;; 189) q=45;; 190) q=46;; 191) q=47;; 192) q=96;;
    219) q=91;; 220) q=92;; 221) q=93;; 222) q=39;;
    16|160|161) q=16777248;; 17|162|163) q=16777249;; 18|164|165) q=16777251;;
    *) q=$vk;;
  esac
  expected+="$q "
done
mark=$(log_mark)
check "every key of the table" result_is "codes 0" "$(drive codes "$target" "$list")"
seen '^key press' "${#keys[@]}" || true
pressed=$(log_since "$mark" | awk '$1 == "key" && $2 == "press" { printf "%s ", $3 }')
check "each key arrived as itself" result_is "$expected" "$pressed"
seen '^key release' "${#keys[@]}" || true
check "every key was released" test "$(log_since "$mark" | grep -c '^key release')" = "${#keys[@]}"

spare_given_back() {
  for _ in $(seq 100); do absent 'F13' "$(xmodmap -pke)" && return 0; sleep 0.1; done
  return 1
}
check "the spare key codes are given back" spare_given_back

# A keysym that sits on the shifted level of its key is typed with Shift added around it.
free=$(xmodmap -pke | awk '$NF == "=" { k = $2 } END { print k }')
xmodmap -e "keycode $free = F20 F21"
sleep 0.5
mark=$(log_mark)
check "F21 on a shifted level" result_is "codes 0" "$(drive codes "$target" '1484;')"
check "F21 arrived with Shift" seen '^key press 16777284 text= mods=2000000'
check "Shift went up again" seen '^key release 16777248'
xmodmap -e "keycode $free ="

# A window that is gone fails the focus step.
check "closed window" result_is "codes -1" "$(drive codes 123456789 '1441;')"

# Pastes through the clipboard.
mark=$(log_mark)
check "paste succeeds" result_is "paste 0" "$(drive paste "$target" 1000 'Hello world')"
settle
check "text pasted" seen '^text .*Hello world$'
check "focus came back after the paste" test "$(focused)" = "$driver"
check "clipboard keeps the text" result_is "clipboard Hello world" "$(drive clipboard)"
mark=$(log_mark)
check "per-character paste succeeds" result_is "perchar 0" "$(drive perchar "$target" 0000 'xyz')"
settle
check "first character alone" seen '^text .*Hello worldx$'
check "then the second" seen '^text .*Hello worldxy$'
check "then the third" seen '^text .*Hello worldxyz$'
check "focus came back after the per-character paste" test "$(focused)" = "$driver"
check "empty paste fails" result_is "paste -1" "$(drive paste "$target" 1000 '')"
check "empty per-character paste fails" result_is "perchar -1" "$(drive perchar "$target" 0000 '')"
check "clipboard unchanged" result_is "clipboard z" "$(drive clipboard)"
check "paste with window 0 fails" result_is "paste -1" "$(drive paste 0 1000 'never')"
check "clipboard still unchanged" result_is "clipboard z" "$(drive clipboard)"

# Posted keys and characters reach the target without taking the focus.
focus_window "$driver"
mark=$(log_mark)
check "CMDKEY 65" result_is "postkeydown 0" "$(drive postkeydown "$target" 65)"
check "CMDCHAR 97" result_is "postchar 0" "$(drive postchar "$target" 97)"
check "CMDCHAR 65 is a capital" result_is "postchar 0" "$(drive postchar "$target" 65)"
check "POSTKEYDOWNUP 13" result_is "postkeydownup 0" "$(drive postkeydownup "$target" 13)"
seen '^key release 16777220' || true
settle
posted=$(log_since "$mark")
check "key-down 65 arrived" grep -q '^key press 65 text=a' <<<"$posted"
check "character 97 arrived" test "$(grep -c '^key press 65 text=a' <<<"$posted")" = 2
check "character 65 arrived with Shift" grep -q '^key press 65 text=A' <<<"$posted"
check "Enter arrived" grep -q '^key press 16777220' <<<"$posted"
check "Enter was released" grep -q '^key release 16777220' <<<"$posted"
check "the target was never activated" absent '^activate' "$posted"
check "the driver kept the focus" test "$(focused)" = "$driver"
check "posting to window 0 fails" result_is "postchar -1" "$(drive postchar 0 97)"
mark=$(log_mark)
check "message code 4021; posts a shifted character" result_is "codes 0" "$(drive codes "$target" '4021;')"
check "message code 3441; sends A" result_is "codes 0" "$(drive codes "$target" '3441;')"
settle
check "posted character 0x21" seen '^key press 33 text=!'
check "sent key 65" seen '^key press 65 text=a'
check "focus back after the message codes" test "$(focused)" = "$driver"

# Characters on no key of the keymap reach the target through a spare key code, posted alone
# (CMDCHAR) and as a character message code.
focus_window "$driver"
mark=$(log_mark)
check "CMDCHAR 233 (e acute)" result_is "postchar 0" "$(drive postchar "$target" 233)"
check "CMDCHAR 1078 (zhe)" result_is "postchar 0" "$(drive postchar "$target" 1078)"
check "CMDCHAR 128512 (an emoji)" result_is "postchar 0" "$(drive postchar "$target" 128512)"
check "message code 40E9; posts e acute" result_is "codes 0" "$(drive codes "$target" '40E9;')"
check "e acute arrived twice" seen '^key press [0-9]* text=é ' 2
check "zhe arrived" seen '^key press [0-9]* text=ж '
check "the emoji arrived" seen '^key press [0-9]* text=😀 '
check "the target's text ends with them in order" seen '^text .*éж😀é$'
check "the driver kept the focus" test "$(focused)" = "$driver"

# The window under a point: clicked, found by its top-level, focus back to the driver.
mark=$(log_mark)
answer=$(drive at 250 200)
check "window at a point is the target" result_is "at $target Sender target|event_logger" "$answer"
settle
check "it was clicked" seen '^button press 1 at 250,200'
check "focus back after the lookup" test "$(focused)" = "$driver"

# The focus step waits for the focus alone: a timer of the program that falls due meanwhile
# runs after it, to another application's window and back to the program's own.
check "the focus step to the target runs no timer inside" \
  result_is "activate 1 timer-ran-inside 0" "$(drive activate "$target")"
check "the target has the focus" test "$(focused)" = "$target"
check "the focus step back to the driver runs no timer inside" \
  result_is "activate 1 timer-ran-inside 0" "$(drive activate "$driver")"
check "the driver has the focus" test "$(focused)" = "$driver"

drive quit >/dev/null
finish
