# The output window and its files: auto-save, the current-work file across runs and rebuilds.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
work=$folder/CurrentWork.txt

close_clavimo() { # what
  press_key "$(wait_for_window "^Clavimo$")" F10
  check "$1: F10 closes Clavimo" wait_for_exit 10
}
count_saved() { find "$folder" -maxdepth 1 -name 'SavedWork_*.txt' | wc -l; }
count_logged() { grep -c ': Auto-save: SavedWork_' "$log" || true; }

start_clavimo "$folder"
output=$(wait_for_output_window)
check "the output window shows the caret position" test -n "$output"
close_clavimo "first run"
check "profile written" test -f "$ini"

# Setting 12 = 1: a dated file every second, each one logged.
set_ini_item "$ini" 12 1
start_clavimo "$folder"
started=$(date +%s.%N)
for _ in $(seq 100); do [ "$(count_logged)" -ge 3 ] && break; sleep 0.1; done
elapsed=$(echo "$(date +%s.%N) - $started" | bc)
saved=$(count_saved) logged=$(count_logged)
echo "auto-save: $saved files, $logged log lines after $elapsed s"
names=$(grep -o 'Auto-save: SavedWork_.*' "$log" | tr -d '\r')
check "a new dated file at every tick" test "$(sort -u <<<"$names" | wc -l)" = "$(wc -l <<<"$names")"
check "dated files written" test "$saved" -ge 3
check "every auto-save logged" test "$logged" -ge 3
# Timed by the program's own log stamps: the first and the third save are two ticks apart (a
# coarse timer may fire up to 5 % early). Timing from the mapped window instead counted the time
# the program took to show it, and failed on a busy machine.
stamp_seconds() { sed -n 's/^[0-9]*-\([0-9][0-9]\)\([0-9][0-9]\)\([0-9][0-9]\.[0-9]*\): Auto-save: .*/\1 \2 \3/p' | tr -d '\r' |
  awk '{ printf "%.3f\n", $1 * 3600 + $2 * 60 + $3 }'; }
ticks=$(stamp_seconds <"$log" | sed -n '1p;3p' | tr '\n' ' ')
echo "first and third auto-save at $ticks s"
check "one a second, not faster" test "$(echo "$ticks" | awk '{ d = $2 - $1; if (d < 0) d += 86400; print (d >= 1.9) }')" = 1
name=$(grep -o 'Auto-save: .*' "$log" | tail -1 | sed 's/^Auto-save: //; s/\r$//')
check "logged name is a dated file" bash -c "[[ '$name' =~ ^SavedWork_[0-9]{4}_[0-9]{2}_[0-9]{2}-[0-9]{2}_[0-9]{2}_[0-9]{2}\.txt$ ]]"
check "logged file exists" test -f "$folder/$name"
close_clavimo "auto-save run"

# Setting 12 = 0: no auto-save. Text typed into the output window is kept at close.
set_ini_item "$ini" 12 0
rm -f "$folder"/SavedWork_*.txt
logged_before=$(count_logged)
start_clavimo "$folder"
output=$(wait_for_output_window)
focus_window "$output"
xdotool type --delay 30 "Hello world"
check "typed text counted in the caption" caption_shows "  C11  P11$"
sleep 2.2
check "no dated file without auto-save" test "$(count_saved)" = 0
check "no auto-save logged" test "$(count_logged)" = "$logged_before"
close_clavimo "typing run"
check "current work written at close" test "$(cat "$work")" = $'Hello world\r'

# The next run brings the text back; its rebuild with an empty output leaves the file alone.
touch -d '2020-01-01 00:00' "$work"
stamp=$(stat -c %Y "$work")
start_clavimo "$folder"
check "text survives a restart" caption_shows "  C11  P11$"
check "start-up rebuild leaves the current-work file untouched" test "$(stat -c %Y "$work")" = "$stamp"
close_clavimo "restart run"
check "text still there after the second close" test "$(cat "$work")" = $'Hello world\r'

# A file written elsewhere, with a byte-order mark and two lines, is loaded as text.
printf '\xef\xbb\xbfDear\r\nfriend\r\n' >"$work"
touch -d '2020-01-01 00:00' "$work"
stamp=$(stat -c %Y "$work")
start_clavimo "$folder"
check "two lines loaded, the byte-order mark dropped" caption_shows "  C12  P12$"
check "file untouched by the rebuild" test "$(stat -c %Y "$work")" = "$stamp"
check "file bytes untouched" test "$(od -An -tx1 "$work" | tr -d ' \n')" = efbbbf446561720d0a667269656e640d0a
close_clavimo "loaded-file run"
check "saved back without byte-order mark" test "$(od -An -tx1 "$work" | tr -d ' \n')" = 446561720d0a667269656e640d0a

# Hidden by setting 101, F5 shows the output window and leaves the focus with the keyboard.
set_ini_item "$ini" 101 0
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 0.5
check "output window hidden by setting 101" test -z "$(xdotool search --onlyvisible --name '^X[0-9]+  Y' 2>/dev/null)"
press_key "$keyboard" F5
check "F5 shows the output window" caption_shows
sleep 0.3
check "the keyboard keeps the focus" test "$(xdotool getwindowfocus)" = "$keyboard"
close_clavimo "F5 run"
check "visible output window recorded at close" test "$(ini_item "$ini" 101)" = 1

finish
