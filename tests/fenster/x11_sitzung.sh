# Sourced by the tests that drive the real window: a private X server and a
# window manager, torn down on exit.
#
# Xvfb picks a free display itself and names it on a file descriptor once it
# accepts connections (-displayfd), so neither a display taken by another run
# nor a slow start under load can hand the program a server that is not
# there yet.

# The main window's title as a pattern; the version is CMake's project
# version (ctest hands it over; else read where it is set).
KORVANTA_VERSION=${KORVANTA_VERSION:-$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' \
  "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")}
x_haupttitel="^Korvanta Supervisor \\(Version ${KORVANTA_VERSION//./\\.}\\)\$"

x_ordner=$(mktemp -d)
x_pids=()
# The program keeps the user's settings (folders of the file dialogs,
# thresholds): a run must neither see nor change the tester's own.
export XDG_CONFIG_HOME="$x_ordner/konfig"

# The tester's hands: a click at X Y, text typed, a key pressed, each with
# the pause a person leaves, so the window has answered before the next.
klick() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
# A click on a control found by what a screen reader says of it, its role
# and name ("push button" "Neuer Schüler"; a combo box is named by the entry
# it shows): where a click is what a test
# does, it finds the control as the user sees it, not at a fixed place.
# x_wo ROLE NAME: the middle of that control on the screen, "X Y".
x_wo() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/zugang.py" "$1" "$2" || fehler "no control $1 '$2' shown"
}
klick_auf() {
  local stelle
  stelle=$(x_wo "$1" "$2")
  klick $stelle
}
tippen() { xdotool type --delay 40 "$1"; }
taste() { xdotool key "$1"; sleep 0.2; }
# A picture of the screen as NAME.png, where KORVANTA_BILDER names a folder.
bild() { [ -n "${KORVANTA_BILDER:-}" ] && { mkdir -p "$KORVANTA_BILDER"; import -window root "$KORVANTA_BILDER/$1.png"; }; true; }

x_beenden() {
  for p in "${x_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$x_ordner"
}

# One try: Xvfb, then openbox on it.
x_versuch() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$x_ordner/anzeige" >"$x_ordner/xvfb.log" 2>&1 &
  local xvfb=$!
  x_pids+=($xvfb)
  local nummer=""
  for _ in $(seq 600); do
    nummer=$(tr -dc '0-9' <"$x_ordner/anzeige")
    [ -n "$nummer" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$nummer" ]; then
    echo "Xvfb did not start:"; cat "$x_ordner/xvfb.log"; return 1
  fi
  export DISPLAY=":$nummer"
  openbox --sm-disable >"$x_ordner/openbox.log" 2>&1 &
  local wm=$!
  x_pids+=($wm)
  # The window manager has taken over once it set its check window.
  for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY:"; cat "$x_ordner/openbox.log"
  kill "$wm" "$xvfb" 2>/dev/null || true
  return 1
}

