#!/usr/bin/env bash
# Runs one X11 test script on a private Xvfb server, with or without a window manager.
# usage: run-under-xvfb.sh nowm|openbox script clavimo-binary
set -euo pipefail
wm=$1 script=$2 binary=$3
here=$(cd "$(dirname "$0")" && pwd)
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  bash -c 'source "$0/lib.sh"; x11_start_wm "$1"; source "$2"' "$here" "$wm" "$script" "$binary"
