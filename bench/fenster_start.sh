#!/usr/bin/env bash
# Time until the window is visible: on a folder against an empty folder,
# median of RUNS starts each, under Xvfb with openbox.
#   bench/fenster_start.sh BUILD_DIR FOLDER [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd); ordner=$(cd "$2" && pwd); laeufe="${3:-7}"
source "$(dirname "$0")/../tests/widgets/x11_sitzung.sh"
leer=$(mktemp -d)
trap 'x_beenden; rm -rf "$leer"' EXIT
x_starten 1280x800
unset QT_QPA_PLATFORM

sichtbar_ms() { # folder
  local zeiten=()
  for _ in $(seq "$laeufe"); do
    local t0 t1 pid
    t0=$(date +%s%N)
    "$build/bin/korvanta-supervisor" --ordner "$1" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Korvanta Supervisor \(Version' >/dev/null 2>&1; do sleep 0.005; done
    t1=$(date +%s%N)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    zeiten+=($(( (t1 - t0) / 1000000 )))
  done
  printf '%s\n' "${zeiten[@]}" | sort -n | sed -n "$(( (laeufe + 1) / 2 ))p"
}

leer_ms=$(sichtbar_ms "$leer")
voll_ms=$(sichtbar_ms "$ordner")
echo "window_empty_ms=$leer_ms window_folder_ms=$voll_ms ratio=$(awk "BEGIN{printf \"%.2f\", $voll_ms/$leer_ms}")"
