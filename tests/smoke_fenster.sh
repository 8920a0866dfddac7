#!/usr/bin/env bash
# Starts the real program under a real X server in an empty folder and checks
# from outside that its window appears and that it created the registry file.
set -euo pipefail
programm="$1"
ordner=$(mktemp -d)
anzeige=":$((200 + RANDOM % 500))"
xpid=""; ppid_=""
aufraeumen() {
  [ -n "$ppid_" ] && kill "$ppid_" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$ordner"
}
trap aufraeumen EXIT

Xvfb "$anzeige" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do xdpyinfo -display "$anzeige" >/dev/null 2>&1 && break; sleep 0.1; done

unset QT_QPA_PLATFORM
(cd "$ordner" && DISPLAY="$anzeige" exec "$programm") >/dev/null 2>&1 &
ppid_=$!

gefunden=""
for _ in $(seq 60); do
  if DISPLAY="$anzeige" xdotool search --name '^Korvanta Supervisor \(Version 1\.0\.8\)$' >/dev/null 2>&1; then
    gefunden=ja; break
  fi
  sleep 0.25
done
[ -n "$gefunden" ] || { echo "FAIL: no window titled 'Korvanta Supervisor (Version 1.0.8)'"; exit 1; }

inhalt=$(od -An -c "$ordner/Korvanta Supervisor.ini" | tr -s ' ')
[ "$inhalt" = " [ U S E R ] \n \n" ] || { echo "FAIL: registry file holds:$inhalt"; exit 1; }
kill -0 "$ppid_" || { echo "FAIL: program ended by itself"; exit 1; }
echo "window found, registry created"
