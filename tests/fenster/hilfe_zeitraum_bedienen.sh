#!/usr/bin/env bash
# Drives the real window under Xvfb and openbox as a tutor does for the
# questions "who needs help?" and "how did a period go?": chooses "Letzte 4
# Wochen" in the diary and saves it as PDF, searches a student's name in the
# key figures and saves them as CSV, sorts "Wer braucht Hilfe?" from the context
# menu of a column, lowers a threshold by typing and saves that table as CSV,
# and saves the student report of a row through its dialog, and the class
# report by its key.
# Each result is checked in the files written; with KORVANTA_BILDER set, a
# screenshot of each step goes there.
# The diary saved from the window holds the same days and cells as the
# report tool's.
# Usage: hilfe_zeitraum_bedienen.sh PROGRAM SAMPLE_GENERATOR REPORT_TOOL
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
report=$(realpath "$3")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
"$beispiele" "$ordner/buecher" >/dev/null
export XDG_CONFIG_HOME="$ordner/konfig" # the user's settings, kept apart

x_starten 1280x800
x_programm_starten "$programm" "$ordner/buecher"
sleep 1

# Saves through the save dialog that the key opens ("… speichern"), into
# the file given.
speichern() {
  local datei="$1"
  x_aktiv_warten ' speichern$' >/dev/null
  tippen "$datei"; taste Return
  for _ in $(seq 100); do [ -s "$datei" ] && break; sleep 0.1; done
  [ -s "$datei" ] || fehler "nothing saved to $datei (active: '$(xdotool getactivewindow getwindowname 2>/dev/null)')"
  sleep 0.5
}
# A saved CSV as tab-separated fields (its cells may hold commas: German
# decimals in the attention tab). (Under pipefail no reader of a pipe here
# stops early, such as head or grep -q: the writer would fail on the closed
# pipe now and then.)
felder() { python3 -c 'import csv, sys; [print("\t".join(r)) for r in csv.reader(open(sys.argv[1], encoding="utf-8-sig"))]' "$1"; }
heute=$(date +%Y-%m-%d)
vor27=$(date -d "$heute -27 days" +%d.%m.%Y)

# 0. Right after the start, before any click, the keys reach the diary's
# table: Ctrl+F and a name, Ctrl+S saves only that student's column.
taste ctrl+f; tippen "Anna"
taste ctrl+s
speichern "$ordner/start.csv"
[ "$(head -n 1 "$ordner/start.csv" | tr -d "\r")" = "Datum,Anna" ] || fehler "keys at the start: $(head -n 1 "$ordner/start.csv")"
# Every day Anna practised, with the same cell as the report tool writes
# (days without practice may differ by the oldest one if the clock passed
# her first practice time of day in between).
(cd "$ordner/buecher" && "$report" --table tagebuch --format csv) >"$ordner/report.csv"
python3 - "$ordner/start.csv" "$ordner/report.csv" <<'PY' || fehler "the diary saved differs from the report's"
import csv, sys
def tage(pfad):
    with open(pfad, newline="", encoding="utf-8") as f:
        zeilen = list(csv.DictReader(f))
    return {z["Datum"]: z["Anna"] for z in zeilen if z["Anna"]}
fenster, bericht = tage(sys.argv[1]), tage(sys.argv[2])
if not fenster or fenster != bericht:
    print(len(fenster), len(bericht), sorted(set(fenster.items()) ^ set(bericht.items()))[:3])
    sys.exit(1)
PY
taste ctrl+a; taste BackSpace

# 1. The diary of the last 4 weeks, as PDF.
klick_auf "combo box" "Alle Tage" # "Zeitraum:"
taste Down; taste Down; taste Return
bild 1-zeitraum
taste ctrl+shift+p  # the keys work from every widget of the tab
speichern "$ordner/vier-wochen.pdf"
text=$(pdftotext "$ordner/vier-wochen.pdf" -)
grep -q "Zeitraum: $vor27 – $(date +%d.%m.%Y)" <<<"$text" || fehler "the PDF does not name the period: $(head -n 3 <<<"$text")"
grep -q "$(date -d "$heute -28 days" +%Y-%m-%d)" <<<"$text" && fehler "the PDF holds a day before the period"

