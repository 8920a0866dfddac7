#!/usr/bin/env bash
# Drives the real window under Xvfb and openbox: F1 in each tab opens the
# handbook at that tab's section (its title says which; with KORVANTA_BILDER
# set, a picture of each), Escape closes it, and its search finds
# "Wochenziel" from where it stands; the "?" of a toolbar, clicked, opens it
# too.
# Usage: handbuch_bedienen.sh PROGRAM SAMPLE_GENERATOR
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
"$beispiele" "$ordner" >/dev/null

x_starten 1280x800
x_programm_starten "$programm" "$ordner"
nr=0
for reiter in "Übersicht Tagebuch" "Übersicht Kennzahlen" "Wer braucht Hilfe?" "Einstellungen"; do
  taste F1
  hb=$(x_aktiv_warten "^Handbuch: ${reiter//\?/\\?} – Korvanta Supervisor\$" "$haupt")
  nr=$((nr + 1)); bild "handbuch-$nr"
  taste Escape
  x_weg_warten '^Handbuch' "Escape left the handbook open"
  xdotool windowactivate --sync "$haupt" 2>/dev/null || true
  taste ctrl+Next
done
# Back at the diary: F1, then the search from there finds the next
# "Wochenziel", in "Wer braucht Hilfe?".
taste F1
x_aktiv_warten '^Handbuch: Übersicht Tagebuch – Korvanta Supervisor$' "$haupt" >/dev/null
tippen "Wochenziel"; taste Return
for _ in $(seq 50); do
  [ "$(xdotool getactivewindow getwindowname)" = "Handbuch: Wer braucht Hilfe? – Korvanta Supervisor" ] && break
  sleep 0.1
done
bild handbuch-suche
[ "$(xdotool getactivewindow getwindowname)" = "Handbuch: Wer braucht Hilfe? – Korvanta Supervisor" ] \
  || fehler "the search for Wochenziel went to: $(xdotool getactivewindow getwindowname)"
taste Escape
x_weg_warten '^Handbuch' "Escape left the handbook open"
# The "?" of a toolbar, clicked: the handbook at that tab's section.
xdotool windowactivate --sync "$haupt" 2>/dev/null || true
taste ctrl+Next; taste ctrl+Next # "Wer braucht Hilfe?"
klick_auf "push button" "Handbuch"
x_aktiv_warten '^Handbuch: Wer braucht Hilfe\? – Korvanta Supervisor$' "$haupt" >/dev/null
taste Escape
kill -0 "$pid" || fehler "the program ended"
echo "F1 in each tab and the toolbar's ? opened its section; the search found Wochenziel"
