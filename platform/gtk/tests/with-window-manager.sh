#!/bin/sh
# Runs a command on the X display of $DISPLAY with a window manager managing
# the screen: with-window-manager.sh WM COMMAND [ARGS...]. The manager is
# started first and waited for (it names itself on the root window), and
# ended after the command; the command's status is the script's. A manager
# that does not take the screen has its own words shown.
set -u
wm="$1"
shift
said=$(mktemp)
trap 'rm -f "$said"' EXIT
"$wm" >"$said" 2>&1 &
wm_pid=$!
ready=0
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    ready=1
    break
  fi
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.1
done
if [ "$ready" != 1 ]; then
  echo "with-window-manager.sh: $wm did not take the screen" >&2
  cat "$said" >&2
  kill "$wm_pid" 2>/dev/null
  exit 1
fi
"$@"
status=$?
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
exit "$status"
