#!/usr/bin/env bash
# The window on a folder against an empty folder, under Xvfb with openbox,
# median of RUNS starts each: the time until it is visible, and until its
# figures are shown and it is idle (the last moment its processor time grew
# before it stayed still for 300 ms), and its peak resident memory then.
# KORVANTA_BENCH_OPTIONEN adds options to the window's command line;
# KORVANTA_BENCH_ABLAGE_LEEREN=1 empties the store of what books held
# ($XDG_CACHE_HOME/korvanta-supervisor) before each start: a first start.
#   bench/fenster_start.sh BUILD_DIR FOLDER [RUNS]
set -euo pipefail
build=$(cd "$1" && pwd); ordner=$(cd "$2" && pwd); laeufe="${3:-7}"
source "$(dirname "$0")/../tests/fenster/x11_sitzung.sh"
leer=$(mktemp -d)
trap 'x_beenden; rm -rf "$leer"' EXIT
x_starten 1280x800
unset QT_QPA_PLATFORM
takt=$(getconf CLK_TCK)

cpu_ticks() { # pid: user + system time in clock ticks
  awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0
}

median() { sort -n | sed -n "$(( (laeufe + 1) / 2 ))p"; }

messen() { # folder -> "visible_ms ready_ms peak_kb" per start
  for _ in $(seq "$laeufe"); do
    local t0 sichtbar pid letzte ticks jetzt bereit still
    [ "${KORVANTA_BENCH_ABLAGE_LEEREN:-0}" = 1 ] && rm -rf "${XDG_CACHE_HOME:-$HOME/.cache}/korvanta-supervisor"
    t0=$(date +%s%N)
    # shellcheck disable=SC2086 # the options are words
    "$build/bin/korvanta-supervisor" --ordner "$1" ${KORVANTA_BENCH_OPTIONEN:-} >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Korvanta Supervisor \(Version' >/dev/null 2>&1; do sleep 0.005; done
    sichtbar=$(date +%s%N)
    letzte=$(cpu_ticks "$pid"); bereit=$sichtbar; still=0
    while [ "$still" -lt 30 ]; do
      sleep 0.01
      ticks=$(cpu_ticks "$pid"); jetzt=$(date +%s%N)
      if [ "$ticks" != "$letzte" ]; then letzte=$ticks; bereit=$jetzt; still=0; else still=$((still + 1)); fi
    done
    local spitze; spitze=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "$(( (sichtbar - t0) / 1000000 )) $(( (bereit - t0) / 1000000 )) $spitze"
  done
}

auswerten() { # name, measurements on stdin
  local werte; werte=$(cat)
  local s b m
  s=$(cut -d' ' -f1 <<<"$werte" | median)
  b=$(cut -d' ' -f2 <<<"$werte" | median)
  m=$(cut -d' ' -f3 <<<"$werte" | median)
  echo "$1_visible_ms=$s $1_ready_ms=$b $1_peak_rss_mb=$(( m / 1024 ))"
}

leer=$(messen "$leer" | auswerten window_empty)
voll=$(messen "$ordner" | auswerten window_folder)
echo "$leer"
echo "$voll"
leer_bereit=$(sed 's/.*_ready_ms=\([0-9]*\).*/\1/' <<<"$leer")
voll_bereit=$(sed 's/.*_ready_ms=\([0-9]*\).*/\1/' <<<"$voll")
echo "ready_ratio=$(awk "BEGIN{printf \"%.2f\", $voll_bereit/$leer_bereit}") (clock ticks of $((1000 / takt)) ms)"
