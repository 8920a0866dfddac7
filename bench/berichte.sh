#!/usr/bin/env bash
# Times korvanta-report --bericht-alle --pdf (a one-page report for every
# student of the folder, drawn on the offscreen platform) against the same
# report's --table kennzahlen on that folder, median of RUNS each, and reads
# its peak memory.
#   bench/berichte.sh BUILD_DIR FOLDER [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd); ordner="$2"; laeufe="${3:-5}"
source "$(dirname "$0")/messen.sh"
cd "$ordner"
pdf=$(mktemp --suffix=.pdf); trap 'rm -f "$pdf"' EXIT


# The 4 weeks up to the day the benchmark data end.
bis="${KORVANTA_BENCH_BIS:-2026-06-15}"
berichte_ms=$(median_ms "$build/bin/korvanta-report" --bericht-alle --bis "$bis" --pdf "$pdf")
kennzahlen_ms=$(median_ms "$build/bin/korvanta-report" --table kennzahlen)
rss_kb=$(/usr/bin/time -f "%M" "$build/bin/korvanta-report" --bericht-alle --bis "$bis" --pdf "$pdf" 2>&1 >/dev/null | tail -1)
seiten=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
echo "bericht_alle_ms=$berichte_ms pages=$seiten per_page_ms=$(awk "BEGIN{printf \"%.1f\", $berichte_ms/$seiten}")" \
     "kennzahlen_ms=$kennzahlen_ms ratio=$(awk "BEGIN{printf \"%.2f\", $berichte_ms/$kennzahlen_ms}")" \
     "peak_rss_mb=$(awk "BEGIN{printf \"%.1f\", $rss_kb/1024}")"
