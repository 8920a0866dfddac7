#!/usr/bin/env bash
# Starts the real program under a real X server with a window manager in an
# empty folder and checks from outside that its window appears and that it
# created the registry file; then in a folder whose only book is missing:
# the question comes over the window, "Nein" (Escape) keeps the entry and the
# program ends with status 0.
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
kill "$pid"

fehlt=$(mktemp -d); trap 'x_beenden; rm -rf "$ordner" "$fehlt"' EXIT
printf '[USER]\n0 = Ben-#-fehlt.db\n' >"$fehlt/Korvanta Supervisor.ini"
vorher=$(od -An -tx1 "$fehlt/Korvanta Supervisor.ini")
(cd "$fehlt" && exec "$programm") >"$x_ordner/fehlt.log" 2>&1 &
pid=$!; x_pids+=("$pid")
x_fenster_warten '^Datenbankfile existiert nicht$' "$pid" >/dev/null || { cat "$x_ordner/fehlt.log"; exit 1; }
sleep 0.5; xdotool key Escape
for _ in $(seq 50); do
  [ "$(xdotool search --onlyvisible --name '^Datenbankfile existiert nicht$' 2>/dev/null | wc -l)" -ge 1 ] && break
  sleep 0.1
done
sleep 0.5; xdotool key Return
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "FAIL: the program did not end after the missing-book prompt"; exit 1; }
status=0; wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status after the missing-book prompt"; tail -n 40 "$x_ordner/fehlt.log"; exit 1; }
[ "$(od -An -tx1 "$fehlt/Korvanta Supervisor.ini")" = "$vorher" ] || { echo "FAIL: the registry changed after Nein"; exit 1; }
echo "window found, registry created; missing book: Nein keeps the entry, exit status 0"
