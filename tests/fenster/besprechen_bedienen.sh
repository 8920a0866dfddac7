#!/usr/bin/env bash
# Drives the real window under Xvfb and openbox as a tutor works through
# "Wer braucht Hilfe?": marks two students as talked to by the keys (Ctrl+M),
# types a note into a cell and a weekly goal into another; after a restart,
# and in a second program on the same class, the marks, the note and the
# order are as before. A marked student deleted and added again starts
# without mark and note; a student renamed keeps his goal and mark; given
# another book, he keeps them and shows the new book's figures.
# Usage: besprechen_bedienen.sh PROGRAM SAMPLE_GENERATOR REPORT_TOOL
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
report=$(realpath "$3")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
"$beispiele" "$ordner/buecher" >/dev/null
klasse="$ordner/buecher"
ini="$klasse/Korvanta Supervisor.ini"
besprochen="$klasse/Korvanta Supervisor.besprochen"
ziele="$klasse/Korvanta Supervisor.ziele"
# Names a keyboard map types without help (see bericht_bedienen.sh on
# umlauts): the sample's students but Jörg and Özlem.
grep -v -e 'Jörg' -e 'Özlem' "$ini" | awk -F' = ' 'NF == 2 {print n++ " = " $2; next} {print}' >"$ini.neu"
mv "$ini.neu" "$ini"
cp "$klasse/01_kv_d-A1-A2_gemischte_uebungen.db" "$klasse/neu.db"
heute=$(date +%F)

x_starten 1280x800

speichern() { # the save dialog the key opened, into the file given
  local datei="$1"
  x_aktiv_warten ' speichern$' >/dev/null
  tippen "$datei"; taste Return
  for _ in $(seq 100); do [ -s "$datei" ] && break; sleep 0.1; done
  [ -s "$datei" ] || fehler "nothing saved to $datei"
  sleep 0.5
}
felder() { python3 -c 'import csv, sys; [print("\t".join(r)) for r in csv.reader(open(sys.argv[1], encoding="utf-8-sig"))]' "$1"; }
# The attention tab's students, marks and notes as the window shows them.
hilfe_speichern() { # file
  taste ctrl+s
  speichern "$1"
  felder "$1" | cut -f1,3,4 >"$1.kurz"
}
# Only the rows of students whose name holds the text.
suchen() { taste ctrl+f; taste ctrl+a; tippen "$1"; sleep 0.3; }
warten_auf() { # file pattern what
  for _ in $(seq 100); do grep -q -- "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  fehler "$3: $(cat "$1" 2>&1)"
}

x_programm_starten "$programm" "$klasse"
taste ctrl+Next; taste ctrl+Next # "Wer braucht Hilfe?"

# 1. Clara and Zoe marked by the key, each found by the search.
for name in Clara Zoe; do
  suchen "$name"
  taste ctrl+m
  warten_auf "$besprochen" "^[0-9]* = $name-#-$heute-#-" "$name was not marked"
done
# A note for Clara in its cell (the fourth column), a goal for Zoe (the ninth).
suchen Clara; taste Tab; taste ctrl+Home
for _ in 1 2 3; do taste Right; done
taste F2; tippen "Mutter angerufen"; taste Return
warten_auf "$besprochen" "Clara-#-$heute-#-Mutter angerufen" "the note was not kept"
suchen Zoe; taste Tab; taste ctrl+Home
for _ in 1 2 3 4 5 6 7 8; do taste Right; done
taste F2; tippen "300"; taste Return
warten_auf "$ziele" "Zoe-#-300" "the goal was not kept"
suchen ""; taste BackSpace
bild besprochen
hilfe_speichern "$ordner/vorher.csv"
grep -qx $'Clara\t'"$(date +%d.%m.%Y)"$'\tMutter angerufen' "$ordner/vorher.csv.kurz" \
  || fehler "Clara's row: $(cat "$ordner/vorher.csv.kurz")"

# 2. A second program on the same class sees them, in the same order.
erster=$pid; erstes=$haupt
(cd "$klasse" && exec "$programm") >"$x_ordner/zweites.log" 2>&1 &
zweiter=$!; x_pids+=("$zweiter")
zweites=""
for _ in $(seq 600); do
  zweites=$(xdotool search --onlyvisible --name "$x_haupttitel" 2>/dev/null | grep -vx "$erstes" | head -n 1 || true)
  [ -n "$zweites" ] && break
  sleep 0.1
done
[ -n "$zweites" ] || fehler "no second window"
x_gezeichnet_warten "$zweites"
xdotool windowactivate --sync "$zweites" 2>/dev/null || true
taste ctrl+Next; taste ctrl+Next
hilfe_speichern "$ordner/zweites.csv"
diff "$ordner/vorher.csv.kurz" "$ordner/zweites.csv.kurz" >&2 || fehler "the second program shows other marks or another order"
taste ctrl+q
for _ in $(seq 200); do kill -0 "$zweiter" 2>/dev/null || break; sleep 0.1; done
kill -0 "$zweiter" 2>/dev/null && fehler "Ctrl+Q did not end the second program"
pid=$erster; haupt=$erstes

