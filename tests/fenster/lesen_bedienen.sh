#!/usr/bin/env bash
# Drives the reading of the real program under Xvfb and openbox while another
# program holds one book locked, as the trainer does while it writes: the
# reading dialog appears and takes keys, Escape ("Abbrechen") stops the
# reading at once instead of after the lock's 5 s of waiting, and the window
# stays usable (Ctrl+Q ends it); started again, closing the window while the
# dialog shows ends the program at once.
# Usage: lesen_bedienen.sh PROGRAM SAMPLE_GENERATOR
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
sperre=""
trap '[ -n "$sperre" ] && kill "$sperre" 2>/dev/null; x_beenden; rm -rf "$ordner"' EXIT
"$beispiele" "$ordner" >/dev/null

# The lock is held far longer than the reading would wait for it.
buch=$(ls "$ordner"/*.db | head -n 1)
fifo="$ordner/sperre"
mkfifo "$fifo"
sqlite3 "$buch" <"$fifo" >/dev/null 2>&1 &
sperre=$!
exec 7>"$fifo"
echo "BEGIN EXCLUSIVE;" >&7
for _ in $(seq 50); do
  sqlite3 -readonly "$buch" "SELECT count(*) FROM sqlite_master" >/dev/null 2>&1 || break
  sleep 0.1
done
sqlite3 -readonly "$buch" "SELECT count(*) FROM sqlite_master" >/dev/null 2>&1 && { echo "FAIL: the book could not be locked"; exit 1; }

x_starten 1280x800
unset QT_QPA_PLATFORM

starten_bis_zum_dialog() { x_lesedialog_abwarten "$programm" "$ordner"; }

# 1. Escape in the dialog stops the reading well before the lock's 5 s.
starten_bis_zum_dialog
bild lesen
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key Escape
x_weg_warten '^Korvanta Supervisor$' "the reading went on after Escape" 3000 # before the lock's 5 s
kill -0 "$pid" 2>/dev/null || fehler "the program ended after Escape"
hauptfenster=$(x_fenster_warten "$x_haupttitel" "$pid") || exit 1
xdotool windowactivate --sync "$hauptfenster" 2>/dev/null || true
sleep 0.5
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && fehler "Ctrl+Q did not end the program after the reading was stopped"
wait "$pid" || fehler "the program ended with an error: $(cat "$x_ordner/programm.log")"

# 2. Closing the window while the dialog shows ends the program at once.
starten_bis_zum_dialog
hauptfenster=$(xdotool search --onlyvisible --name "$x_haupttitel" | head -n 1)
xdotool windowactivate --sync "$hauptfenster" 2>/dev/null || true
t0=$(ms)
xdotool key alt+F4
while kill -0 "$pid" 2>/dev/null; do
  [ $(( $(ms) - t0 )) -lt 3000 ] || fehler "closing the window did not end the reading"
  sleep 0.05
done
echo "PASS"
