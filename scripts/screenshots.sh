#!/usr/bin/env bash
# Pictures for the README: the window on the sample folder and a chart,
# taken under Xvfb. Usage: scripts/screenshots.sh [BUILD_DIR] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"; ausgabe="${2:-docs/screenshots}"
[ -f "samples/Korvanta Supervisor.ini" ] || "$build/bin/korvanta-samples" samples
source tests/fenster/x11_sitzung.sh
trap x_beenden EXIT
x_starten 1600x1000
QT_QPA_PLATFORM=xcb "$build/bin/korvanta-screenshots" samples "$ausgabe"
ls -l "$ausgabe"
