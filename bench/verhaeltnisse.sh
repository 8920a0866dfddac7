#!/usr/bin/env bash
# The five figures the speed work is judged by, measured side by side in one
# run and printed as one table (ratios within the run; absolute times vary by
# some 30 % between machines):
#   1. the window until its figures are shown and it is idle, 50 students x
#      3 years, against the same window on an empty folder;
#   2. the same on 500 students x 5 years: time and peak memory;
#   3. korvanta-report --table kennzahlen --format csv on 50 small books
#      against the sqlite3 shell scanning the same tables in one process;
#   4. the start alone (--version) against sqlite3's start;
#   5. the reading alone (that table minus --table schueler, which opens no
#      book) against the scan's work (the scan minus sqlite3's start).
#   bench/verhaeltnisse.sh BUILD_DIR DATA_DIR
set -euo pipefail
build=$(cd "$1" && pwd); daten=$(cd "$2" && pwd)
hier=$(cd "$(dirname "$0")" && pwd)
laeufe=21
source "$hier/messen.sh"

klein="$daten/schule_50_klein"
klasse "$klein" --students 50 --seed 7
klasse "$daten/schule_50x3" --students 50 --years 3 --seed 7
klasse "$daten/schule_500x5" --students 500 --years 5 --seed 11

# 1 and 2: the window (its own script: Xvfb, openbox, the idle moment).
fenster50=$("$hier/fenster_start.sh" "$build" "$daten/schule_50x3" 7)
fenster500=$("$hier/fenster_start.sh" "$build" "$daten/schule_500x5" 3)
leer_ms=$(wert window_empty_ready_ms "$fenster50")
f50_ms=$(wert window_folder_ready_ms "$fenster50")
f500_ms=$(wert window_folder_ready_ms "$fenster500")
f500_mb=$(wert window_folder_peak_rss_mb "$fenster500")

# 3: the report against the scan, on the small books.
bericht=$(KORVANTA_FORMAT=csv "$hier/report_gegen_sqlite.sh" "$build" "$klein" "$laeufe")
report_ms=$(wert report_ms "$bericht")
scan_ms=$(wert sqlite3_aggregate_ms "$bericht")

# 4 and 5: the starts, and the list that opens no book.
cd "$klein"
version_ms=$(median_ms "$build/bin/korvanta-report" --version)
sqlite_start_ms=$(median_ms sqlite3 :memory: 'SELECT 1;')
liste_ms=$(median_ms "$build/bin/korvanta-report" --table schueler --format csv)
lesen_ms=$((report_ms - liste_ms))
scanarbeit_ms=$((scan_ms - sqlite_start_ms))
[ "$scanarbeit_ms" -gt 0 ] || scanarbeit_ms=1

echo
echo "| Work | Measured | Ratio | Goal |"
echo "|---|---|---|---|"
echo "| window until figures shown and idle, 50 x 3 years, against an empty folder | $f50_ms / $leer_ms ms | $(verhaeltnis "$f50_ms" "$leer_ms") x | 1.1 x |"
echo "| the same, 500 x 5 years | $f500_ms ms, $f500_mb MB | - | 1000 ms, 100 MB |"
echo "| --table kennzahlen --format csv, 50 small books, against the sqlite3 scan | $report_ms / $scan_ms ms | $(verhaeltnis "$report_ms" "$scan_ms") x | 0.6 x |"
echo "| start alone (--version) against sqlite3's start | $version_ms / $sqlite_start_ms ms | $(verhaeltnis "$version_ms" "$sqlite_start_ms") x | 8 ms |"
echo "| reading alone (table minus --table schueler) against the scan's work | $lesen_ms / $scanarbeit_ms ms | $(verhaeltnis "$lesen_ms" "$scanarbeit_ms") x | 14 ms |"
