# An installed Clavimo: the files of `cmake --install`, their validators, the command line
# without a display, and the first and second start of the installed program with an empty
# home folder.
build=$(dirname "$CLAVIMO_BINARY")
prefix=$TEST_DIR/prefix
cmake --install "$build" --prefix "$prefix" >"$TEST_DIR/install.txt"
rm -f "$build/install_manifest.txt" # not a data file for the next test's program folder
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
app_id=$(sed -n 's/^CLAVIMO_APP_ID:STRING=//p' "$build/CMakeCache.txt")
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

check "executable installed" test -x "$prefix/bin/clavimo"
for file in Keys-En.txt Keys-Scan-En.txt Words3000-En.txt ATTRIBUTION.txt Clavimo_select.wav Icon-Space.png; do
  check "data file $file installed" test -f "$prefix/share/clavimo/$file"
done
check "desktop entry installed" test -f "$desktop"
check "AppStream metadata installed" test -f "$metainfo"
check "scalable icon installed" test -f "$prefix/share/icons/hicolor/scalable/apps/clavimo.svg"
check "manual page installed" test -f "$prefix/share/man/man1/clavimo.1.gz"
check "copyright installed" test -f "$prefix/share/doc/clavimo/copyright"
plugin=$(ls "$prefix"/lib*/clavimo/libclavimo_network.so 2>/dev/null | head -n 1)
check "network plugin installed in the library folder" test -f "$plugin"
check "desktop-file-validate passes" desktop-file-validate "$desktop"
check "appstreamcli validate passes" appstreamcli validate --no-net "$metainfo"
check "the entry's icon is the installed one" grep -qx 'Icon=clavimo' "$desktop"
check "the entry's categories" grep -qx 'Categories=Utility;Accessibility;' "$desktop"
check "the entry needs no terminal" grep -qx 'Terminal=false' "$desktop"
check "the metadata carries the version" grep -q "<release version=\"$version\"" "$metainfo"
check "the manual page reads" bash -c "zcat '$prefix/share/man/man1/clavimo.1.gz' | grep -q '^clavimo \\\\- on-screen keyboard'"
check "the manual page names the data folder of this prefix" \
  bash -c "zcat '$prefix/share/man/man1/clavimo.1.gz' | grep -qF '$prefix/share/clavimo'"

# The command line without a display.
installed=$prefix/bin/clavimo
out=$(env -u DISPLAY "$installed" --version 2>&1); status=$?
check "--version without a display exits 0" test "$status" = 0
check "--version prints the version" test "$out" = "Clavimo $version"
out=$(env -u DISPLAY "$installed" --help 2>&1); status=$?
check "--help without a display exits 0" test "$status" = 0
check "--help prints the usage" grep -q '^Usage: clavimo' <<<"$out"
set +e
env -u DISPLAY "$installed" -p=some.ini >"$TEST_DIR/nodisplay.out" 2>"$TEST_DIR/nodisplay.err"; status=$?
env DISPLAY=:9999 "$installed" >"$TEST_DIR/deaddisplay.out" 2>"$TEST_DIR/deaddisplay.err"; dead_status=$?
set -e
check "no display: exit status 1" test "$status" = 1
check "no display: one line on standard error" test "$(wc -l <"$TEST_DIR/nodisplay.err")" = 1
check "no display: says why" grep -q 'DISPLAY' "$TEST_DIR/nodisplay.err"
check "no display: nothing on standard output" test ! -s "$TEST_DIR/nodisplay.out"
check "unreachable display: exit status 1" test "$dead_status" = 1
check "unreachable display: one line naming it" bash -c "test \$(wc -l <'$TEST_DIR/deaddisplay.err') = 1 && grep -q ':9999' '$TEST_DIR/deaddisplay.err'"

# First start with an empty home: the program folder is made and seeded in the home folder.
home=$TEST_DIR/home
mkdir -p "$home" "$TEST_DIR/runtime"
chmod 700 "$TEST_DIR/runtime"
user_folder=$home/.local/share/clavimo
start_installed() {
  (cd "$TEST_DIR" && HOME=$home XDG_RUNTIME_DIR=$TEST_DIR/runtime QT_QPA_PLATFORM=xcb exec env -u XDG_DATA_HOME "$installed" unknown-argument \
    >"$TEST_DIR/installed.out" 2>"$TEST_DIR/installed.err") &
  CLAVIMO_PID=$!
}
start_installed
keyboard=$(wait_for_window "^Clavimo$") || fail "the installed keyboard window maps"
for file in Keys-En.txt Words3000-En.txt Clavimo_select.wav; do
  check "seeded with $file" cmp -s "$prefix/share/clavimo/$file" "$user_folder/$file"
done
check "the log is in the user's folder" grep -q ': Start' "$user_folder/clavimo.log"
press_key "$keyboard" F10
check "F10 closes the installed Clavimo" wait_for_exit 10
check "the profile is in the user's folder" test -f "$user_folder/clavimo.ini"
check "nothing written beside the executable" test -z "$(ls "$prefix/bin" | grep -vx clavimo)"

# A keyboard the user edited survives the next start. This start asks an update service (a
# closed loopback port: the request fails at once, silently), through the installed plugin.
printf 'MINE#\r\n' >>"$user_folder/Keys-En.txt"
edited=$(md5sum <"$user_folder/Keys-En.txt")
rm "$user_folder/Keys-Qwerty-En.txt"
export CLAVIMO_UPDATE_URL=http://127.0.0.1:$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')/update.php
start_installed
unset CLAVIMO_UPDATE_URL
keyboard=$(wait_for_window "^Clavimo$") || fail "the second start maps the keyboard"
check "the update request loaded the installed network plugin" grep -qF "$plugin" "/proc/$CLAVIMO_PID/maps"
check "the edited keyboard is kept" test "$(md5sum <"$user_folder/Keys-En.txt")" = "$edited"
check "a missing shipped keyboard is added again" cmp -s "$prefix/share/clavimo/Keys-Qwerty-En.txt" "$user_folder/Keys-Qwerty-En.txt"
press_key "$keyboard" F10
check "second close" wait_for_exit 10
check "two runs in the user's log" test "$(grep -c ': Close' "$user_folder/clavimo.log")" = 2
check "nothing on standard error" test ! -s "$TEST_DIR/installed.err"

finish
