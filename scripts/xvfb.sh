# Sourced: the one way this project gets a display. Without $DISPLAY,
# lumidar_xvfb_start starts a private Xvfb display (or reuses one that
# already answers on that number) and exports DISPLAY; lumidar_xvfb_stop
# ends the server this shell started, by its process id, and nothing else.

lumidar_xvfb_start() {
  local num="${1:-${LUMIDAR_XNUM:-93}}" screen="${2:-1280x1024x24}"
  [ -n "$DISPLAY" ] && return 0
  export DISPLAY=":$num"
  if xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
    return 0
  fi
  setsid Xvfb "$DISPLAY" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  LUMIDAR_XVFB_PID=$!
  for _ in $(seq 1 100); do
    xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb $DISPLAY startet nicht" >&2
  return 1
}

lumidar_xvfb_stop() {
  if [ -n "$LUMIDAR_XVFB_PID" ]; then
    kill "$LUMIDAR_XVFB_PID" 2>/dev/null || true
    wait "$LUMIDAR_XVFB_PID" 2>/dev/null || true
    LUMIDAR_XVFB_PID=""
  fi
}
