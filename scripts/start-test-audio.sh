# Sourced by run-tests.sh: a private PulseAudio server with a null sink, for tests that must
# hear a cue or an utterance. Harmless when PulseAudio is unavailable: those tests then skip.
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
  fi
fi
