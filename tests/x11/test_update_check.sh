# The update check of the real program: no request without a configured service; with one
# that accepts and never answers, the keyboard still types during the start-up request; the
# About window asks again; the usage counters count the runs.
folder=$TEST_DIR/program
make_program_folder "$folder"
ini=$folder/clavimo.ini
work=$folder/CurrentWork.txt
server_log=$TEST_DIR/server.txt
: >"$server_log"

# Accepts connections, logs each request line, never answers; logs when the client hangs up.
cat >"$TEST_DIR/silent_server.py" <<'PY'
import socket, sys, threading
log = open(sys.argv[1], "a", buffering=1)
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", 0))
server.listen(8)
print(server.getsockname()[1], flush=True)
def serve(conn):
    data = b""
    while b"\r\n" not in data:
        chunk = conn.recv(4096)
        if not chunk:
            break
        data += chunk
    log.write("request " + data.split(b"\r\n")[0].decode() + "\n")
    while conn.recv(4096):
        pass
    log.write("closed\n")
while True:
    conn, _ = server.accept()
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
PY
coproc SERVER { exec python3 "$TEST_DIR/silent_server.py" "$server_log"; }
read -r port <&"${SERVER[0]}"
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true; cleanup' EXIT
endpoint="http://127.0.0.1:$port/update.php"
requests() { grep -c '^request ' "$server_log" || true; }

# What the running program has mapped: the network plugin and Qt Network come with the first
# request only.
maps_file() { grep -q "/$1" "/proc/$CLAVIMO_PID/maps"; }
maps_no_file() { ! maps_file "$1"; }

# No service configured: no connection at all, and the network library never loaded.
unset CLAVIMO_UPDATE_URL
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
sleep 1
check "no service: Qt Network is not loaded" maps_no_file libQt6Network
press_key "$keyboard" F10
check "first close" wait_for_exit 10
check "no service: the server saw nothing" test "$(requests)" = 0
check "first run counted" grep -q $'^SE=1\r$' "$ini"

# Mode 0A with a short selection time: a 0.8 s hold types the current key.
set_items "$ini" 1=0A 14=300 13=CurrentWork.txt
rm -f "$work"
export CLAVIMO_UPDATE_URL=$endpoint
start_clavimo "$folder"
keyboard=$(wait_for_window "^Clavimo$")
focus_window "$keyboard"
xdotool keydown space; sleep 0.8; xdotool keyup space
check "a switch press types while the start-up request waits" caption_shows "  C1  P1$"
check "the start-up request was made" wait_for_count "$server_log" '^request ' 1
check "through the network plugin beside the executable" maps_file libclavimo_network.so
check "which brought Qt Network" maps_file libQt6Network
check "and is still waiting for its answer" test "$(grep -c '^closed' "$server_log" || true)" = 0
target=$(grep -m1 '^request ' "$server_log")
echo "$target"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$(dirname "$CLAVIMO_BINARY")/CMakeCache.txt")
check "the request names product, version, counters and installation" \
  grep -Eq "^request GET /update.php\?n=Clavimo&v=$version&s=1\.[0-9]+\.[0-9]+&h=[0-9A-F]{16} HTTP/1.1$" <<<"$target"
check "the start-up request gives up at its deadline" wait_for_count "$server_log" '^closed' 1

# The About window asks again at every showing.
press_key "$keyboard" F1
about=$(wait_for_window "^Clavimo About$") || fail "F1 shows the About window"
check "the About window made its own request" wait_for_count "$server_log" '^request ' 2
press_key "$about" Return
sleep 0.5
check "OK closes the About window" test -z "$(xdotool search --onlyvisible --name '^Clavimo About$' 2>/dev/null)"
press_key "$keyboard" F10
check "second close" wait_for_exit 10
check "second run counted" grep -q $'^SE=2\r$' "$ini"
check "the typed key was kept" test -s "$work"
unset CLAVIMO_UPDATE_URL

finish
