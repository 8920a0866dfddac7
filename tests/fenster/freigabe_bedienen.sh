#!/usr/bin/env bash
# Drives the real program under Xvfb and openbox with one book on a share
# that stops answering (a FUSE mount, tests/stoerende_freigabe.py): the
# window shows and the reading dialog takes keys whether reading the book or
# only looking at it never returns; Escape ("Abbrechen") stops the reading at
# once, the window stays usable and Ctrl+Q ends the program; closing the
# window while the dialog shows ends it at once. A table saved with Ctrl+S
# into a folder on a share where the file is never made: the window shows
# what it waits for, Escape ends the wait with a box that says so, and the
# window goes on. A goal given from a context menu while writing it takes
# long. The book chooser whose folder from last time is on a share that
# stops answering. Skipped with a message where FUSE cannot be used.
# Usage: freigabe_bedienen.sh PROGRAM SAMPLE_GENERATOR
set -euo pipefail
programm=$(realpath "$1")
beispiele=$(realpath "$2")
hier=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/x11_sitzung.sh"
ordner=$(mktemp -d)
daemon=""
aufraeumen() {
  [ -n "$daemon" ] && kill -9 "$daemon" 2>/dev/null
  fusermount3 -u -z "$ordner/punkt" 2>/dev/null || true
  x_beenden
  rm -rf "$ordner"
}
trap aufraeumen EXIT
if [ ! -c /dev/fuse ] || ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
  echo "SKIP: FUSE or python3-fusepy is not available"
  exit 0
fi
"$beispiele" "$ordner/klasse" >/dev/null
mkdir "$ordner/quelle" "$ordner/punkt"
cp "$(ls "$ordner"/klasse/*.db | head -n 1)" "$ordner/quelle/haengt.db"
printf '%s = Hugo auf der Freigabe-#-%s\n' 99 "$ordner/punkt/haengt.db" >>"$ordner/klasse/Korvanta Supervisor.ini"

x_starten 1280x800
unset QT_QPA_PLATFORM

einhaengen() { # the fault [for the file NAME]
  /usr/bin/python3 "$hier/stoerende_freigabe.py" "$ordner/quelle" "$ordner/punkt" "$1" "${2:-haengt.db}" \
    >"$x_ordner/fuse.log" 2>&1 &
  daemon=$!
  for _ in $(seq 100); do mountpoint -q "$ordner/punkt" && return 0; sleep 0.05; done
  echo "SKIP: the FUSE mount was refused: $(tail -1 "$x_ordner/fuse.log")"
  exit 0
}
aushaengen() { # the share goes: what was blocked in it returns
  kill -9 "$daemon" 2>/dev/null || true
  wait "$daemon" 2>/dev/null || true
  daemon=""
  fusermount3 -u -z "$ordner/punkt" 2>/dev/null || true
}

# The program has ended, with status 0. Its main thread ends at once; a
# reader blocked in the share may keep the process in the kernel until the
# share answers or goes (a lookup always, a read when the share has taken
# the request), so the status is read after the share is taken away.
beendet() {
  local t0 status=0
  t0=$(ms)
  until ende_erreicht; do
    [ $(( $(ms) - t0 )) -lt 20000 ] || fehler "$1: the program still runs after its window closed"
    sleep 0.05
  done
  aushaengen
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fehler "$1: exit status $status: $(cat "$x_ordner/programm.log")"
}
ende_erreicht() { # the main thread has ended
  local zustand
  zustand=$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null) || return 0
  [ "$zustand" = Z ]
}

# taste_bis_weg KEY REGEX TEXT: presses the key; the windows whose titles
# match go, else TEXT is the failure.
taste_bis_weg() {
  xdotool key "$1"
  x_weg_warten "$2" "$3"
}

# Starts the program; once the main window and the reading dialog show,
# dialog and hauptfenster hold their ids.
starten_bis_zum_dialog() {
  x_lesedialog_abwarten "$programm" "$ordner/klasse"
  hauptfenster=$(xdotool search --onlyvisible --name "$x_haupttitel" | head -n 1)
  [ -n "$hauptfenster" ] || fehler "the main window does not show while the share hangs"
}

for art in lesen-haengt status-haengt; do
  # 1. Escape stops the reading at once; the window stays usable.
  einhaengen "$art"
  starten_bis_zum_dialog
  sleep 0.5
  bild "freigabe-$art"
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  taste_bis_weg Escape '^Korvanta Supervisor$' "$art: the reading went on after Escape"
  kill -0 "$pid" 2>/dev/null || fehler "$art: the program ended after Escape"
  xdotool windowactivate --sync "$hauptfenster" 2>/dev/null || true
  sleep 0.5
  bild "freigabe-$art-abgebrochen"
  taste_bis_weg ctrl+q '^Korvanta Supervisor' "$art: Ctrl+Q did not close the window after the reading was stopped"
  beendet "$art, Ctrl+Q"

  # 2. Closing the window while the dialog shows ends the program at once.
  einhaengen "$art"
  starten_bis_zum_dialog
  xdotool windowactivate --sync "$hauptfenster" 2>/dev/null || true
  taste_bis_weg alt+F4 '^Korvanta Supervisor' "$art: closing the window did not end the reading"
  beendet "$art, closing the window"
  echo "ok: $art"
done

# 3. Ctrl+S into a folder on a share where the new file is never made.
sed -i '/Hugo auf der Freigabe/d' "$ordner/klasse/Korvanta Supervisor.ini"
einhaengen anlegen-haengt tabelle.csv
x_programm_starten "$programm" "$ordner/klasse"
xdotool key ctrl+s
x_aktiv_warten ' speichern$' >/dev/null
tippen "$ordner/punkt/tabelle.csv"
xdotool key Return
fortschritt=""
for _ in $(seq 200); do
  fortschritt=$(xdotool search --onlyvisible --name '^Korvanta Supervisor$' 2>/dev/null | head -n 1 || true)
  [ -n "$fortschritt" ] && break
  sleep 0.05