# 2. A name searched in the key figures: only that student's column.
taste ctrl+Next     # tab "Übersicht Kennzahlen"
taste ctrl+f; tippen "zlem" # (plain letters: see bericht_bedienen.sh on typing umlauts)
bild 2-suche
taste ctrl+s
speichern "$ordner/kennzahlen.csv"
[ "$(head -n 1 "$ordner/kennzahlen.csv" | tr -d "\r")" = "Kennzahl,Özlem" ] || fehler "the search saved: $(head -n 1 "$ordner/kennzahlen.csv")"

# 3. "Wer braucht Hilfe?" sorted by "Tage ohne Übung" (the sixth column)
# from its context menu, reached by the keys.
taste ctrl+Next     # tab "Wer braucht Hilfe?"
taste Down          # a student's row
taste Right; taste Right; taste Right; taste Right; taste Right
taste shift+F10; sleep 0.5
taste Up; taste Up; taste Return   # from the end: "Aufsteigend sortieren nach dieser Spalte"
bild 3-sortiert
taste ctrl+s
speichern "$ordner/sortiert.csv"
felder "$ordner/sortiert.csv" | sed -n 1p | cut -f1-7 | grep -x >/dev/null $'Schüler\tHinweise\tBesprochen am\tNotiz\tLetzte Übung\tTage ohne Übung\tÜbliche Pause (Tage)' \
  || fehler "the columns: $(head -n 1 "$ordner/sortiert.csv")"
felder "$ordner/sortiert.csv" | tail -n +2 | cut -f6 | sort -n -c || fehler "not sorted by days without practice"
# The sample's newcomer carries the note, as the tab shows it.
felder "$ordner/sortiert.csv" | awk -F'\t' '$1 == "Jörg" && $2 ~ /^neu seit [0-9][0-9]\.[0-9][0-9]\.20[0-9][0-9]$/' | grep . >/dev/null \
  || fehler "no newcomer's note for Jörg: $(grep '^Jörg,' "$ordner/sortiert.csv")"

# 3b. A weekly goal typed into its cell: three columns on, F2, 500, Enter.
ziele="$ordner/buecher/Korvanta Supervisor.ziele"
taste Right; taste Right; taste Right
taste F2; tippen "500"; taste Return
for _ in $(seq 50); do grep -q -- '-#-500' "$ziele" 2>/dev/null && break; sleep 0.1; done
bild 3b-wochenziel
grep -q -- '-#-500' "$ziele" || fehler "the goal was not kept: $(cat "$ziele" 2>&1)"
schueler=$(sed -n 's/^[0-9]* = \(.*\)-#-500\r\?$/\1/p' "$ziele")
# The keys go on working where they were, without a click: the context
# menu of the same student's row (from its end: "Wochenziel …"), the goal
# raised to 600 in its question, then Ctrl+S.
sleep 0.5
taste shift+F10; sleep 0.5
for _ in 1 2 3 4 5 6 7; do taste Up; done; taste Return
x_aktiv_warten '^Wochenziel$' >/dev/null
taste ctrl+a; tippen "600"; taste Return
for _ in $(seq 50); do grep -q -- "^[0-9]* = $schueler-#-600" "$ziele" 2>/dev/null && break; sleep 0.1; done
grep -q -- "^[0-9]* = $schueler-#-600" "$ziele" || fehler "the keys after the goal did not reach $schueler's row: $(cat "$ziele")"
sleep 0.5
taste ctrl+s
speichern "$ordner/ziel.csv"
zeile=$(felder "$ordner/ziel.csv" | awk -F'\t' '$9 == 600')
[ -n "$zeile" ] || fehler "no row with the goal 600: $(felder "$ordner/ziel.csv" | cut -f1,9 | tr '\n' ' ')"
[ "$(cut -f1 <<<"$zeile")" = "$schueler" ] || fehler "the goal 600 went to $(cut -f1 <<<"$zeile"), not $schueler"
# Agreed today: no week has gone by against it yet, and the file keeps the day.
! grep -q 'Wochenziel verfehlt' <<<"$zeile" || fehler "a goal set today counted for the week before: $zeile"
grep -q -- "= $schueler-#-600-#-$(date +%F)" "$ziele" || fehler "the goal's day was not kept: $(cat "$ziele")"

