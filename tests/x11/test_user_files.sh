# The user's text and files come first: the real program in a program folder where a second
# start, a renamed current-work file, an oversized profile or odd arguments once lost them.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
work=$folder/CurrentWork.txt
notes=$folder/Notes.txt

xset r on
xset r rate 300 30
# One key that names Notes.txt as the current-work file and applies the settings at once.
write_key_file "$folder/rename-keys.txt" 'REN#MULTI,SETPARAM,13,Notes.txtMULTI,SETCURRENTSETTINGS#' 'x##x#'
write_default_profile "$folder"
set_items "$ini" 1=0A 6=rename-keys.txt 12=0 14=300 15=4000 41=0 46=2 47=1 48=120 49=60
xdotool mousemove 1270 1010 # off the keyboard: no key is hovered

# ---- two starts in one program folder ----------------------------------------------------------
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
output=$(wait_for_output_window)
focus_window "$output"
xdotool type --delay 30 "aaa"
check "the first run has its text" caption_shows "  C3  P3$"
started=$(date +%s%3N)
set +e
(cd "$folder" && QT_QPA_PLATFORM=xcb timeout 20 ./clavimo >"$folder/second.out" 2>"$folder/second.err")
second=$?
set -e
echo "the second start ended after $(( $(date +%s%3N) - started )) ms with status $second"
check "a second start in the same folder ends at once, without failing" test "$second" = 0
check "it says that Clavimo is already running" grep -q "Clavimo is already running in $folder" "$folder/second.err"
check "and logs it" grep -q "Another start in this program folder ended" "$log"
check "the first run comes to the front with the focus" bash -c \
  "for _ in \$(seq 50); do [ \"\$(xdotool getwindowfocus)\" = $keyboard ] && exit 0; sleep 0.1; done; exit 1"
check "one keyboard window" test "$(xdotool search --onlyvisible --name '^Clavimo$' | wc -l)" = 1
check "the first run still runs" kill -0 "$CLAVIMO_PID"

# ---- naming another document as the current-work file -------------------------------------------
printf 'Dear Ann,\r\n' >"$notes"
focus_window "$output"
xdotool key --delay 30 End b b
check "more text typed" caption_shows "  C5  P5$"
focus_window "$keyboard"
hold_key space 0.6 # selects REN: SETPARAM 13 and Set Current
check "the letter is loaded into the output window" caption_shows "  C9  P9$"
press_key "$keyboard" F10
check "the first run closes" wait_for_exit 10
check "Notes.txt keeps the letter" test "$(cat "$notes")" = $'Dear Ann,\r'
check "the typed text stays in CurrentWork.txt" test "$(cat "$work")" = $'aaabb\r'
check "the log says so" grep -q "Notes.txt is loaded instead of written over" "$log"

# ---- a profile larger than a profile can be ------------------------------------------------------
truncate -s 17M "$ini" # sparse: its settings at the start, nothing after them
size=$(stat -c %s "$ini")
head_before=$(head -c 200 "$ini" | md5sum)
start_clavimo "$folder"
press_key "$(wait_for_window "^Clavimo$")" F10
check "the run with the oversized profile closes" wait_for_exit 10
check "the oversized profile keeps its size" test "$(stat -c %s "$ini")" = "$size"
check "and its settings and counters" test "$(head -c 200 "$ini" | md5sum)" = "$head_before"
truncate -s 0 "$ini" && rm -f "$ini"

# ---- arguments and platforms ---------------------------------------------------------------------
set +e
(cd "$folder" && QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=none timeout 20 ./clavimo >/dev/null 2>"$folder/wayland.err")
wayland=$?
set -e
check "a Wayland platform ends with status 1, not an abort (status $wayland)" test "$wayland" = 1
check "and says that Clavimo needs X11 or XWayland" grep -q "Clavimo needs X11 or XWayland" "$folder/wayland.err"

start_clavimo "$folder" --profile=other.ini
press_key "$(wait_for_window "^Clavimo$")" F10
check "the run with --profile= closes" wait_for_exit 10
check "--profile=other.ini writes other.ini" test -f "$folder/other.ini"
check "and no profile named =other.ini" test ! -e "$folder/=other.ini"

finish