# The session's own message bus and the accessibility bus on it, through
# which the program tells a screen reader (and klick_auf) its controls.
x_zugang_starten() {
  local aus
  aus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || { echo "FAIL: no D-Bus session"; return 1; }
  export DBUS_SESSION_BUS_ADDRESS="${aus%%$'\n'*}"
  x_pids+=("${aus##*$'\n'}")
  export XDG_RUNTIME_DIR="$x_ordner/laufzeit"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$x_ordner/atspi.log" 2>&1 &
  x_pids+=($!)
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# x_starten WIDTHxHEIGHT: sets DISPLAY. A server that another one, ending at
# the same moment, robs of its socket is replaced by a fresh one.
x_starten() {
  for _ in 1 2 3; do
    x_versuch "${1:-1280x800}" && { x_zugang_starten; return; }
  done
  echo "FAIL: no X server with a window manager"
  return 1
}

# x_fenster_warten TITLE_REGEX PID: the id of the program's window once it is
# mapped; fails early when the program ends first.
x_fenster_warten() {
  local id=""
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$2" 2>/dev/null || { echo "FAIL: the program ended before its window '$1' appeared" >&2; return 1; }
    sleep 0.1
  done
  echo "FAIL: no window '$1' within 60 s" >&2
  # What the program was doing, and which windows there were, for the log.
  if command -v gdb >/dev/null; then
    gdb -p "$2" -batch -ex "thread apply all bt 20" 2>/dev/null | grep -E '^(Thread|#)' >&2 || true
  fi
  xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/window: /' >&2 || true
  return 1
}

# x_programm_starten PROGRAM FOLDER: starts the program in the folder (on
# the X server, not offscreen) and waits for its main window; pid and haupt
# hold their ids afterwards. The program's output goes to programm.log.
x_programm_starten() {
  unset QT_QPA_PLATFORM
  (cd "$2" && exec "$1") >"$x_ordner/programm.log" 2>&1 &
  pid=$!; x_pids+=("$pid")
  haupt=$(x_fenster_warten "$x_haupttitel" "$pid") || { cat "$x_ordner/programm.log"; exit 1; }
  x_gezeichnet_warten "$haupt"
}

# x_gezeichnet_warten WINDOW: until the window shows its content. A window is
# mapped before it is first painted (a while under the sanitizers); keys sent
# before that find no widget to take them, and a user waits to see it too.
x_gezeichnet_warten() {
  local farben
  for _ in $(seq 300); do
    farben=$(import -window "$1" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null || echo 0)
    [ "${farben:-0}" -gt 16 ] && return 0
    sleep 0.2
  done
  echo "FAIL: the window was not drawn within 60 s" >&2
  return 1
}

# x_aktiv_warten TITLE_REGEX [NOT_ID]: the id of the active window once its
# title matches and it is not NOT_ID (a second box with the same title), a
# moment later: a dialog is active a little before its field takes keys
# (the sanitizer build is slow). Name the title exactly: between two dialogs
# the main window is active for a moment, and keys sent then are lost.
x_aktiv_warten() {
  local muster="$1" alt="${2:-}" id name
  for _ in $(seq 600); do
    id=$(xdotool getactivewindow 2>/dev/null || true)
    if [ -n "$id" ] && [ "$id" != "$alt" ]; then
      name=$(xdotool getwindowname "$id" 2>/dev/null || true)
      [[ "$name" =~ $muster ]] && { sleep 0.7; echo "$id"; return 0; }
    fi
    sleep 0.1
  done
  fehler "no window '$muster' (active: '$(xdotool getactivewindow getwindowname 2>/dev/null)')"
}

# x_sichtbar TITLE_REGEX: a window whose title matches is shown. An X error
# (a window went while xdotool looked at it) is no answer: it counts as
# shown, and the caller looks again.
x_sichtbar() {
  local meldung
  meldung=$(xdotool search --onlyvisible --name "$1" 2>&1 >/dev/null) && return 0
  [ -n "$meldung" ]
}

# x_weg_warten TITLE_REGEX TEXT [MS]: until no window with that title is
# shown, else TEXT is the failure after MS milliseconds. What such a wait
# looks for is mostly a program that waits on something (a share) for good;
# the default of 20 s tells that from a slow build (under the address
# sanitizer the window takes seconds to fill its tables, and keys wait for
# that). A wait that must end before a known delay passes names a shorter one.
x_weg_warten() {
  local t0
  t0=$(ms)
  while x_sichtbar "$1"; do
    [ $(( $(ms) - t0 )) -lt "${3:-20000}" ] || fehler "$2"
    sleep 0.05
  done
}

# A failed step: said on standard error, with a picture of the screen when
# KORVANTA_BILDER names a folder for it.
fehler() {
  echo "FAIL: $*" >&2
  bild fehler
  # A program that ended on its own says why in its output.
  if [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && [ -s "$x_ordner/programm.log" ]; then
    echo "the program ended; its last output:" >&2
    tail -n 80 "$x_ordner/programm.log" >&2
  fi
  exit 1
}

# Milliseconds, for what must happen at once.
ms() { echo $(( $(date +%s%N) / 1000000 )); }

# x_lesedialog_abwarten PROGRAM FOLDER: starts the program in the folder and
# waits for its reading dialog; pid and dialog hold their ids afterwards.
x_lesedialog_abwarten() {
  (cd "$2" && exec "$1") >"$x_ordner/programm.log" 2>&1 &
  pid=$!; x_pids+=("$pid")
  dialog=""
  for _ in $(seq 300); do
    dialog=$(xdotool search --onlyvisible --name '^Korvanta Supervisor$' 2>/dev/null | head -n 1 || true)
    [ -n "$dialog" ] && return 0
    kill -0 "$pid" 2>/dev/null || fehler "the program ended before its reading dialog showed"
    sleep 0.05
  done
  fehler "no reading dialog"
}
