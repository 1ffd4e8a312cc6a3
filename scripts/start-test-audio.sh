# Sourced by run-tests.sh: a private PulseAudio server with a null sink, for tests that must
# hear a cue or an utterance, and a private speech-dispatcher that speaks into it. Harmless
# when either is unavailable: the tests that need it then skip. stop_test_audio stops the
# servers started here.
TEST_AUDIO_PIDS=()
if command -v pulseaudio >/dev/null 2>&1; then
  export XDG_RUNTIME_DIR=${CLAVIMO_TEST_RUNTIME_DIR:-$(mktemp -d)}
  chmod 700 "$XDG_RUNTIME_DIR"
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false --disallow-exit \
      -n --load="module-native-protocol-unix auth-anonymous=1" \
      --load="module-null-sink sink_name=clavimo_test" >/dev/null 2>&1 || true
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl set-default-sink clavimo_test >/dev/null 2>&1 || true
    [ -s "$XDG_RUNTIME_DIR/pulse/pid" ] && TEST_AUDIO_PIDS+=("$(cat "$XDG_RUNTIME_DIR/pulse/pid")")
  fi

  # speech-dispatcher with its own configuration and socket, speaking through eSpeak NG into
  # the server above. Its configuration also forbids autospawn, so that a test that hides the
  # server from Clavimo never starts a stray one.
  if command -v speech-dispatcher >/dev/null 2>&1 && [ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]; then
    export XDG_CONFIG_HOME="$XDG_RUNTIME_DIR/config"
    speechd_conf="$XDG_CONFIG_HOME/speech-dispatcher"
    mkdir -p "$speechd_conf/modules" "$XDG_RUNTIME_DIR/speechd-log"
    cat >"$speechd_conf/speechd.conf" <<'CONF'
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
DefaultVolume 100
DefaultRate 0
DisableAutoSpawn
LogLevel 2
CONF
    cp /etc/speech-dispatcher/modules/espeak-ng.conf "$speechd_conf/modules/" 2>/dev/null \
      || : >"$speechd_conf/modules/espeak-ng.conf"
    export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
    rm -f "$XDG_RUNTIME_DIR/speechd.sock" "$XDG_RUNTIME_DIR/speechd.pid"
    speech-dispatcher -d -t 0 -C "$speechd_conf" -S "$XDG_RUNTIME_DIR/speechd.sock" \
      -P "$XDG_RUNTIME_DIR/speechd.pid" -L "$XDG_RUNTIME_DIR/speechd-log" \
      >"$XDG_RUNTIME_DIR/speechd-log/start.txt" 2>&1 </dev/null || true
    # The module lists its voices before the server answers: that takes seconds.
    for _ in $(seq 300); do
      [ -S "$XDG_RUNTIME_DIR/speechd.sock" ] && [ -s "$XDG_RUNTIME_DIR/speechd.pid" ] && break
      sleep 0.1
    done
    if [ -s "$XDG_RUNTIME_DIR/speechd.pid" ]; then
      TEST_AUDIO_PIDS+=("$(cat "$XDG_RUNTIME_DIR/speechd.pid")")
    else
      echo "speech-dispatcher did not start: the tests that need it skip" >&2
      unset SPEECHD_ADDRESS
    fi
  fi
fi

stop_test_audio() {
  local pid
  for pid in "${TEST_AUDIO_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  TEST_AUDIO_PIDS=()
}
