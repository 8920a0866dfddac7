#!/usr/bin/env bash
# What the store of what unchanged books held gives, measured side by side in
# one run and printed as one table (ratios within the run):
#   1. the window's second start (the store filled by the first) until its
#      figures are shown and it is idle, 50 students x 3 years, against the
#      window on an empty folder; 500 x 5 years; 10,000 x 1 year where that
#      folder exists (make bench writes it);
#   2. the window's first start (an empty store before each start) against
#      a start that reads everything (--ohne-zwischenspeicher), 50 x 3 and
#      500 x 5;
#   3. korvanta-report --table kennzahlen on unchanged books against the
#      sqlite3 shell scanning the same tables, on the 50 x 3 folder and on
#      it through a share adding 2 ms to every file operation;
#   4. one book changed among 500: how many books the report opens.
# The store lives in a folder of its own for the run.
#   bench/zwischenspeicher.sh BUILD_DIR DATA_DIR
set -euo pipefail
build=$(cd "$1" && pwd); daten=$(cd "$2" && pwd)
hier=$(cd "$(dirname "$0")" && pwd)
laeufe=9
source "$hier/messen.sh"
unset KORVANTA_BENCH_OPTIONEN # the store is what is measured
export XDG_CACHE_HOME; XDG_CACHE_HOME=$(mktemp -d)
kopie=$(mktemp -d)
trap 'rm -rf "$XDG_CACHE_HOME" "$kopie"' EXIT

klasse "$daten/schule_50x3" --students 50 --years 3 --seed 7
klasse "$daten/schule_500x5" --students 500 --years 5 --seed 11

# 1. Second starts: the first of the runs fills the store, the median is a
# second start.
zweit50=$("$hier/fenster_start.sh" "$build" "$daten/schule_50x3" 7)
zweit500=$("$hier/fenster_start.sh" "$build" "$daten/schule_500x5" 5)
leer_ms=$(wert window_empty_ready_ms "$zweit50")
z50_ms=$(wert window_folder_ready_ms "$zweit50")
z500_ms=$(wert window_folder_ready_ms "$zweit500")
z500_mb=$(wert window_folder_peak_rss_mb "$zweit500")
stress="not measured (no $daten/schule_10000x1)"
if [ -f "$daten/schule_10000x1/Korvanta Supervisor.ini" ]; then
  zweit10000=$("$hier/fenster_start.sh" "$build" "$daten/schule_10000x1" 3)
  stress="$(wert window_folder_ready_ms "$zweit10000") ms, $(wert window_folder_peak_rss_mb "$zweit10000") MB"
fi

# 2. First starts against reading everything.
erst50=$(KORVANTA_BENCH_ABLAGE_LEEREN=1 "$hier/fenster_start.sh" "$build" "$daten/schule_50x3" 7)
ohne50=$(KORVANTA_BENCH_OPTIONEN=--ohne-zwischenspeicher "$hier/fenster_start.sh" "$build" "$daten/schule_50x3" 7)
erst500=$(KORVANTA_BENCH_ABLAGE_LEEREN=1 "$hier/fenster_start.sh" "$build" "$daten/schule_500x5" 3)
ohne500=$(KORVANTA_BENCH_OPTIONEN=--ohne-zwischenspeicher "$hier/fenster_start.sh" "$build" "$daten/schule_500x5" 3)
e50=$(wert window_folder_ready_ms "$erst50"); o50=$(wert window_folder_ready_ms "$ohne50")
e500=$(wert window_folder_ready_ms "$erst500"); o500=$(wert window_folder_ready_ms "$ohne500")

# 3. The report on unchanged books (the store filled before), and through a share.
"$build/bin/korvanta-report" --ordner "$daten/schule_50x3" --table kennzahlen >/dev/null
bericht=$("$hier/report_gegen_sqlite.sh" "$build" "$daten/schule_50x3" "$laeufe")
freigabe=$("$hier/freigabe.sh" "$build" "$daten/schule_50x3" 5)

# 4. One book changed among 500, in a copy of the folder: the books the
# report opens for reading (SQLite opens a book without O_NONBLOCK; the look
# at its identity opens it with).
cp -a "$daten/schule_500x5/." "$kopie/"
sleep 2.1 # the copy counts as unchanged for the store from now on
"$build/bin/korvanta-report" --ordner "$kopie" --table kennzahlen >/dev/null
buch=$(ls "$kopie" | grep -E '\.(db|sqlite)$' | sed -n 17p)
sqlite3 "$kopie/$buch" "INSERT INTO Log (Zeitpunkt, Ergebnis) VALUES ('$(date '+%Y-%m-%d %H:%M:%S')', '1-1-0-0:30')"
strace -f -e trace=openat -o "$kopie.strace" "$build/bin/korvanta-report" --ordner "$kopie" --table kennzahlen >/dev/null
geoeffnet=$(grep -E '\.(db|sqlite)", O_RDONLY' "$kopie.strace" | grep -v "$XDG_CACHE_HOME" | grep -vc O_NONBLOCK || true)
rm -f "$kopie.strace"

echo
echo "| Work | Measured | Ratio | Goal |"
echo "|---|---|---|---|"
echo "| window's second start until figures shown and idle, 50 x 3 years, against an empty folder | $z50_ms / $leer_ms ms | $(verhaeltnis "$z50_ms" "$leer_ms") x | 1.3 x |"
echo "| the same, 500 x 5 years | $z500_ms ms, $z500_mb MB | - | 300 ms |"
echo "| the same, 10,000 x 1 year | $stress | - | 1500 ms |"
echo "| window's first start (empty store) against reading everything, 50 x 3 years | $e50 / $o50 ms | $(verhaeltnis "$e50" "$o50") x | 1.05 x |"
echo "| the same, 500 x 5 years | $e500 / $o500 ms | $(verhaeltnis "$e500" "$o500") x | 1.05 x |"
echo "| --table kennzahlen on unchanged books against the sqlite3 scan, 50 x 3 years | $(wert report_ms "$bericht") / $(wert sqlite3_aggregate_ms "$bericht") ms | $(wert ratio "$bericht") x | 0.5 x |"
echo "| the same through a share adding 2 ms per file operation | $(wert report_ms "$freigabe") / $(wert sqlite3_aggregate_ms "$freigabe") ms | $(wert ratio "$freigabe") x | 0.1 x |"
echo "| books read after one of 500 changed | $geoeffnet | - | 1 |"
