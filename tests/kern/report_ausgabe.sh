#!/usr/bin/env bash
# korvanta-report's output where it cannot be written: a full device, a
# closed standard output, a full disk part-way through a CSV. Each time the
# report says so and exits 2; a pipe whose reader stops early ends quietly.
# Usage: report_ausgabe.sh KORVANTA_REPORT KORVANTA_SAMPLES
set -uo pipefail
report=$(realpath "$1")
beispiele=$(realpath "$2")
ordner=$(mktemp -d)
platte=$(mktemp -d)
trap 'umount -l "$platte" 2>/dev/null; rm -rf "$ordner" "$platte"' EXIT
"$beispiele" "$ordner/buecher" >/dev/null || exit 1
cd "$ordner/buecher"
fehler=0

pruefen() { # description, expected status, stderr file
  local was=$1 erwartet=$2 status=$3 meldung
  meldung=$(cat "$ordner/fehler")
  if [ "$status" -ne "$erwartet" ]; then
    echo "FAIL: $was: exit status $status, expected $erwartet ($meldung)"; fehler=1
  elif [ "$erwartet" -eq 2 ] && ! grep -q '^FEHLER: Ausgabe konnte nicht geschrieben werden: .' <<<"$meldung"; then
    echo "FAIL: $was: no FEHLER line, standard error: $meldung"; fehler=1
  else
    echo "ok: $was: $meldung"
  fi
}

"$report" --table tagebuch >/dev/full 2>"$ordner/fehler"
pruefen "full device" 2 $?
"$report" --table tagebuch >&- 2>"$ordner/fehler"
pruefen "closed standard output" 2 $?
"$report" --table kennzahlen 2>"$ordner/fehler" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 141 ] && status=0 # SIGPIPE: ended quietly, as command-line tools do
pruefen "reader stops early" 0 "$status"
[ -s "$ordner/fehler" ] && { echo "FAIL: reader stops early: said $(cat "$ordner/fehler")"; fehler=1; }

# Standard error carries the tool's own words only, never Qt's notes (as
# the one about XDG_RUNTIME_DIR when it is not set), for tables and pages.
for aufruf in "--table kennzahlen" "--bericht Anna --pdf $ordner/anna.pdf"; do
  # shellcheck disable=SC2086
  env -u XDG_RUNTIME_DIR "$report" $aufruf >/dev/null 2>"$ordner/fehler"
  status=$?
  if [ "$status" -ne 0 ] || [ -s "$ordner/fehler" ]; then
    echo "FAIL: $aufruf: exit status $status, standard error: $(cat "$ordner/fehler")"; fehler=1
  else
    echo "ok: $aufruf: nothing on standard error"
  fi
done

# Without its page drawing beside it (nor where the package puts it), the
# tool says so for a report, naming both places it looked, and still writes
# tables.
mkdir "$ordner/allein"
cp "$report" "$ordner/allein/korvanta-report"
"$ordner/allein/korvanta-report" --bericht Anna --pdf "$ordner/allein.pdf" >/dev/null 2>"$ordner/fehler"
status=$?
if [ "$status" -ne 2 ] || ! grep -qF "FEHLER: Berichte zeichnet korvanta-report-seiten; es fehlt neben diesem Programm ($ordner/allein/korvanta-report-seiten) und in $ordner/libexec/korvanta-supervisor." "$ordner/fehler"; then
  echo "FAIL: without korvanta-report-seiten: exit status $status, standard error: $(cat "$ordner/fehler")"; fehler=1
elif ! "$ordner/allein/korvanta-report" --table schueler >/dev/null; then
  echo "FAIL: without korvanta-report-seiten no table either"; fehler=1
else
  echo "ok: without korvanta-report-seiten: $(cat "$ordner/fehler")"
fi

if mount -t tmpfs -o size=8k tmpfs "$platte" 2>"$ordner/mount"; then
  groesse=$("$report" --table tage --format csv | wc -c)
  [ "$groesse" -gt 8192 ] || { echo "FAIL: the CSV ($groesse bytes) fits the small disk"; fehler=1; }
  "$report" --table tage --format csv >"$platte/tage.csv" 2>"$ordner/fehler"
  pruefen "disk full part-way through a CSV of $groesse bytes" 2 $?
else
  echo "SKIP: full disk: cannot mount a tmpfs here (needs root): $(cat "$ordner/mount")"
fi
exit $fehler
