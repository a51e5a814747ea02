#!/usr/bin/env bash
# screen-size.sh PREFIX WINE-RUN... PROGRAM: a program run on the caller's display, as scripts/run.sh runs the
# product on the user's, is given that display's size as its screen, in a prefix whose Wine server starts with
# it. PROGRAM prints the screen size it was given (tests/harness/ScreenSize.cpp); the display is a 1600 x 1000
# Xvfb, a size no other display of ours has.
set -euo pipefail
here=$(cd "$(dirname "$0")/../../scripts" && pwd)
prefix=$1
shift
fifo=$(mktemp -u /tmp/vantorel-screen.XXXXXX)
mkfifo "$fifo"
setsid Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 </dev/null &
xvfb=$!
n=
read -r -t 60 n <"$fifo" || true
rm -f "$fifo"
# The prefix's server is ours alone: ended before (a run just before may have left it waiting) and after.
trap '"$here/wine-stop" "$prefix"; kill "$xvfb" 2>/dev/null || true' EXIT
[ -n "$n" ] || { echo "screen-size: no Xvfb display could be started" >&2; exit 1; }
"$here/wine-stop" "$prefix"
got=$(DISPLAY=:$n VANTOREL_WINEPREFIX="$prefix" "$@" | tr -d '\r')
if [ "$got" != 1600x1000 ]; then
  echo "screen-size: a program on a 1600x1000 display was told its screen is $got" >&2
  exit 1
fi
echo "screen-size: the program was told its screen is $got"
