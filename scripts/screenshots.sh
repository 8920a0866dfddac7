#!/usr/bin/env bash
# Pictures for the README: the window on the sample folder and a chart,
# taken under Xvfb. Usage: scripts/screenshots.sh [BUILD_DIR] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"; ausgabe="${2:-docs/screenshots}"
[ -f "samples/Korvanta Supervisor.ini" ] || "$build/bin/korvanta-samples" samples
anzeige=":$((300 + RANDOM % 300))"
Xvfb "$anzeige" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$anzeige" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY="$anzeige" QT_QPA_PLATFORM=xcb "$build/bin/korvanta-screenshots" samples "$ausgabe"
ls -l "$ausgabe"
