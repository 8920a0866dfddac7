#!/usr/bin/env bash
# Drives the real window under Xvfb and openbox across three starts on one
# class: the first reads every book and leaves what they held in the store of
# the user's cache folder; after a run in one book the second start shows
# that run and every other figure as before; a start with
# --ohne-zwischenspeicher shows the very same diary. Each diary is saved by
# its key (Ctrl+S) and compared with the report tool reading every book.
# Usage: zwischenspeicher_bedienen.sh PROGRAM SAMPLE_GENERATOR REPORT_TOOL
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
report=$(realpath "$3")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
"$beispiele" "$ordner/buecher" >/dev/null
export XDG_CONFIG_HOME="$ordner/konfig" XDG_CACHE_HOME="$ordner/cache"
ablage="$XDG_CACHE_HOME/korvanta-supervisor/buecher.sqlite"
saetze() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from buecher").fetchone()[0])' "$1" 2>/dev/null || echo 0; }
buecher=$(ls "$ordner/buecher" | grep -cE '\.(db|sqlite)$')
sleep 2.1 # a book changed within two seconds is read again at the next start
ohne="$ordner/ohne-zwischenspeicher"
printf '#!/bin/sh\nexec "%s" --ohne-zwischenspeicher "$@"\n' "$programm" >"$ohne"
chmod +x "$ohne"

x_starten 1280x800
speichern() { # the diary by its key, into the file given
  taste ctrl+s
  x_aktiv_warten ' speichern$' >/dev/null
  tippen "$1"; taste Return
  for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
  [ -s "$1" ] || fehler "nothing saved to $1"
  sleep 0.3
}
beenden() {
  xdotool windowactivate --sync "$haupt" 2>/dev/null || true
  taste ctrl+q
  for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fehler "Ctrl+Q did not end the program"
  true
}
# The saved diary against the report tool reading every book, cell by cell.
wie_frisch() {
  (cd "$ordner/buecher" && "$report" --ohne-zwischenspeicher --table tagebuch --format csv) >"$ordner/frisch.csv"
  cmp -s "$1" "$ordner/frisch.csv" || { diff "$1" "$ordner/frisch.csv" | head >&2; fehler "$2"; }
}

# 1. The first start reads every book and keeps what they held.
x_programm_starten "$programm" "$ordner/buecher"
speichern "$ordner/erst.csv"
wie_frisch "$ordner/erst.csv" "the first start's diary differs from a fresh reading"
for _ in $(seq 100); do [ "$(saetze "$ablage")" = "$buecher" ] && break; sleep 0.1; done
[ "$(saetze "$ablage")" = "$buecher" ] || fehler "the store holds $(saetze "$ablage") of $buecher books"
beenden

# 2. A run in Anna's book (her file: the first that sorts under her name).
buch=$(grep -m1 -E '^[0-9]+ *= *Anna-#-' "$ordner/buecher/Korvanta Supervisor.ini" | sed 's/.*-#-//' | tr -d '\r')
[ -f "$ordner/buecher/$buch" ] || fehler "no book of Anna ($buch)"
python3 - "$ordner/buecher/$buch" <<'PY'
import datetime, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
jetzt = (datetime.datetime.now() - datetime.timedelta(minutes=1)).strftime("%Y-%m-%d %H:%M:%S")
db.execute("INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES (?, '77-70-7-9:59')", (jetzt,))
db.commit()
PY
x_programm_starten "$programm" "$ordner/buecher"
speichern "$ordner/zweit.csv"
wie_frisch "$ordner/zweit.csv" "the second start's diary differs from a fresh reading"
cmp -s "$ordner/erst.csv" "$ordner/zweit.csv" && fehler "the second start does not show Anna's new run"
beenden

# 3. Without the store: the same diary.
x_programm_starten "$ohne" "$ordner/buecher"
speichern "$ordner/ohne.csv"
cmp -s "$ordner/zweit.csv" "$ordner/ohne.csv" || fehler "--ohne-zwischenspeicher shows another diary"
beenden
echo "three starts: the store kept every book, the second showed the new run, all as a fresh reading"
