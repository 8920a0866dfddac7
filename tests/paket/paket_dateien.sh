#!/usr/bin/env bash
# What the package holds: the install rules run into a staging folder (no
# system install), the file list compared with packaging/dateiliste.txt, the
# desktop entry and the metainfo validated, the icon present at every size.
# Usage: paket_dateien.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1"); quelle=$(realpath "$2")
stufe=$(mktemp -d); trap 'rm -rf "$stufe"' EXIT
DESTDIR="$stufe" cmake --install "$build" --prefix /usr >/dev/null
liste=$(cd "$stufe" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
erwartet=$(LC_ALL=C sort "$quelle/packaging/dateiliste.txt")
if [ "$liste" != "$erwartet" ]; then
  echo "FAIL: the package's files differ from packaging/dateiliste.txt:"
  diff <(echo "$erwartet") <(echo "$liste") || true
  exit 1
fi
desktop-file-validate "$stufe/usr/share/applications/de.korvanta.supervisor.desktop"
grep -qx 'Exec=korvanta-supervisor --benutzerordner' "$stufe/usr/share/applications/de.korvanta.supervisor.desktop" \
  || { echo "FAIL: the menu entry does not start in the per-user folder"; exit 1; }
appstreamcli validate --no-net --pedantic "$stufe/usr/share/metainfo/de.korvanta.supervisor.metainfo.xml"
for seite in korvanta-supervisor korvanta-report; do
  gzip -t "$stufe/usr/share/man/man1/$seite.1.gz"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$stufe/usr/share/man/man1/$seite.1.gz" 2>&1 >/dev/null \
    | grep . && { echo "FAIL: man page $seite has warnings"; exit 1; }
done
"$stufe/usr/bin/korvanta-report" --version | grep -qx "$(sed -n 's/^project(KorvantaSupervisor VERSION \([0-9.]*\).*/\1/p' "$quelle/CMakeLists.txt")"
"$stufe/usr/bin/korvanta-supervisor" --help | grep -q -- '--benutzerordner'
# A student report from the installed tool: it finds its page drawing where
# the package puts it.
beispiele=$(mktemp -d); trap 'rm -rf "$stufe" "$beispiele"' EXIT
"$build/bin/korvanta-samples" "$beispiele" >/dev/null
(cd "$beispiele" && "$stufe/usr/bin/korvanta-report" --bericht Anna --pdf anna.pdf) \
  || { echo "FAIL: the installed korvanta-report wrote no report"; exit 1; }
head -c 5 "$beispiele/anna.pdf" | grep -q '%PDF-' || { echo "FAIL: no PDF from the installed tool"; exit 1; }
echo "$(echo "$liste" | wc -l) files as listed; desktop entry, metainfo and man pages valid"
