#!/usr/bin/env bash
# Writes PNG pictures of the register's windows, for people and for review.
#
#   scripts/screenshot.sh OUTDIR [PROGRAM [ARGS...]]
#   scripts/screenshot.sh OUTDIR --scenario NAME
#   scripts/screenshot.sh OUTDIR --all
#
# Starts PROGRAM (default: $BUILD/bin/korvo-host, BUILD defaulting to "build") on a private
# Xvfb display, waits until its windows are on screen, and writes one PNG per visible window,
# named after its title, plus screen.png with the whole display. Then stops the program.
# SCREENSHOT_WAIT (seconds, default 20) bounds the wait for the first window;
# SCREENSHOT_SETTLE (seconds, default 2) lets the windows finish painting;
# SCREENSHOT_KEYS, e.g. "alt+Return Escape ctrl+f", presses each key in turn on the window on
# top and takes the pictures again after each (step-1-..., step-2-...), to reach the dialogs;
# a step "click:X,Y" clicks the window on top at X,Y instead (buttons that have no key).
#
# A scenario is a file scripts/screenshots/NAME.sh that sets SCENARIO_PROGRAM (an array: the
# program and its arguments) and SCENARIO_KEYS (the keys, as SCREENSHOT_KEYS); it may use $BUILD
# and $SCREENSHOT_DB, a fresh database folder for this run. --all runs every scenario, each into
# OUTDIR/NAME.
set -euo pipefail

usage="usage: $0 OUTDIR [PROGRAM [ARGS...] | --scenario NAME | --all]"
if [ $# -lt 1 ]; then
  echo "$usage" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
outdir=$1; shift
BUILD=${BUILD:-build}
export BUILD

if [ "${1:-}" = "--all" ]; then
  status=0
  for file in "$here"/screenshots/*.sh; do
    [ -e "$file" ] || continue
    name=$(basename "$file" .sh)
    echo "screenshot: scenario $name"
    "$0" "$outdir/$name" --scenario "$name" || status=1
  done
  exit $status
fi

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$program_pid" ] && wait "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
SCREENSHOT_DB="$work/db"
export SCREENSHOT_DB
if [ "${1:-}" = "--scenario" ]; then
  [ $# -eq 2 ] || { echo "$usage" >&2; exit 2; }
  scenario="$here/screenshots/$2.sh"
  [ -f "$scenario" ] || { echo "screenshot: no scenario $scenario" >&2; exit 2; }
  SCENARIO_PROGRAM=()
  SCENARIO_KEYS=""
  # shellcheck source=/dev/null
  source "$scenario"
  program=("${SCENARIO_PROGRAM[@]}")
  SCREENSHOT_KEYS=${SCREENSHOT_KEYS:-$SCENARIO_KEYS}
elif [ $# -gt 0 ]; then
  program=("$@")
else
  program=("$BUILD/bin/korvo-host")
fi
wait_limit=${SCREENSHOT_WAIT:-20}
settle=${SCREENSHOT_SETTLE:-2}

for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done
if [ ! -x "${program[0]}" ] && ! command -v "${program[0]}" >/dev/null; then
  echo "screenshot: ${program[0]} is not built" >&2
  exit 1
fi
mkdir -p "$outdir"


# Xvfb picks a free display number itself and reports it through the given descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "screenshot: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset QT_QPA_PLATFORM

"${program[@]}" >"$work/program.log" 2>&1 &
program_pid=$!

visible_windows() {
  xdotool search --onlyvisible --name '.' 2>/dev/null || true
}

deadline=$((SECONDS + wait_limit))
while [ -z "$(visible_windows)" ]; do
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "screenshot: ${program[0]} ended before showing a window:" >&2
    cat "$work/program.log" >&2
    exit 1
  fi
  if [ $SECONDS -ge $deadline ]; then
    echo "screenshot: no window appeared within ${wait_limit}s" >&2
    exit 1
  fi
  sleep 0.2
done
sleep "$settle"

# One PNG per visible window, named after its title, then the whole screen.
capture() {
  local prefix=$1 count=0 id title name
  for id in $(visible_windows); do
    title=$(xdotool getwindowname "$id" 2>/dev/null || echo "window-$id")
    name=$(printf '%s' "$title" | iconv -f UTF-8 -t ASCII//TRANSLIT 2>/dev/null | tr -c 'A-Za-z0-9._-' '_')
    [ -n "$name" ] || name="window-$id"
    import -window "$id" "$outdir/$prefix$name.png"
    echo "screenshot: $outdir/$prefix$name.png ($title)"
    count=$((count + 1))
  done
  import -window root "$outdir/${prefix}screen.png"
  echo "screenshot: $outdir/${prefix}screen.png ($count window(s))"
}

capture ""
step=0
for key in ${SCREENSHOT_KEYS:-}; do
  step=$((step + 1))
  top=$(visible_windows | tail -n1)
  # No window manager runs on the private display: give the top window the focus by hand.
  [ -n "$top" ] && xdotool windowfocus --sync "$top" 2>/dev/null || true
  case "$key" in
    click:*)   # click:X,Y clicks the top window at X,Y (a tool button has no key)
      xy=${key#click:}
      xdotool mousemove --window "$top" "${xy%,*}" "${xy#*,}" click 1
      ;;
    *)
      xdotool key --clearmodifiers "$key"
      ;;
  esac
  sleep "$settle"
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "screenshot: ${program[0]} ended after key $key" >&2
    break
  fi
  capture "step-$step-"
done
