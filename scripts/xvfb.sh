# Sourced: makes sure a display exists. Without one, a private Xvfb display
# of this project is started (once; later calls reuse it).
if [ -z "$DISPLAY" ]; then
  LUMIDAR_XNUM="${LUMIDAR_XNUM:-93}"
  export DISPLAY=":$LUMIDAR_XNUM"
  if ! xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && ! [ -S "/tmp/.X11-unix/X$LUMIDAR_XNUM" ]; then
    (setsid Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &)
    for _ in $(seq 1 50); do
      [ -S "/tmp/.X11-unix/X$LUMIDAR_XNUM" ] && break
      sleep 0.1
    done
  fi
fi