# 4. The threshold of days lowered to 1 by typing: more signals, kept.
klick_auf "spin button" "seit Tagen nicht geübt;"
taste ctrl+a; tippen "1"; taste Tab
bild 4-schwelle
taste ctrl+s        # from the thresholds' fields too
speichern "$ordner/schwelle.csv"
# Every student without practice for a day or more, and for longer than
# their usual pause, now has the signal; the others have none.
mit=0
# (The fields without the empty ones of the marks: a tab is white space to
# read, and two of them would be taken for one.)
while IFS='|' read -r name hinweise tage pause; do
  [ "$tage" = "-" ] || [ "$tage" -lt 1 ] && continue
  if [ "$pause" = "-" ] || [ "$tage" -gt "$pause" ]; then
    grep -q "seit $tage Tagen nicht geübt" <<<"$hinweise" || fehler "no signal for $name after $tage days at the lowered threshold"
    mit=$((mit + 1))
  else
    grep -q "nicht geübt" <<<"$hinweise" && fehler "a signal for $name within the usual pause: $hinweise"
  fi
done < <(felder "$ordner/schwelle.csv" | tail -n +2 | awk -F'\t' '{print $1 "|" $2 "|" $6 "|" $7}')
[ "$mit" -gt 0 ] || fehler "no student without practice for longer than usual"
grep -qx 'tageOhneUebung=1' "$XDG_CONFIG_HOME/korvanta-supervisor/korvanta-supervisor.conf" || fehler "the threshold was not kept"

# 5. The student report of the row clicked: the dialog, its default answer
# (PDF, the last 4 weeks), the save dialog.
klick_auf "table row header" "0" # the first row, by its number
taste ctrl+b
for _ in $(seq 100); do
  [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Schülerbericht" ] && break
  sleep 0.1
done
[ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Schülerbericht" ] || fehler "no dialog Schülerbericht"
sleep 0.5
bild 5-berichtsdialog
taste Return
speichern "$ordner/bericht.pdf"
seiten=$(pdfinfo "$ordner/bericht.pdf" | sed -n 's/^Pages: *//p')
[ "$seiten" = 1 ] || fehler "the report has $seiten pages"
pdfinfo "$ordner/bericht.pdf" | grep 'Page size: *595 x 842 pts (A4)' >/dev/null || fehler "the report is not A4 portrait"
pdftotext "$ordner/bericht.pdf" - | grep "^Übungsbericht " >/dev/null || fehler "the report has no title"

# 6. The class report by its key: the dialog's defaults (the last 7 days, a
# PDF) by Enter, the save dialog; two A4 landscape pages' worth of text the
# report tool writes for the same days and threshold (but for the time the
# books were read).
taste ctrl+shift+b
x_aktiv_warten '^Klassenbericht$' >/dev/null
bild 6-klassenbericht
taste Return
speichern "$ordner/klasse.pdf"
pdfinfo "$ordner/klasse.pdf" | grep 'Page size: *842 x 595 pts (A4)' >/dev/null || fehler "the class report is not A4 landscape"
vor6=$(date -d "$heute -6 days" +%d.%m.%Y)
pdftotext "$ordner/klasse.pdf" - | grep -q "^Zeitraum: $vor6 – $(date +%d.%m.%Y)" || fehler "the class report's period: $(pdftotext "$ordner/klasse.pdf" - | head -3)"
(cd "$ordner/buecher" && "$report" --klassenbericht --pdf "$ordner/klasse-werkzeug.pdf" --schwelle-tage 1) \
  || fehler "the report tool's class report"
ohneStand() { pdftotext "$1" - | sed 's/Stand: [0-9.]* [0-9:]*//'; }
diff <(ohneStand "$ordner/klasse.pdf") <(ohneStand "$ordner/klasse-werkzeug.pdf") >&2 \
  || fehler "the window's class report differs from the tool's"
kill -0 "$pid" || fehler "the program ended"
echo "period printed, name searched, attention tab sorted and its threshold changed, a student report and the class report saved: as expected"
