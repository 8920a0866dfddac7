#!/usr/bin/env bash
# Drives the real program as a user does, with keys and clicks under Xvfb
# and openbox: a taken name typed with leading blanks is refused, a book whose
# file name holds "%%" and ends in a blank is registered so that it reads
# back, and deleting that student restores the registry byte for byte; with
# the focus in the diary's table, Ctrl+Shift+P saves a PDF and Ctrl+D opens
# the chart, which saves a PNG; the diary's search clears by its button;
# "Mehrere Schüler anlegen …" registers three books chosen at
# once, one renamed by keys, with a text file among them left out; chosen
# again, none of them is registered twice. A table saved onto a link to the
# registry or the goals file that another program wrote anew meanwhile is
# refused.
# Usage: fenster_bedienen.sh PROGRAM SAMPLE_GENERATOR
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
"$beispiele" "$ordner" >/dev/null
ini="$ordner/Korvanta Supervisor.ini"
cp "$ordner/02_kv_d-B1-B2_gemischte_uebungen.db" "$ordner/rabatt 50%%.db "
original=$(od -An -tx1 "$ini")
mkdir "$ordner/klasse 8"
for n in lena mia noah; do cp "$ordner/03_englisch_vokabeln.db" "$ordner/klasse 8/$n.db"; done
echo "Sitzordnung" >"$ordner/klasse 8/sitzplan.db"

x_starten 1280x800
x_programm_starten "$programm" "$ordner"


haupt=$(xdotool getactivewindow)
taste ctrl+Prior # from the first tab, "Übersicht Tagebuch", round to the last: "Einstellungen"
sleep 0.3

# 1. "  Anna" while Anna is registered: refused, the file unchanged.
klick_auf "push button" "Neuer Schüler"
d=$(x_aktiv_warten '^Neuen Schüler anlegen$' "$haupt")
tippen "  Anna"; taste Return
x_aktiv_warten '^Neuen Schüler anlegen$' "$d" >/dev/null
[ "$(od -An -tx1 "$ini")" = "$original" ] || fehler "the registry changed after a refused add"
taste Return
sleep 0.3

# 2. A book named "rabatt 50%%.db " (two %, a trailing blank).
klick_auf "push button" "Neuer Schüler"
d=$(x_aktiv_warten '^Neuen Schüler anlegen$' "$haupt")
tippen "Rabatt"; taste Return
d=$(x_aktiv_warten '^Übungsbuch wählen$' "$d")
tippen "rabatt 50%%.db "; taste Return
x_aktiv_warten '^Neuen Schüler anlegen$' "$d" >/dev/null
grep -qxF "8 = Rabatt-#-$ordner/rabatt 50%%%%.db -#-" "$ini" || { cat "$ini"; fehler "entry not written as expected"; }
taste Return
sleep 0.3

# 3. Deleting it: Enter at the question is "Nein", the default, and keeps
# it; asked again, "Ja" (Alt+J): the file is as it was.
klick_auf "push button" "Schüler löschen"
d=$(x_aktiv_warten '^Schüler löschen$' "$haupt")
tippen "Rabatt"; taste Return
d=$(x_aktiv_warten '^Schüler löschen$' "$d") # the question
taste Return
d=$(x_aktiv_warten '^Schüler löschen$' "$d") # "Schüler NICHT gelöscht."
taste Return
grep -q 'Rabatt' "$ini" || fehler "Enter at the question removed the student"
sleep 0.3
klick_auf "push button" "Schüler löschen"
d=$(x_aktiv_warten '^Schüler löschen$' "$haupt")
tippen "Rabatt"; taste Return
d=$(x_aktiv_warten '^Schüler löschen$' "$d")
taste alt+j
x_aktiv_warten '^Schüler löschen$' "$d" >/dev/null
[ "$(od -An -tx1 "$ini")" = "$original" ] || { cat "$ini"; fehler "the registry differs after the delete"; }
taste Return
sleep 0.3
kill -0 "$pid" || fehler "the program ended"

# 4. Keys with the focus in a table cell of the diary.
taste ctrl+Next  # round to the first tab, "Übersicht Tagebuch": the focus is in its table
taste Down       # a cell
taste ctrl+shift+p
d=$(x_aktiv_warten '^Tabelle als PDF speichern$' "$haupt")
tippen "$ordner/tagebuch"; taste Return
for _ in $(seq 100); do [ -s "$ordner/tagebuch.pdf" ] && break; sleep 0.1; done
head -c 4 "$ordner/tagebuch.pdf" | grep -q '%PDF' || fehler "Ctrl+Shift+P in the table saved no PDF"
taste ctrl+d
diagramm=$(x_aktiv_warten '^Diagramm – Korvanta Supervisor$' "$haupt")
# "Als PNG speichern …": a picture larger than the chart alone (head and
# legend added).
klick_auf "push button" "Als PNG speichern …"
x_aktiv_warten '^Diagramm als PNG speichern$' "$diagramm" >/dev/null
tippen "$ordner/diagramm"; taste Return
for _ in $(seq 100); do [ -s "$ordner/diagramm.png" ] && break; sleep 0.1; done
head -c 8 "$ordner/diagramm.png" | od -An -c | grep -q 'P   N   G' || fehler "no PNG saved from the chart window"
groesse=$(identify -format '%w %h' "$ordner/diagramm.png")
[ "${groesse% *}" -gt 700 ] && [ "${groesse#* }" -gt 600 ] || fehler "the PNG is $groesse"
# The chart window has the focus back, and Escape closes it.
for _ in $(seq 100); do [ "$(xdotool getactivewindow 2>/dev/null)" = "$diagramm" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow)" = "$diagramm" ] || fehler "after saving, '$(xdotool getactivewindow getwindowname)' has the focus"
sleep 0.3
taste Escape
x_weg_warten '^Diagramm' "Escape left the chart window open"
taste Escape
sleep 0.3

