#!/usr/bin/env bash
# The window's diary with two monospace fonts side by side under Xvfb with
# openbox: DejaVu Sans Mono (fixed-pitch) and Noto Sans Mono (which says it
# is not, though its digits line up; Debian desktops with the Noto fonts
# have it as "monospace"). Median of RUNS starts each, from the program's
# own timing marks: the diary built after the books were read, and the
# whole refresh; then the ratio Noto / DejaVu.
#   bench/schriften.sh BUILD_DIR FOLDER [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd); ordner=$(cd "$2" && pwd); laeufe="${3:-7}"
hier=$(cd "$(dirname "$0")" && pwd)
source "$hier/../tests/fenster/x11_sitzung.sh"
trap 'x_beenden' EXIT
x_starten 1280x800
unset QT_QPA_PLATFORM

median() { sort -n | sed -n "$(( (laeufe + 1) / 2 ))p"; }

messen() { # fontconfig file -> "diary_ms refresh_ms" per start
  local log="$x_ordner/zeiten.log"
  for _ in $(seq "$laeufe"); do
    FONTCONFIG_FILE="$1" KORVANTA_ZEITEN=1 "$build/bin/korvanta-supervisor" --ordner "$ordner" >"$log" 2>&1 &
    local pid=$!
    for _ in $(seq 600); do grep -q 'gezeichnet' "$log" && break; sleep 0.05; done
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk '/Refresh beginnt/ {r = $2} /Bücher gelesen/ {b = $2} /Tagebuch gebaut/ {t = $2} /Refresh fertig/ {f = $2}
         END {printf "%.0f %.0f\n", t - b, f - r}' "$log"
  done
}

declare -A tagebuch
for schrift in dejavu noto; do
  werte=$(messen "$hier/monospace-$schrift.conf")
  tagebuch[$schrift]=$(cut -d' ' -f1 <<<"$werte" | median)
  echo "monospace_${schrift}_diary_ms=${tagebuch[$schrift]} monospace_${schrift}_refresh_ms=$(cut -d' ' -f2 <<<"$werte" | median)"
done
echo "diary_ratio_noto_to_dejavu=$(awk "BEGIN{printf \"%.2f\", ${tagebuch[noto]}/${tagebuch[dejavu]}}")"
