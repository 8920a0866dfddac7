#!/usr/bin/env bash
# Starts the real program under a real X server with a window manager in an
# empty folder, with a Qt option and one it does not know, and checks from
# outside that its window appears, that it created the registry file and
# named the unknown argument; then in a folder whose only book is missing:
# the question comes over the window, "Nein" (Escape) keeps the entry and the
# program ends with status 0; then with a book that never ends: closing the
# window through the window manager while it is read ends the program; then
# with a name of ten million characters: the tabs and closing answer at once.
set -euo pipefail
programm=$(realpath "$1")
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
trap 'x_beenden; rm -rf "$ordner"' EXIT
x_starten 1280x800

unset QT_QPA_PLATFORM
(cd "$ordner" && exec "$programm" -style Fusion --bunt) >"$x_ordner/programm.log" 2>&1 &
pid=$!; x_pids+=("$pid")

x_fenster_warten "$x_haupttitel" "$pid" >/dev/null || { cat "$x_ordner/programm.log"; exit 1; }
grep -qx 'WARNUNG: Unbekanntes Argument "--bunt" wird nicht beachtet.' "$x_ordner/programm.log" \
  || { echo "FAIL: no warning for --bunt:"; cat "$x_ordner/programm.log"; exit 1; }
grep -q -- '-style\|Fusion' "$x_ordner/programm.log" && { echo "FAIL: Qt's option was not taken:"; cat "$x_ordner/programm.log"; exit 1; }

# The registry file is made by the first refresh, beside the window's thread,
# a moment after the window shows (a while under the sanitizers).
for _ in $(seq 100); do [ -f "$ordner/Korvanta Supervisor.ini" ] && break; sleep 0.1; done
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

endlos=$(mktemp -d); trap 'x_beenden; rm -rf "$ordner" "$fehlt" "$endlos"' EXIT
sqlite3 "$endlos/endlos.db" "CREATE TABLE Aufgaben(x); CREATE TABLE Karteikasten(Rowid_KK, Zeitpunkt, Rowid_A, KK);
  CREATE VIEW Log AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n)
    SELECT i AS Rowid_Log, 'x' AS Zeitpunkt, 1, 2, 3 FROM n;
  CREATE TABLE Ballast(b); INSERT INTO Ballast VALUES (zeroblob(20000000));"
printf '[USER]\n0 = Ende-#-endlos.db\n' >"$endlos/Korvanta Supervisor.ini"
(cd "$endlos" && exec "$programm") >"$x_ordner/endlos.log" 2>&1 &
pid=$!; x_pids+=("$pid")
x_fenster_warten "$x_haupttitel" "$pid" >/dev/null || { cat "$x_ordner/endlos.log"; exit 1; }
x_fenster_warten '^Korvanta Supervisor$' "$pid" >/dev/null || { cat "$x_ordner/endlos.log"; exit 1; } # the progress dialog
# The window manager's own key: it asks the window to close, as its title
# bar's close button does.
xdotool search --onlyvisible --name "$x_haupttitel" windowactivate --sync 2>/dev/null || true
[ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "Korvanta Supervisor (Version $KORVANTA_VERSION)" ] \
  || { echo "FAIL: the main window cannot be activated while the book is read"; exit 1; }
xdotool key --clearmodifiers alt+F4
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "FAIL: closing the window did not end the reading within 5 s"; exit 1; }
status=0; wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status after closing while reading"; tail -n 40 "$x_ordner/endlos.log"; exit 1; }

# A name of ten million characters written into the registry by hand: the
# window shows it cut and answers at once; every tab is shown and the
# window closes within seconds (it took 19 s to start and 12 s to close).
riesig=$(mktemp -d); trap 'x_beenden; rm -rf "$ordner" "$fehlt" "$endlos" "$riesig"' EXIT
sqlite3 "$riesig/a.db" "CREATE TABLE Aufgaben(x); CREATE TABLE Karteikasten(Rowid_KK, Zeitpunkt, Rowid_A, KK);
  CREATE TABLE Log(Rowid_Log INTEGER PRIMARY KEY, Zeitpunkt, Rowid_A, KK, Ergebnis);
  INSERT INTO Log(Zeitpunkt, Rowid_A, KK, Ergebnis) VALUES (datetime('now', 'localtime', '-1 day'), 1, 1, '5-4-1-3:00');"
{ printf '[USER]\n0 = Anna-#-a.db\n1 = '; head -c 10000000 /dev/zero | tr '\0' 'L'; printf -- '-#-a.db\n'; } \
  >"$riesig/Korvanta Supervisor.ini"
# The timing marks say when the first refresh is done: the keys go to the
# window then, not to the progress dialog of a start that takes its time
# (under the sanitizers), where Alt+F4 would mean "Abbrechen".
(cd "$riesig" && KORVANTA_ZEITEN=1 exec "$programm") >"$x_ordner/riesig.log" 2>&1 &
pid=$!; x_pids+=("$pid")
x_fenster_warten "$x_haupttitel" "$pid" >/dev/null || { cat "$x_ordner/riesig.log"; exit 1; }
for _ in $(seq 600); do grep -q 'Refresh fertig' "$x_ordner/riesig.log" && break; sleep 0.1; done
grep -q 'Refresh fertig' "$x_ordner/riesig.log" \
  || { echo "FAIL: with a name of 10 MB, the first refresh took over a minute"; tail -n 40 "$x_ordner/riesig.log"; exit 1; }
xdotool search --onlyvisible --name "$x_haupttitel" windowactivate --sync 2>/dev/null || true
start=$(date +%s%N)
for _ in 1 2 3 4; do taste ctrl+Tab; done
xdotool key --clearmodifiers alt+F4
# Before the fix this took a minute; a build with sanitizers, beside other
# tests on two cores, is given more than the 10 s a plain build gets.
grenze=10; [ -n "${ASAN_OPTIONS:-}${TSAN_OPTIONS:-}" ] && grenze=30
for _ in $(seq $((grenze * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { echo "FAIL: with a name of 10 MB, four tab switches and closing took over $grenze s"; exit 1; }
status=0; wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status with a name of 10 MB"; tail -n 40 "$x_ordner/riesig.log"; exit 1; }
dauer=$(( ($(date +%s%N) - start) / 1000000 ))

echo "window found with a Qt option, unknown argument named, registry created; missing book: Nein keeps the entry," \
     "exit status 0; closing while a book without end is read ends the program; a name of 10 MB: four tab" \
     "switches and closing in $dauer ms"
