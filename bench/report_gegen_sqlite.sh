#!/usr/bin/env bash
# Times korvanta-report on a folder against a bare scan of the same tables by
# the sqlite3 shell, and measures the report's peak memory.
#   bench/report_gegen_sqlite.sh BUILD_DIR FOLDER [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd); ordner="$2"; laeufe="${3:-7}"
cd "$ordner"

median_ms() { # command...
  local zeiten=()
  for _ in $(seq "$laeufe"); do
    local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1 || true; t1=$(date +%s%N)
    zeiten+=($(( (t1 - t0) / 1000000 )))
  done
  printf '%s\n' "${zeiten[@]}" | sort -n | sed -n "$(( (laeufe + 1) / 2 ))p"
}

scan() {
  for f in *.db *.sqlite; do
    [ -f "$f" ] && sqlite3 "$f" "SELECT * FROM Log; SELECT * FROM Karteikasten; SELECT * FROM Aufgaben;"
  done
}

report_ms=$(median_ms "$build/bin/korvanta-report")
scan_ms=$(median_ms scan)
rss_kb=$(/usr/bin/time -f '%M' "$build/bin/korvanta-report" 2>&1 >/dev/null | tail -1)
echo "report_ms=$report_ms scan_ms=$scan_ms ratio=$(awk "BEGIN{printf \"%.2f\", $report_ms/$scan_ms}") peak_rss_mb=$(awk "BEGIN{printf \"%.1f\", $rss_kb/1024}")"
