#!/usr/bin/env bash
# Starts the real program under a real X server with a window manager in an
# empty folder and checks from outside that its window appears and that it
# created the registry file.
set -euo pipefail
programm=$(realpath "$1")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
x_starten 1280x800

unset QT_QPA_PLATFORM
(cd "$ordner" && exec "$programm") >"$x_ordner/programm.log" 2>&1 &
pid=$!; x_pids+=("$pid")

x_fenster_warten '^Korvanta Supervisor \(Version 1\.0\.8\)$' "$pid" >/dev/null || { cat "$x_ordner/programm.log"; exit 1; }

inhalt=$(od -An -c "$ordner/Korvanta Supervisor.ini" | tr -s ' ')
[ "$inhalt" = " [ U S E R ] \n \n" ] || { echo "FAIL: registry file holds:$inhalt"; exit 1; }
kill -0 "$pid" || { echo "FAIL: program ended by itself"; exit 1; }
echo "window found, registry created"
