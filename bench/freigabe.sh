#!/usr/bin/env bash
# The report against the sqlite3 scan on a folder reached through a share
# that adds a fixed delay to every file operation (a FUSE passthrough,
# bench/langsame_freigabe.py). Skipped with a message where FUSE cannot be
# used.
#   bench/freigabe.sh BUILD_DIR FOLDER [RUNS] [DELAY_MS]
set -euo pipefail
build=$(cd "$1" && pwd); ordner=$(cd "$2" && pwd); laeufe="${3:-5}"; ms="${4:-2}"
hier=$(cd "$(dirname "$0")" && pwd)

if [ ! -c /dev/fuse ] || ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
  echo "share benchmark skipped: FUSE or python3-fusepy is not available"
  exit 0
fi
punkt=$(mktemp -d)
"$hier/langsame_freigabe.py" "$ordner" "$punkt" "$ms" >"$punkt.log" 2>&1 &
freigabe=$!
aushaengen() {
  fusermount3 -u "$punkt" 2>/dev/null || umount "$punkt" 2>/dev/null || true
  wait "$freigabe" 2>/dev/null || true
  rmdir "$punkt"; rm -f "$punkt.log"
}
trap aushaengen EXIT
for _ in $(seq 100); do
  mountpoint -q "$punkt" && break
  kill -0 "$freigabe" 2>/dev/null || break
  sleep 0.05
done
if ! mountpoint -q "$punkt"; then
  echo "share benchmark skipped: the FUSE mount was refused: $(tail -1 "$punkt.log")"
  exit 0
fi
echo -n "share (${ms} ms per file operation): "
"$hier/report_gegen_sqlite.sh" "$build" "$punkt" "$laeufe"
