#!/usr/bin/env bash
# Times korvanta-report --table TABLE (kennzahlen unless given; tagebuch
# writes every day of every student) on a folder against the sqlite3
# shell aggregating the same tables in one process (per book: count and
# total length of the Log rows and the first Zeitpunkt; count and newest
# Zeitpunkt of the finished card-box rows; count of Aufgaben), and measures
# the report's peak memory. KORVANTA_FORMAT names another output format
# (csv, csv-de); KORVANTA_BENCH_OPTIONEN adds options (--ohne-zwischenspeicher).
#   bench/report_gegen_sqlite.sh BUILD_DIR FOLDER [RUNS] [TABLE]
set -euo pipefail
build=$(cd "$1" && pwd); ordner="$2"; laeufe="${3:-7}"; tabelle="${4:-kennzahlen}"
source "$(dirname "$0")/messen.sh"
cd "$ordner"


befehle=$(mktemp); trap 'rm -f "$befehle"' EXIT
for f in *.db *.sqlite; do
  [ -f "$f" ] || continue
  cat >>"$befehle" <<SQL
.open --readonly '$f'
SELECT count(*), sum(length(Zeitpunkt) + length(Ergebnis)) FROM Log;
SELECT Zeitpunkt FROM Log ORDER BY Rowid_Log LIMIT 1;
SELECT count(*), max(Zeitpunkt) FROM Karteikasten WHERE KK = 1;
SELECT count(*) FROM Aufgaben;
SQL
done
aggregat() { sqlite3 <"$befehle"; }

format=(--format "${KORVANTA_FORMAT:-text}")
# shellcheck disable=SC2206 # the options are words
format+=(${KORVANTA_BENCH_OPTIONEN:-})
report_ms=$(median_ms "$build/bin/korvanta-report" --table "$tabelle" "${format[@]}")
aggregat_ms=$(median_ms aggregat)
rss_kb=$(/usr/bin/time -f '%M' "$build/bin/korvanta-report" --table "$tabelle" "${format[@]}" 2>&1 >/dev/null | tail -1)
echo "table=$tabelle report_ms=$report_ms sqlite3_aggregate_ms=$aggregat_ms ratio=$(awk "BEGIN{printf \"%.2f\", $report_ms/$aggregat_ms}") peak_rss_mb=$(awk "BEGIN{printf \"%.1f\", $rss_kb/1024}")"