# 3. Restarted: the same.
xdotool windowactivate --sync "$haupt" 2>/dev/null || true
taste ctrl+q
for _ in $(seq 200); do kill -0 "$erster" 2>/dev/null || break; sleep 0.1; done
kill -0 "$erster" 2>/dev/null && fehler "Ctrl+Q did not end the program"
x_programm_starten "$programm" "$klasse"
taste ctrl+Next; taste ctrl+Next
hilfe_speichern "$ordner/nachher.csv"
diff "$ordner/vorher.csv.kurz" "$ordner/nachher.csv.kurz" >&2 || fehler "after a restart the marks, notes or order differ"

# 4. Clara deleted and added again: no mark, no note.
taste ctrl+Next # "Einstellungen"
suchen Clara; klick_auf "table cell" "Clara"
klick_auf "push button" "Schüler löschen"
d=$(x_aktiv_warten '^Schüler löschen$' "$haupt")
taste Return                        # the name chosen in the list
d=$(x_aktiv_warten '^Schüler löschen$' "$d")
taste alt+j                         # "… wirklich löschen? Seine Besprechung wird mit gelöscht."
x_aktiv_warten '^Schüler löschen$' "$d" >/dev/null
taste Return
grep -q 'Clara' "$besprochen" && fehler "Clara's mark stayed after she was deleted: $(cat "$besprochen")"
klick_auf "push button" "Neuer Schüler"
d=$(x_aktiv_warten '^Neuen Schüler anlegen$' "$haupt")
tippen "Clara"; taste Return
d=$(x_aktiv_warten '^Übungsbuch wählen$' "$d")
tippen "$klasse/03_englisch_vokabeln.db"; taste Return
x_aktiv_warten '^Neuen Schüler anlegen$' "$d" >/dev/null
taste Return
sleep 0.5

# 5. Zoe renamed: her goal and mark go with her.
suchen Zoe; klick_auf "table cell" "Zoe"
klick_auf "push button" "Umbenennen …"
d=$(x_aktiv_warten '^Schüler umbenennen$' "$haupt")
taste ctrl+a; tippen "Zoe Maier"; taste Return
x_aktiv_warten '^Schüler umbenennen$' "$d" >/dev/null
taste Return
grep -q '= Zoe Maier-#-' "$ini" || fehler "not renamed: $(cat "$ini")"
grep -q 'Zoe Maier-#-300' "$ziele" && ! grep -q '= Zoe-#-' "$ziele" || fehler "the goal: $(cat "$ziele")"
grep -q "Zoe Maier-#-$heute-#-" "$besprochen" && ! grep -q '= Zoe-#-' "$besprochen" || fehler "the mark: $(cat "$besprochen")"

# 6. Another book for her: goal and mark stay, the figures are the new book's.
sleep 0.5
klick_auf "table cell" "Zoe Maier"
klick_auf "push button" "Übungsbuch ändern …"
d=$(x_aktiv_warten '^Übungsbuch wählen$' "$haupt")
tippen "$klasse/neu.db"; taste Return
x_aktiv_warten '^Übungsbuch ändern$' "$d" >/dev/null
taste Return
grep -q "= Zoe Maier-#-$klasse/neu.db" "$ini" || fehler "no other book: $(cat "$ini")"
grep -q 'Zoe Maier-#-300' "$ziele" && grep -q "Zoe Maier-#-$heute-#-" "$besprochen" || fehler "goal or mark went with the book"
(cd "$klasse" && "$report" --table kennzahlen-je-schueler --format csv) >"$ordner/kennzahlen.csv"
anna=$(grep '^Anna,' "$ordner/kennzahlen.csv" | cut -d, -f3-)
zoe=$(grep '^Zoe Maier,' "$ordner/kennzahlen.csv" | cut -d, -f3-)
[ -n "$anna" ] && [ "$anna" = "$zoe" ] || fehler "Zoe Maier's figures are not the new book's: $zoe / $anna"
taste ctrl+Prior # "Wer braucht Hilfe?"
hilfe_speichern "$ordner/danach.csv"
grep -qx $'Clara\t-\t' "$ordner/danach.csv.kurz" || fehler "Clara added again: $(grep Clara "$ordner/danach.csv.kurz")"
grep -qx $'Zoe Maier\t'"$(date +%d.%m.%Y)"$'\t' "$ordner/danach.csv.kurz" || fehler "Zoe Maier: $(grep Zoe "$ordner/danach.csv.kurz")"
bild danach
kill -0 "$pid" || fehler "the program ended"
echo "marked by keys, a note and a goal in their cells, the same after a restart and in a second program;" \
     "deleted and added again without mark; renamed and given another book with goal and mark kept"
