#!/usr/bin/env bash
# Under scripts/with_display: what one client leaves on the display is still there for the
# next, so the server did not start over when the first one left (a window opened while it
# does finds no display).
set -euo pipefail
root=$(xdotool search --maxdepth 0 '' 2>/dev/null | head -1)
xdotool set_window --name kept "$root"
# Time for the server to see its only client go, and to start over if it would.
sleep 0.5
name=$(xdotool getwindowname "$root")
[ "$name" = kept ] || { echo "the display started over: the root window's name is '$name'" >&2; exit 1; }
