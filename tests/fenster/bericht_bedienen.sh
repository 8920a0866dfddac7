#!/usr/bin/env bash
# Drives the real window under Xvfb and openbox as a tutor does before a
# parents' evening: reads what a column of "Wer braucht Hilfe?" counts in
# its tooltip, then picks two students in the key figures, types a remark
# for each in the report dialog and saves one PDF per student into a folder
# chosen in the folder dialog. Each result is checked in the files written;
# with KORVANTA_BILDER set, a screenshot of each step goes there.
# Usage: bericht_bedienen.sh PROGRAM SAMPLE_GENERATOR
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
"$beispiele" "$ordner/buecher" >/dev/null
mkdir "$ordner/eltern"

x_starten 1280x800
x_programm_starten "$programm" "$ordner/buecher"
sleep 1

# The tooltip windows shown now: their X window type says what they are.
tooltips() {
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q '_NET_WM_WINDOW_TYPE_TOOLTIP' && echo "$w"
  done
  true
}

# 1. "Wer braucht Hilfe?": the pointer rests on the title of "Besprochen
# am"; a tooltip opens there, wide enough for its explanation.
taste ctrl+Next; taste ctrl+Next # from the diary to "Wer braucht Hilfe?"
[ -z "$(tooltips)" ] || fehler "a tooltip before the pointer rests on a title"
read -r x y <<<"$(x_wo "table column header" "Besprochen am")"
xdotool mousemove "$x" "$y"; sleep 0.3; xdotool mousemove $((x + 2)) $((y + 1))
tipp=""
for _ in $(seq 150); do tipp=$(tooltips | head -n 1); [ -n "$tipp" ] && break; sleep 0.1; done
[ -n "$tipp" ] || fehler "no tooltip on the column title"
breite=$(xwininfo -id "$tipp" | sed -n 's/^ *Width: *//p')
[ "$breite" -gt 250 ] || fehler "the tooltip is $breite pixels wide: no explanation in it"
bild 1-tooltip
xdotool mousemove 640 700; sleep 0.5

# 2. The key figures: a cell of Clara's column, then one of Anna's added
# with Ctrl (Ctrl+arrows move without selecting, Ctrl+Space adds the cell):
# the pages come in that order.
taste ctrl+Prior    # tab "Übersicht Kennzahlen"
taste ctrl+Home     # the first cell; the columns are Kennzahl, Anna, Ben, Clara, ...
taste Right; taste Right; taste Right
taste ctrl+Left; taste ctrl+Left; taste ctrl+space
bild 2-auswahl
taste ctrl+b
x_aktiv_warten '^Schülerbericht$' >/dev/null
# A remark for each, in the order shown, Clara's on two lines (Enter starts
# the second); Ctrl+Enter saves one file per student.
# (xdotool types a letter the keyboard map lacks, such as "ü", by binding a
# spare key for a moment, which a busy program may read after it changed
# again: the remarks here are plain letters; umlauts typed into the dialog
# are tested in test_dialoge.)
taste Tab; tippen "Clara hat seit zwei Wochen nicht geuebt."; taste Return; tippen "Bitte erinnern Sie sie."
taste Tab; tippen "Anna arbeitet vorbildlich."
bild 3-berichtsdialog
taste ctrl+Return
x_aktiv_warten '^Ordner für die Schülerberichte$' >/dev/null
bild 4-ordner
tippen "$ordner/eltern"; taste Return
x_aktiv_warten '^Schülerbericht als PDF speichern$' >/dev/null
bild 5-gespeichert
taste Return
heute=$(date +%Y-%m-%d)
for name in Clara Anna; do
  datei="$ordner/eltern/Übungsbericht $name $heute.pdf"
  for _ in $(seq 100); do [ -s "$datei" ] && break; sleep 0.1; done
  [ -s "$datei" ] || fehler "no file for $name: $(ls "$ordner/eltern")"
done
[ "$(ls "$ordner/eltern" | wc -l)" = 2 ] || fehler "files in the folder: $(ls "$ordner/eltern")"
text=$(pdftotext "$ordner/eltern/Übungsbericht Clara $heute.pdf" - | tr -s ' \n' ' ')
grep -q "Bemerkung Clara hat seit zwei Wochen nicht geuebt. Bitte erinnern Sie sie." <<<"$text" || fehler "Clara's remark: $text"
# The two lines as two lines on the page.
pdftotext -layout "$ordner/eltern/Übungsbericht Clara $heute.pdf" - | grep -A1 "Clara hat seit zwei Wochen nicht geuebt\.$" \
  | tail -n 1 | grep -q "^ *Bitte erinnern Sie sie\.$" || fehler "Clara's remark is not on two lines"
grep -q "Anna" <<<"$text" && fehler "Anna on Clara's page"
grep -q "Bemerkung Anna arbeitet vorbildlich." <<<"$(pdftotext "$ordner/eltern/Übungsbericht Anna $heute.pdf" - | tr -s ' \n' ' ')" \
  || fehler "Anna's remark"
kill -0 "$pid" || fehler "the program ended"
echo "tooltip read, two reports with their remarks saved into a folder: as expected"
