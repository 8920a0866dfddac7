#!/usr/bin/env bash
# The manual pages name exactly the options the programs' --help names, and
# the window's page the four tabs: both come from the same facts, and this
# keeps them so. Usage: manpages_pruefen.sh SUPERVISOR REPORT MAN_FOLDER
set -euo pipefail
supervisor=$1; report=$2; man=$3
fehler=0
optionen() { grep -o -e '--[a-z][a-z-]*' | sort -u; }
for programm in "$supervisor" "$report"; do
  name=$(basename "$programm")
  hilfe=$(QT_QPA_PLATFORM=offscreen "$programm" --help | optionen)
  seite=$(sed 's/\\-/-/g' "$man/$name.1.in" | optionen)
  if [ "$hilfe" != "$seite" ]; then
    echo "FAIL: $name: --help and the manual page name other options:"
    diff <(echo "$hilfe") <(echo "$seite") | sed 's/^</  only in --help:/; s/^>/  only in the page:/' | grep only || true
    fehler=1
  else
    echo "ok: $name: $(echo "$hilfe" | tr '\n' ' ')"
  fi
done
for reiter in "Übersicht Tagebuch" "Übersicht Kennzahlen" "Wer braucht Hilfe?" "Einstellungen"; do
  grep -qF "$reiter" "$man/korvanta-supervisor.1.in" || { echo "FAIL: the window's page does not name the tab $reiter"; fehler=1; }
done
grep -q "vier Reitern" "$man/korvanta-supervisor.1.in" || { echo "FAIL: the window's page does not say four tabs"; fehler=1; }
exit $fehler