# 4b. The diary searched by keys, then its search cleared by a click on the
# field's clear button: the table saved as CSV (as shown) holds Anna alone,
# then every student again.
csv_speichern() { # file name
  taste ctrl+s
  x_aktiv_warten '^Tabelle als CSV speichern$' "$haupt" >/dev/null
  tippen "$ordner/$1.csv"; taste Return
  for _ in $(seq 100); do [ -s "$ordner/$1.csv" ] && break; sleep 0.1; done
  [ -s "$ordner/$1.csv" ] || fehler "no $1.csv saved"
  sleep 0.3
}
taste ctrl+f; tippen "Ann"; sleep 0.3
csv_speichern gesucht
kopf=$(head -n 1 "$ordner/gesucht.csv")
[[ "$kopf" == *Anna* && "$kopf" != *Ben* ]] || fehler "searched for Ann, the diary shows: $kopf"
bild "suche"
klick_auf "push button" "Suchtext löschen" # the search field's clear button
sleep 0.3
csv_speichern alle
kopf=$(head -n 1 "$ordner/alle.csv")
[[ "$kopf" == *Anna* && "$kopf" == *Ben* && "$kopf" == *Özlem* ]] || fehler "after the clear button the diary shows: $kopf"

# 5. Several books at once: the file chooser takes four names, the table
# proposes the names from the books and leaves the text file out; F2
# renames Mia, Enter registers the three and one box confirms it.
taste ctrl+Prior # "Einstellungen"
sleep 0.3
klick_auf "push button" "Mehrere Schüler anlegen …"
d=$(x_aktiv_warten '^Übungsbücher wählen$' "$haupt")
tippen "klasse 8/"; taste Return
sleep 0.5
tippen '"lena.db" "mia.db" "noah.db" "sitzplan.db"'; taste Return
d=$(x_aktiv_warten '^Mehrere Schüler anlegen$' "$d")
taste Down; taste F2; sleep 0.3
taste ctrl+a; tippen "Mia S."; taste Return
sleep 0.3
taste Return
x_aktiv_warten '^Mehrere Schüler anlegen$' "$d" >/dev/null # the confirmation
[ "$(grep -c 'klasse 8' "$ini")" = 3 ] || { cat "$ini"; fehler "not three books registered"; }
grep -qxF "8 = lena-#-$ordner/klasse 8/lena.db" "$ini" || { cat "$ini"; fehler "lena not as proposed"; }
grep -qxF "9 = Mia S.-#-$ordner/klasse 8/mia.db" "$ini" || { cat "$ini"; fehler "Mia not renamed"; }
grep -qxF "10 = noah-#-$ordner/klasse 8/noah.db" "$ini" || { cat "$ini"; fehler "noah not as proposed"; }
taste Return
sleep 0.3

# 6. The same books once more, as on the next Monday: the three registered
# ones start unticked, so Enter registers nothing; Escape leaves the table.
# (The chooser opens in the folder the books came from.)
vorher=$(cat "$ini")
klick_auf "push button" "Mehrere Schüler anlegen …"
d=$(x_aktiv_warten '^Übungsbücher wählen$' "$haupt")
sleep 0.5
taste ctrl+a; tippen '"lena.db" "mia.db" "noah.db" "sitzplan.db"'; taste Return
d=$(x_aktiv_warten '^Mehrere Schüler anlegen$' "$d")
sleep 0.3
bild "schon-eingetragen"
taste Return; sleep 0.3
taste Escape; sleep 0.5
[ "$(cat "$ini")" = "$vorher" ] || { cat "$ini"; fehler "books registered twice"; }
kill -0 "$pid" || fehler "the program ended"

# 7. Another program writes the registry anew while the window is open (a
# new file in its place) and sets a goal (a new goals file): a table saved
# onto a link to either, "Ja" answered to replacing it, is refused with a
# FEHLER box and changes neither.
cp "$ini" "$ini.anders" && mv "$ini.anders" "$ini"
ziele="$ordner/Korvanta Supervisor.ziele"
printf '[ZIELE]\n0 = Anna-#-50\n' >"$ziele.anders" && mv "$ziele.anders" "$ziele"
ln -s "$ini" "$ordner/register.csv"
ln -s "$ziele" "$ordner/ziele.csv"
registry_vorher=$(od -An -tx1 "$ini"); ziele_vorher=$(od -An -tx1 "$ziele")
taste ctrl+Next; sleep 0.3 # "Übersicht Tagebuch"
for ziel in register ziele; do
  taste ctrl+s
  d=$(x_aktiv_warten '^Tabelle als CSV speichern$' "$haupt")
  tippen "$ordner/$ziel.csv"; taste Return
  frage=$(x_aktiv_warten '^Tabelle als CSV speichern$' "$d") # "… existiert bereits. Soll sie ersetzt werden?"
  taste alt+j
  x_aktiv_warten '^Tabelle als CSV speichern$' "$frage" >/dev/null
  bild "ausgabe-auf-$ziel"
  taste Return; sleep 0.3
  [ "$(od -An -tx1 "$ini")" = "$registry_vorher" ] || { cat "$ini"; fehler "a table saved onto the registry"; }
  [ "$(od -An -tx1 "$ziele")" = "$ziele_vorher" ] || { cat "$ziele"; fehler "a table saved onto the goals"; }
done
kill -0 "$pid" || fehler "the program ended"
echo "refused add, add with %% and a trailing blank, delete: registry as expected; PDF and chart by keys; search cleared by its button;" \
     "three students added at once, none twice; no table saved onto a registry or goals written meanwhile"
