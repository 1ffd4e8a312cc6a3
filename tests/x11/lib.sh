# Helpers for X11 tests that run the real clavimo. Sourced inside xvfb-run; $3 (after
# "$here" "$wm" "$script") is the clavimo binary.
set -euo pipefail
CLAVIMO_BINARY=$(readlink -f "${3:-$CLAVIMO_BINARY}")
WM_NAME=$1
TEST_DIR=$(mktemp -d)
CLAVIMO_PID=""
WM_PID=""
failures=0

cleanup() {
  [ -n "$CLAVIMO_PID" ] && kill "$CLAVIMO_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  if [ "$failures" -eq 0 ] && [ -z "${KEEP_TEST_DIR:-}" ]; then rm -rf "$TEST_DIR"; else echo "test files kept in $TEST_DIR"; fi
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { # check "description" command...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else fail "$what"; fi
}
finish() {
  if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
  echo "all checks passed ($WM_NAME)"
}

x11_start_wm() {
  if [ "$1" = openbox ]; then
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    for _ in $(seq 50); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
      sleep 0.1
    done
    echo "openbox did not start" >&2; exit 1
  fi
}

# A fresh program folder: the binary, its network plugin and its data files, nothing else.
# Without the language models the suggestions follow the vocabulary files' order;
# --language-model adds the English model compiled beside the binary, as an installed program
# folder has it.
make_program_folder() { # dir [--language-model]
  mkdir -p "$1"
  cp "$CLAVIMO_BINARY" "$1/clavimo"
  local build; build=$(dirname "$CLAVIMO_BINARY")
  cp "$build/libclavimo_network.so" "$1/"
  find "$build" -maxdepth 1 -type f \( -name '*.wav' -o -name '*.txt' -o -name '*.png' \) \
    ! -name 'CMake*' -exec cp {} "$1/" \;
  if [ "${2:-}" = --language-model ]; then cp "$build/LanguageModel-En.clm" "$1/"; fi
}

start_clavimo() { # folder [args...]
  local folder=$1; shift
  (cd "$folder" && QT_QPA_PLATFORM=xcb exec ./clavimo "$@" >"$folder/stdout.txt" 2>"$folder/stderr.txt") &
  CLAVIMO_PID=$!
  wait_for_window "^Clavimo$" >/dev/null
}

wait_for_window() { # title-regex -> window id
  local id=""
  for _ in $(seq 150); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2; return 1
}

wait_for_exit() { # seconds
  for _ in $(seq $(( $1 * 10 ))); do
    kill -0 "$CLAVIMO_PID" 2>/dev/null || { wait "$CLAVIMO_PID" 2>/dev/null || true; CLAVIMO_PID=""; return 0; }
    sleep 0.1
  done
  return 1
}

# Gives a window the keyboard focus and waits until the X server reports it there. A window
# that has it already needs no time to settle: the pause is only for a focus that moved.
focus_window() { # window
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  for _ in $(seq 30); do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && { sleep 0.2; return 0; }
    sleep 0.1
  done
  echo "window $1 did not get the focus" >&2; return 1
}

# Sends a key to a window, giving it the focus first.
# A window that vanishes meanwhile (a closing box, a killed program) makes xdotool fail with
# BadWindow: try again, and leave the verdict to the checks that follow.
press_key() { # window key
  for _ in 1 2 3; do
    focus_window "$1" 2>/dev/null && xdotool key --clearmodifiers "$2" 2>/dev/null && return 0
    sleep 0.3
  done
  echo "could not press $2 in window $1" >&2
  return 1
}

ini_item() { # file line -> value
  tr -d '\r' <"$1" | awk -v key="Item$2" -F= '$1==key { sub(/^[^=]*=/, ""); print; exit }'
}

set_ini_item() { # file line value
  sed -i "s|^Item$2=.*\$|Item$2=$3\r|" "$1"
}

# The output window's caption is its status line ("X0  Y0  L0  C0  P0").
wait_for_output_window() { # [caption-regex]
  wait_for_window "${1:-^X[0-9]+  Y[0-9]+  L[0-9]+  C[0-9]+  P[0-9]+$}"
}
caption_shows() { wait_for_output_window "$@" >/dev/null; }
typed_count() { # the caret position (P) in the output window's caption
  xdotool search --onlyvisible --name '^X[0-9]+  Y' getwindowname %@ 2>/dev/null | sed -n 's/.*P\([0-9]*\)$/\1/p' | head -1
}
now_ms() { date +%s%3N; }

set_items() { # file line=value... (keeps CR LF)
  local file=$1; shift
  for pair in "$@"; do
    local line=${pair%%=*} value=${pair#*=}
    awk -v key="Item$line" -v value="$value" 'BEGIN { FS = "=" }
      { sub(/\r$/, ""); if ($1 == key) print key "=" value "\r"; else print $0 "\r" }' "$file" >"$file.new"
    mv "$file.new" "$file"
  done
}

# A first run that writes the default profile, so that single lines can then be changed.
write_default_profile() { # folder
  start_clavimo "$1"
  press_key "$(wait_for_window "^Clavimo$")" F10
  wait_for_exit 10
}

# A switch press on the focused window: the key held down for a while, then released.
hold_key() { # key seconds
  xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"
}

# Key file lines, written with CR LF.
write_key_file() { # file line...
  local file=$1; shift
  printf '%s\r\n' "$@" >"$file"
}

# A picture of a window as the screen shows it (copied for the record when asked).
grab_picture() { # window file
  QT_QPA_PLATFORM=xcb "$CLAVIMO_TEST_BIN_DIR/grab_window" "$1" "$2"
  if [ -n "${CLAVIMO_SCREENSHOT_DIR:-}" ]; then cp "$2" "$CLAVIMO_SCREENSHOT_DIR/$WM_NAME-$(basename "$2")"; fi
}
probe_picture() { QT_QPA_PLATFORM=xcb "$CLAVIMO_TEST_BIN_DIR/keyboard_grid_probe" "$@"; }
# Waits until a window's picture shows what the probe is expected to report.
wait_for_picture() { # window file probe-output-regex [colour]
  for _ in $(seq 30); do
    grab_picture "$1" "$2" 2>/dev/null && probe_picture "$2" ${4:-} | grep -q "$3" && return 0
    sleep 0.2
  done
  probe_picture "$2" ${4:-} >&2 || true
  return 1
}

# Windows of the running clavimo titled "Clavimo" other than the keyboard (message boxes).
clavimo_boxes() { # keyboard-window
  xdotool search --all --onlyvisible --pid "$CLAVIMO_PID" --name '^Clavimo$' 2>/dev/null | grep -vx "$1" || true
}
wait_for_box() { # keyboard-window
  for _ in $(seq 50); do
    [ -n "$(clavimo_boxes "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits until a file holds a given number of lines matching a pattern.
wait_for_count() { # file pattern count
  for _ in $(seq 100); do
    [ "$(grep -c -- "$2" "$1" 2>/dev/null || true)" -ge "$3" ] && return 0
    sleep 0.05
  done
  return 1
}

# The event logger's log ($target_log) as seen by a test: mark it, then wait for lines after
# the mark ($m).
focused() { xdotool getwindowfocus 2>/dev/null || echo none; }
mark() { wc -l <"$target_log"; }
since() { tail -n +"$(( $1 + 1 ))" "$target_log"; }
seen() { # pattern [count]: waits until the target has logged it since $m (count times)
  for _ in $(seq 100); do
    [ "$(since "$m" | grep -c -- "$1")" -ge "${2:-1}" ] && return 0
    sleep 0.05
  done
  return 1
}

# Waits until the keyboard window ($keyboard) has the focus again.
focus_comes_back() {
  for _ in $(seq 50); do [ "$(focused)" = "$keyboard" ] && return 0; sleep 0.1; done
  echo "  the focus is on $(focused) (keyboard $keyboard)" >&2
  return 1
}
# Waits until the event logger's text field holds the expected text (escaped as it writes it).
text_is() {
  for _ in $(seq 100); do
    [ "$(grep -a '^text ' "$target_log" | tail -1)" = "text $1" ] && return 0
    sleep 0.05
  done
  echo "  text: $(grep -a '^text ' "$target_log" | tail -1)" >&2
  return 1
}
