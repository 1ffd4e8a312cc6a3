# Row/cell scanning at the default start: the offered row moves on by itself, and two
# selection-length holds of the switch type the key of the chosen row and column.
folder=$TEST_DIR/program
make_program_folder "$folder"
xdotool mousemove 1270 1010
xset r on
probe() { QT_QPA_PLATFORM=xcb "$CLAVIMO_TEST_BIN_DIR/keyboard_grid_probe" "$@"; }
grab() { QT_QPA_PLATFORM=xcb "$CLAVIMO_TEST_BIN_DIR/grab_window" "$1" "$2" 2>/dev/null; }
# The cells painted in a colour: "col,row ..." of the keyboard window's picture.
cells_in() { # window colour
  grab "$1" "$TEST_DIR/shot.png" && probe "$TEST_DIR/shot.png" "$2" | sed -n 's/^cells-with-colour=//p'
}
# The row of the offered group (key state 1 surface AAEEEE), or nothing.
offered_row() { cells_in "$1" AAEEEE | tr ' ' '\n' | sed -n 's/^[0-9]*,\([0-9]*\)$/\1/p' | sort -u | head -1; }

start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
focus_window "$keyboard"
check "starts in mode 1" grep -q ": Mode 1" "$folder/clavimo.log"

rows_seen=""
for _ in $(seq 30); do
  row=$(offered_row "$keyboard")
  [ -n "$row" ] && case " $rows_seen " in *" $row "*) ;; *) rows_seen="$rows_seen $row" ;; esac
  [ "$(echo $rows_seen | wc -w)" -ge 3 ] && break
  sleep 0.2
done
echo "offered rows seen:$rows_seen"
check "the offered row moves on by itself" test "$(echo $rows_seen | wc -w)" -ge 3

# Choose a row of letters or digits, then a cell in it: hold each time past the selection
# threshold (2 s) but not the rejection threshold (4 s). While the switch is held nothing
# steps and the held cell shows the pressed look (0000DD).
for _ in $(seq 60); do
  row=$(offered_row "$keyboard")
  [ "$row" = 2 ] || [ "$row" = 3 ] && break
  sleep 0.1
done
hold_and_read() { # colour -> the cells in that colour while the switch is held
  xdotool keydown space
  sleep 2.3
  local cells; cells=$(cells_in "$keyboard" "$1")
  sleep 0.3
  xdotool keyup space
  echo "$cells"
}
# While rows are offered the held row keeps the group look; then its cells are offered and
# the held one shows the pressed look.
first=$(hold_and_read AAEEEE)
echo "first hold on row cells: $first"
chosen_row=$(echo "$first" | tr ' ' '\n' | sed -n 's/^[0-9]*,\([0-9]*\)$/\1/p' | sort -u)
check "first hold on one whole row" test "$(echo "$first" | wc -w)" = 10 -a "$(echo "$chosen_row" | wc -l)" = 1
sleep 1.2
second=$(hold_and_read 0000DD)
echo "second hold on $second"
check "second hold on one cell of the chosen row" test "${second#*,}" = "$chosen_row"
col=${second%,*}
line=$(( chosen_row * 10 + col + 1 ))
expected=$(tr -d '\r' <"$folder/Keys-En.txt" | sed -n "${line}p" | cut -d'#' -f1)
press_key "$keyboard" F10
check "closed" wait_for_exit 10
typed=$(tr -d '\r' <"$folder/CurrentWork.txt")
echo "typed '$typed', expected '$expected'"
check "the chosen key was typed once" test "$typed" = "$expected"
finish
