#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine, starts the
# installed program the way its menu entry does (under Xvfb with openbox),
# checks that the window appears and the registry lands in the per-user
# folder, runs korvanta-report --help and man -w, and removes the package
# again, checking that none of its files is left. Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"

command -v lintian >/dev/null || $sudo apt-get install -y -qq --no-install-recommends lintian >/dev/null
make package
deb=$(ls build-paket/korvanta-supervisor_*.deb | head -n 1)
echo "== lintian"
if command -v lintian >/dev/null; then lintian "$deb" 2>&1 | grep -v 'root privileges' || true; fi

echo "== install $deb"
$sudo apt-get install -y -qq "./$deb" >/dev/null
dateien=$(dpkg -L korvanta-supervisor)

heim=$(mktemp -d)
source tests/fenster/x11_sitzung.sh
trap 'x_beenden; rm -rf "$heim"' EXIT
x_starten 1280x800
eintrag=/usr/share/applications/de.korvanta.supervisor.desktop
befehl=$(sed -n 's/^Exec=//p' "$eintrag")
echo "== start as the menu does: $befehl (HOME=$heim)"
unset QT_QPA_PLATFORM XDG_DATA_HOME
(cd "$heim" && HOME="$heim" exec $befehl) >"$x_ordner/programm.log" 2>&1 &
pid=$!; x_pids+=("$pid")
x_fenster_warten '^Korvanta Supervisor \(Version [0-9.]+\)$' "$pid" >/dev/null || { cat "$x_ordner/programm.log"; exit 1; }
registry="$heim/.local/share/korvanta-supervisor/Korvanta Supervisor.ini"
[ -f "$registry" ] || { echo "FAIL: no registry in $registry"; exit 1; }
[ ! -e "$heim/Korvanta Supervisor.ini" ] || { echo "FAIL: a registry in the home folder"; exit 1; }
echo "window shown, registry in $registry"
kill "$pid"

echo "== korvanta-report --help"
korvanta-report --help | head -n 3
echo "== man -w korvanta-report"
man -w korvanta-report

echo "== remove"
$sudo apt-get remove --purge -y -qq korvanta-supervisor >/dev/null
uebrig=""
while IFS= read -r f; do
  [ -f "$f" ] && uebrig+="$f"$'\n'
done <<<"$dateien"
[ -z "$uebrig" ] || { echo "FAIL: left behind:"; echo "$uebrig"; exit 1; }
spuren=$(find /usr -iname '*korvanta*' 2>/dev/null || true)
[ -z "$spuren" ] || { echo "FAIL: left in /usr:"; echo "$spuren"; exit 1; }
echo "removed, no file left behind ($(echo "$dateien" | wc -l) paths checked)"
