# The keyboard as the screen shows it: the built-in layout at the default start, refitting on
# resize, and a keyboard file with icons.
folder=$TEST_DIR/program
make_program_folder "$folder"
probe() { QT_QPA_PLATFORM=xcb "$CLAVIMO_TEST_BIN_DIR/keyboard_grid_probe" "$@"; }
grab() { # window file
  QT_QPA_PLATFORM=xcb "$CLAVIMO_TEST_BIN_DIR/grab_window" "$1" "$2"
  if [ -n "${CLAVIMO_SCREENSHOT_DIR:-}" ]; then cp "$2" "$CLAVIMO_SCREENSHOT_DIR/$WM_NAME-$(basename "$2")"; fi
}
# Waits until the window's picture shows the grid the probe expects.
wait_for_grid() { # window file expected-summary
  for _ in $(seq 30); do
    grab "$1" "$2" 2>/dev/null && probe "$2" | grep -q "$3" && return 0
    sleep 0.2
  done
  probe "$2" >&2 || true
  return 1
}

# Mode 0 with the pointer away: no selector mode marks a current or hovered key, so the
# picture shows the keys as they are drawn.
printf '[TApplication.FormSettings.settings1_Lines]\r\nCount=218\r\nItem1=0\r\n' >"$folder/clavimo.ini"
xdotool mousemove 1270 1010
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
default_grid="columns=10 rows=7 white-borders=70 black-gaps=70 centred-black-labels=70"
check "default start: 10 x 7 white buttons on black gaps, black labels centred" \
  wait_for_grid "$keyboard" "$TEST_DIR/default.png" "$default_grid"
probe "$TEST_DIR/default.png"
check "keys fill the window's width" \
  bash -c "probe() { QT_QPA_PLATFORM=xcb '$CLAVIMO_TEST_BIN_DIR/keyboard_grid_probe' \"\$@\"; };
           right=\$(probe '$TEST_DIR/default.png' | sed -n 's/.*keys-right=\([0-9]*\).*/\1/p');
           [ \$right -ge 890 ] && [ \$right -le 910 ]"

# Fitting is on by default: a wider window gets wider buttons (no taller: the output window
# sits below the keyboard and would cover it in the picture).
xdotool windowsize --sync "$keyboard" 1100 500 || true
sleep 0.5
check "resized: still 10 x 7" wait_for_grid "$keyboard" "$TEST_DIR/resized.png" "$default_grid"
right=$(probe "$TEST_DIR/resized.png" | sed -n 's/.*keys-right=\([0-9]*\).*/\1/p')
echo "keys end at x = $right after the resize"
check "resized: the buttons follow the window" test "$right" -ge 1080 -a "$right" -le 1120
press_key "$keyboard" F10
check "closed" wait_for_exit 10
check "size recorded" test "$(ini_item "$folder/clavimo.ini" 44)" -ge 1080

# The scanning keyboard: its special keys carry PNG icons.
rm -f "$folder/clavimo.ini"
printf '[TApplication.FormSettings.settings1_Lines]\r\nCount=218\r\nItem1=0\r\nItem6=Keys-Scan-En.txt\r\n' >"$folder/clavimo.ini"
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
check "scanning keyboard shown" wait_for_grid "$keyboard" "$TEST_DIR/scanning.png" "columns=10 rows=7"
icons=$(probe "$TEST_DIR/scanning.png" 1F3A5F | sed -n 's/^cells-with-colour=//p')
echo "icons in cells: $icons"
check "icons on SPACE, BKSP, ENTER, SPEAK and SAVE" test "$icons" = "0,0 6,0 5,1 3,4 2,5"
press_key "$keyboard" F10
check "closed again" wait_for_exit 10

finish