done
[ -n "$fortschritt" ] || fehler "saving onto the share: no dialog tells what the window waits for"
sleep 0.3
bild "freigabe-speichern"
xdotool windowactivate --sync "$fortschritt" 2>/dev/null || true
taste_bis_weg Escape '^Korvanta Supervisor$' "saving onto the share: Escape did not end the wait"
x_aktiv_warten '^Tabelle als CSV speichern$' >/dev/null
bild "freigabe-speichern-abgebrochen"
taste_bis_weg Return '^Tabelle als CSV speichern$' "saving onto the share: the box did not close"
kill -0 "$pid" 2>/dev/null || fehler "saving onto the share: the program ended"
xdotool windowactivate --sync "$haupt" 2>/dev/null || true
taste_bis_weg ctrl+q '^Korvanta Supervisor' "saving onto the share: Ctrl+Q did not close the window"
beendet "saving onto the share"
[ ! -e "$ordner/quelle/tabelle.csv" ] || fehler "saving onto the share: a file was left"
echo "ok: saving onto a share that does not answer"

# 4. The registry and the goals on a share where writing the goals takes
# over a second: a goal given from the context menu of "Wer braucht Hilfe?"
# by the keys (the Menu key, "Wochenziel …" seventh from the end) shows the
# wait, is written, and the window goes on. (The wait lets the events go on;
# Qt once deleted the menu there while it still handled the key, and the
# program ended on a broken heap.)
sed "s|-#-|-#-$ordner/klasse/|" "$ordner/klasse/Korvanta Supervisor.ini" >"$ordner/quelle/Korvanta Supervisor.ini"
einhaengen fsync-langsam "Korvanta Supervisor.ziele"
x_programm_starten "$programm" "$ordner/punkt"
taste ctrl+Next; taste ctrl+Next # from the diary to "Wer braucht Hilfe?"
taste Down          # a student's row
taste shift+F10; sleep 0.5
for _ in 1 2 3 4 5 6 7; do taste Up; done; taste Return
x_aktiv_warten '^Wochenziel$' >/dev/null
taste ctrl+a; tippen "300"; taste Return
gewartet=""
for _ in $(seq 100); do
  [ -z "$gewartet" ] && x_sichtbar '^Korvanta Supervisor$' && gewartet=ja && bild freigabe-wochenziel
  grep -q -- '-#-300' "$ordner/quelle/Korvanta Supervisor.ziele" 2>/dev/null && break
  sleep 0.05
done
grep -q -- '-#-300' "$ordner/quelle/Korvanta Supervisor.ziele" 2>/dev/null || fehler "the slow share: the goal was not written"
[ -n "$gewartet" ] || fehler "the slow share: no dialog told of the wait"
x_weg_warten '^Korvanta Supervisor$' "the slow share: the wait did not end"
sleep 1
kill -0 "$pid" 2>/dev/null || fehler "the slow share: the program ended after the goal"
xdotool windowactivate --sync "$haupt" 2>/dev/null || true
taste_bis_weg ctrl+q '^Korvanta Supervisor' "the slow share: Ctrl+Q did not close the window"
beendet "the slow share"
echo "ok: a goal given from the menu onto a slow share"

# 5. The book chooser, where the folder kept from last time is on a share
# that stops answering: looking at the folder never returns (the chooser
# opens in the home folder at once and says why), or only reading its book
# never returns (the chooser lists it by its name without opening it).
mkdir -p "$ordner/quelle/buecher"
cp "$(ls "$ordner"/klasse/*.db | head -n 1)" "$ordner/quelle/buecher/ben.db"
mkdir -p "$XDG_CONFIG_HOME/korvanta-supervisor"
for art in status-haengt lesen-haengt; do
  name=buecher; [ "$art" = lesen-haengt ] && name=buecher/ben.db
  printf '[dateien]\nbuchordner=%s\n' "$ordner/punkt/buecher" >"$XDG_CONFIG_HOME/korvanta-supervisor/korvanta-supervisor.conf"
  einhaengen "$art" "$name"
  x_programm_starten "$programm" "$ordner/klasse"
  taste ctrl+Prior    # back round to the last tab: "Einstellungen"
  sleep 0.3
  klick_auf "push button" "Neuer Schüler"
  d=$(x_aktiv_warten '^Neuen Schüler anlegen$' "$haupt")
  tippen "Neu"
  t0=$(ms)
  xdotool key Return
  waehler=$(x_aktiv_warten '^Übungsbuch wählen' "$d")
  dauer=$(( $(ms) - t0 ))
  [ "$dauer" -lt 5000 ] || fehler "$art: the book chooser took $dauer ms to open"
  sleep 0.5
  bild "freigabe-buchwahl-$art"
  taste_bis_weg Escape '^Übungsbuch wählen' "$art: Escape did not close the book chooser"
  x_aktiv_warten '^Neuen Schüler anlegen$' "$waehler" >/dev/null
  taste Return
  kill -0 "$pid" 2>/dev/null || fehler "$art: the program ended after the book chooser"
  xdotool windowactivate --sync "$haupt" 2>/dev/null || true
  taste_bis_weg ctrl+q '^Korvanta Supervisor' "$art: Ctrl+Q did not close the window after the book chooser"
  beendet "$art, the book chooser"
  echo "ok: the book chooser with its folder on a share ($art): open in $dauer ms"
done
echo "PASS"
