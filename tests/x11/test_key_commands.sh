# Keys that run commands, selected with a held switch in mode 0A: command lists that edit and
# save the output text, a file error that stops its list, SETPARAM, LOADKEYBOARDKEYS, and the
# extended action of a switch held past setting 16.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
log=$folder/clavimo.log
work=$folder/CurrentWork.txt

# A 4 x 2 keyboard, filled row by row.
write_key_file "$folder/main-keys.txt" \
  'H##H#' 'i##i#' \
  'WRITE#MULTI,CMD00MULTI,SAVEFILE,out.txt#' \
  'SAVE#MULTI,CMD07MULTI,SAVE#' \
  'BAD#MULTI,LOADFILE,missing.txtMULTI,SAVEFILE,never.txt#' \
  'WIDER#SETPARAM,46,1,+#' \
  'OTHER#LOADKEYBOARDKEYS,other-keys.txt#' \
  'x##x#'
# The other keyboard: three keys, so the picture shows three labelled buttons.
write_key_file "$folder/other-keys.txt" 'Z##Z#' 'Y##Y#' 'W##W#'

xset r on
xset r rate 300 30
write_default_profile "$folder"
# Selection between 0.3 and 4 s of holding, the extended action after 1.5 s; no auto-save;
# buttons 100 x 65 with gaps of 1, not fitted to the window.
set_items "$ini" 1=0A 6=main-keys.txt 12=0 14=300 15=4000 16=1500 17=CmdA1 \
  41=0 46=4 47=2 48=100 49=65 50=1 51=1
rm -f "$work"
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

select_here          # H
move Right; select_here  # i
move Right; select_here  # WRITE: a space, then out.txt
check "MULTI list: CMD00 then SAVEFILE wrote out.txt" test -f "$folder/out.txt"
check "out.txt holds the text with the space" test "$(bytes "$folder/out.txt")" = "$(printf 'Hi \r\n' | od -An -tx1 | tr -d ' \n')"
move Right; select_here  # SAVE: a line break, then SavedWork_.txt
check "SAVE without a name wrote SavedWork_.txt" \
  test "$(bytes "$folder/SavedWork_.txt" 2>/dev/null)" = "$(printf 'Hi \r\n\r\n' | od -An -tx1 | tr -d ' \n')"
check "caption counts the line break" caption_shows "^X0  Y1  L0  C5  P5$"

# Held past setting 16: the extended action saves one dated work file, once (a press restarted
# by auto-repeat would run it again after 3 s); the release afterwards, though short of
# setting 15, selects nothing.
focus_window "$keyboard"
hold_key space 3.4
sleep 0.5
check "extended action logged once" test "$(grep -c ': Extended Action executed (delay>1500)' "$log")" = 1
dated=$(find "$folder" -maxdepth 1 -name 'SavedWork_2*.txt')
check "exactly one dated work file" test "$(wc -l <<<"$dated")" = 1 -a -n "$dated"
check "its name carries the date and time" \
  bash -c "[[ '$(basename "$dated")' =~ ^SavedWork_[0-9]{4}_[0-9]{2}_[0-9]{2}-[0-9]{2}_[0-9]{2}_[0-9]{2}\.txt$ ]]"
check "it holds the output text" test "$(bytes "$dated")" = "$(printf 'Hi \r\n\r\n' | od -An -tx1 | tr -d ' \n')"
check "the release after it typed nothing" caption_shows "^X0  Y1  L0  C5  P5$"

# A file error shows its text in a box and stops the rest of the list.
move Down Right; select_here # BAD
check "the file error is shown in a box" wait_for_box "$keyboard"
check "the list stopped: never.txt not written" test ! -e "$folder/never.txt"
box=$(clavimo_boxes "$keyboard" | head -1)
[ -n "$box" ] && press_key "$box" Escape
sleep 0.3
check "the box is gone" test -z "$(clavimo_boxes "$keyboard")"
check "the text is unchanged" caption_shows "^X0  Y1  L0  C5  P5$"
check "no extended action while the box was open" test "$(grep -c ': Extended Action executed' "$log")" = 1

# SETPARAM adds a column and rebuilds: five columns on screen. ("Set Current" also forces the
# hidden settings, 16 and 17 among them: the extended action was tested before.)
move Right; select_here # WIDER
check "SETPARAM rebuilt the keyboard" grep -q ': Re-paint keyboard (5x2 cells)' "$log"
check "five columns on screen, eight of them labelled" \
  wait_for_picture "$keyboard" "$TEST_DIR/wider.png" "^columns=5 rows=2 .* centred-black-labels=8$"

# Five columns now: WIDER (key 5) at (0, 1), OTHER at (1, 1); the rebuild started at (0, 0).
repaints=$(grep -c ': Re-paint keyboard (5x2 cells)' "$log")
move Down Right; select_here # OTHER
check "LOADKEYBOARDKEYS logged its repaint" test "$(grep -c ': Re-paint keyboard (5x2 cells)' "$log")" = $((repaints + 1))
check "the other keyboard is on screen: three labelled buttons" \
  wait_for_picture "$keyboard" "$TEST_DIR/other.png" "^columns=5 rows=2 .* centred-black-labels=3$"
select_here # Z, the first key of the other keyboard
check "the other keyboard's first key typed Z" caption_shows "^X1  Y1  L1  C6  P6$"

press_key "$keyboard" F10
check "close" wait_for_exit 10
check "current work kept at close" test "$(bytes "$work")" = "$(printf 'Hi \r\nZ\r\n' | od -An -tx1 | tr -d ' \n')"
check "SETPARAM's column count saved" test "$(ini_item "$ini" 46)" = 5
check "LOADKEYBOARDKEYS left setting 6 alone" test "$(ini_item "$ini" 6)" = main-keys.txt

finish
