#!/usr/bin/env bash
# korvanta-report as a hostile user and an unlucky network would meet it:
# outputs aimed at a book or the registry, options that must each reach
# their own figure, absurd periods, names with escape sequences, and books
# on a share that stops answering (a FUSE mount whose read or getattr never
# returns; skipped with a message where FUSE cannot be used).
# Usage: report_stoerungen.sh KORVANTA_REPORT
set -uo pipefail
report=$(realpath "$1")
hier=$(cd "$(dirname "$0")/.." && pwd)
ordner=$(mktemp -d)
punkte=()
daemons=()
aufraeumen() {
  # A FUSE daemon with an operation that never returns ignores SIGTERM.
  for d in "${daemons[@]}"; do kill -9 "$d" 2>/dev/null; done
  for p in "${punkte[@]}"; do fusermount3 -u -z "$p" 2>/dev/null; done
  rm -rf "$ordner"
}
trap aufraeumen EXIT
fehler=0
fail() { echo "FAIL: $*"; fehler=1; }
ok() { echo "ok: $*"; }

# A book as the trainer writes it; each further argument "DAYS_BACK SUMMARY"
# is a practice run that many days before today (summary: tasks-right-0-M:SS).
buch() {
  local datei=$1; shift
  local sql="CREATE TABLE Aufgaben(Rowid_A INTEGER PRIMARY KEY, Frage);
    CREATE TABLE Log(Rowid_Log INTEGER PRIMARY KEY, Zeitpunkt TEXT, Rowid_A, KK, Ergebnis TEXT);
    CREATE TABLE Karteikasten(Rowid_KK INTEGER PRIMARY KEY, Zeitpunkt, Rowid_A, KK);
    INSERT INTO Aufgaben(Frage) VALUES ('a'), ('b'), ('c');"
  while [ $# -gt 0 ]; do
    sql+="INSERT INTO Log(Zeitpunkt, Rowid_A, KK, Ergebnis)
      VALUES (datetime('now', 'localtime', 'start of day', '-$1 days', '+1 minute'), 1, 1, '$2');"
    shift 2
  done
  sqlite3 "$datei" "$sql"
}

cd "$ordner"
buch anna.db 15 10-10-0-60:00 10 10-10-0-60:00 1 20-10-0-5:00
buch ben.db 2 5-5-0-3:00
buch carla.db 79 30-30-0-20:00 72 30-30-0-20:00 65 30-30-0-20:00 58 30-30-0-20:00 51 30-30-0-20:00 \
  44 30-30-0-20:00 37 30-30-0-20:00 30 30-30-0-20:00 9 10-10-0-5:00 2 10-10-0-5:00
printf '[USER]\n0 = Anna-#-anna.db\n1 = Ben-#-ben.db\n2 = Carla-#-carla.db\n' >"Korvanta Supervisor.ini"
"$report" --table hilfe >hilfe.txt 2>&1 || { fail "hilfe: $(cat hilfe.txt)"; }

# --- outputs onto the files the program reads -------------------------------
# Dora's book is still empty (the trainer has not written it yet), Emil's
# is not there at all; neither may become a PDF, nor may the goals file
# that is not there yet, nor a writer's new file.
: >dora.db
printf '3 = Dora-#-dora.db\n4 = Emil-#-emil.db\n' >>"Korvanta Supervisor.ini"
ln -s anna.db verweis.pdf
ln anna.db zweitname.pdf
touch aus.txt err.txt
for ziel in anna.db verweis.pdf zweitname.pdf "Korvanta Supervisor.ini" "Korvanta Supervisor.ini.lock" anna.db-wal \
            dora.db emil.db "Korvanta Supervisor.ziele" "Korvanta Supervisor.ini.neu-999998-cafebabe"; do
  vorher=$(ls -A | sort; md5sum anna.db dora.db "Korvanta Supervisor.ini")
  "$report" --bericht Anna --pdf "$ziel" >aus.txt 2>err.txt
  status=$?
  nachher=$(ls -A | sort; md5sum anna.db dora.db "Korvanta Supervisor.ini")
  if [ $status -ne 2 ] || ! grep -q '^FEHLER: Ausgabe konnte nicht geschrieben werden: .' err.txt; then
    fail "--pdf '$ziel': exit status $status, $(cat err.txt)"
  elif [ "$vorher" != "$nachher" ]; then
    fail "--pdf '$ziel': files changed"
  else
    ok "--pdf '$ziel' refused: $(cat err.txt)"
  fi
done
rm -f verweis.pdf zweitname.pdf aus.txt err.txt dora.db
printf '[USER]\n0 = Anna-#-anna.db\n1 = Ben-#-ben.db\n2 = Carla-#-carla.db\n' >"Korvanta Supervisor.ini"
"$report" --bericht Anna --pdf bericht.pdf 2>err.txt && [ -s bericht.pdf ] && ok "--pdf to a new file" \
  || fail "--pdf to a new file: $(cat err.txt)"

# --- one file per student on a share that compares names as Windows does ----------
nfc=$(printf 'J\xc3\xb6rg'); nfd=$(printf 'Jo\xcc\x88rg')
printf '3 = %s-#-anna.db\n4 = %s-#-ben.db\n' "$nfc" "$nfd" >>"Korvanta Supervisor.ini"
mkdir berichte
"$report" --bericht "$nfc" --bericht "$nfd" --pdf-ordner berichte >/dev/null 2>err.txt
status=$?
if [ $status -eq 0 ] && [ "$(ls berichte | wc -l)" -eq 2 ] && [ "$(ls berichte | grep -c ' ([0-9a-f]\{6\}) ')" -eq 2 ]; then
  ok "\"Jörg\" in two Unicode forms: two files, each with its mark"
else
  fail "\"Jörg\" in two Unicode forms: exit status $status, $(ls berichte), $(cat err.txt)"
fi
if [ -c /dev/fuse ] && /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
  mkdir -p quelle-windows punkt-windows
  /usr/bin/python3 "$hier/stoerende_freigabe.py" quelle-windows punkt-windows wie-windows >fuse-windows.log 2>&1 &
  daemons+=($!); disown $!
  punkte+=("$ordner/punkt-windows")
  for _ in $(seq 100); do mountpoint -q punkt-windows && break; sleep 0.05; done
  if mountpoint -q punkt-windows; then
    "$report" --bericht "$nfc" --bericht "$nfd" --pdf-ordner punkt-windows >/dev/null 2>err.txt
    status=$?
    if [ $status -eq 0 ] && [ "$(ls quelle-windows | wc -l)" -eq 2 ]; then
      ok "a share that compares names as Windows does: both reports kept"
    else
      fail "a share that compares names as Windows does: exit status $status, $(ls quelle-windows), $(cat err.txt)"
    fi
    fusermount3 -u -z punkt-windows
  else
    echo "SKIP: a share that compares names as Windows does: the FUSE mount was refused"
  fi
fi
printf '[USER]\n0 = Anna-#-anna.db\n1 = Ben-#-ben.db\n2 = Carla-#-carla.db\n' >"Korvanta Supervisor.ini"

# --- what the user types never reaches Qt's own options ----------------------------
for bemerkung in -platform -reverse -style=fusion; do
  "$report" --bericht Anna --bemerkung "$bemerkung" --pdf bemerkung.pdf >/dev/null 2>err.txt
  status=$?
  if [ $status -eq 0 ] && pdftotext bemerkung.pdf - | grep -q -- "$bemerkung"; then
    ok "--bemerkung $bemerkung is the remark on the page"
  else
    fail "--bemerkung $bemerkung: exit status $status, $(cat err.txt)"
  fi
  rm -f bemerkung.pdf
done
"$report" -bericht Anna -pdf ein-strich.pdf >/dev/null 2>err.txt && [ -s ein-strich.pdf ] \
  && ok "-bericht with one dash draws the page as --bericht does" || fail "-bericht with one dash: $(cat err.txt)"

# --- each threshold option reaches its own threshold ----------------------------
hinweise() { "$report" --table hilfe --format csv "$@" | grep "^${wer:-Anna}," ; }
standard=$(hinweise)
grep -q 'Anteil richtig' <<<"$standard" && grep -q 'Übungszeit' <<<"$standard" \
  || fail "Anna's signals by default: $standard"
punkte60=$(hinweise --schwelle-punkte 60)
{ ! grep -q 'Anteil richtig' <<<"$punkte60" && grep -q 'Übungszeit' <<<"$punkte60"; } \
  && ok "--schwelle-punkte 60: only the share's signal goes" || fail "--schwelle-punkte 60: $punkte60"
# Anna began 15 days ago: a week before counts the 9 days from then.
zeit5=$(hinweise --schwelle-zeit 5)
{ grep -q 'Anteil richtig' <<<"$zeit5" && ! grep -q 'Übungszeit' <<<"$zeit5" && grep -q 'Übungszeit −94.6 %' <<<"$standard"; } \
  && ok "--schwelle-zeit 5: only the time's signal goes" || fail "--schwelle-zeit 5: $zeit5"
abnahme=$(wer=Carla hinweise)
abnahme95=$(wer=Carla hinweise --schwelle-abnahme 95)
{ grep -q 'Aufgaben je Woche −84.5 %' <<<"$abnahme" && ! grep -q 'Aufgaben je Woche' <<<"$abnahme95"; } \
  && ok "--schwelle-abnahme 95: the slow decline's signal goes" || fail "the slow decline: $abnahme / $abnahme95"
tage1=$(hinweise --schwelle-tage 1)
grep -q 'seit 1 Tagen nicht geübt' <<<"$tage1" && ok "--schwelle-tage 1" || fail "--schwelle-tage 1: $tage1"

# --- weekly goals beside the registry ---------------------------------------------
# Carla's goal set long ago, Ben's too, but Ben first practised two days
# ago: no week of his counts against it yet.
printf '# Ziele\n[ZIELE]\n0 = Ben-#-100\n1 = Carla-#-100\n[SEIT]\n0 = Ben-#-100-#-2020-01-01\n1 = Carla-#-100-#-2020-01-01\n' \
  >"Korvanta Supervisor.ziele"
carla=$(wer=Carla hinweise)
ben=$(wer=Ben hinweise)
grep -q 'Wochenziel verfehlt: 10 von 100 Aufgaben (seit 20' <<<"$carla" && [ "$(cut -d, -f9 <<<"$carla")" = 100 ] \
  && ok "a weekly goal counts" || fail "a weekly goal: $carla"
! grep -q 'Wochenziel' <<<"$ben" && [ "$(cut -d, -f9 <<<"$ben")" = 100 ] \
  && ok "a weekly goal counts from the first week of practice" || fail "a newcomer's goal: $ben"
printf '[ZIELE]\n0 = Ben-#-viel\n' >"Korvanta Supervisor.ziele"
"$report" --table hilfe --format csv >ziele.csv 2>err.txt
status=$?
{ [ $status -eq 1 ] && grep -q '^WARNUNG: Die Datei der Wochenziele' err.txt && grep -q '^Ben,.*,?,' ziele.csv; } \
  && ok "goals that cannot be read: \"?\" and a warning" || fail "goals that cannot be read: $status $(cat err.txt)"
rm -f "Korvanta Supervisor.ziele"

# --- marks of who was talked to and notes, read and never written -----------------
heute=$(date +%F)
printf '[BESPROCHEN]\n0 = Carla-#-%s-#-Eltern angerufen, Termin Mi\n1 = Niemand-#-%s-#-x\n' "$heute" "$heute" \
  >"Korvanta Supervisor.besprochen"
cp "Korvanta Supervisor.besprochen" besprochen.vorher
carla=$(wer=Carla hinweise)
[ "$(cut -d, -f3 <<<"$carla")" = "$heute" ] && grep -q ',"Eltern angerufen, Termin Mi",' <<<"$carla" \
  && cmp -s "Korvanta Supervisor.besprochen" besprochen.vorher \
  && ok "a mark and a note in the table, the file unchanged" || fail "a mark and a note: $carla"
deutsch=$("$report" --table hilfe --format csv-de | grep "^Carla;")
grep -q "^Carla;[^;]*(seit [0-9][0-9]\.[0-9][0-9]\.20[0-9][0-9])[^;]*;$(date +%d.%m.%Y);Eltern angerufen, Termin Mi;" <<<"$deutsch" \
  && ok "csv-de: German dates of the mark and the signals" || fail "csv-de: $deutsch"
printf '[BESPROCHEN]\n0 = Carla-#-gestern-#-x\n' >"Korvanta Supervisor.besprochen"
"$report" --table hilfe --format csv >besprochen.csv 2>err.txt
status=$?
{ [ $status -eq 1 ] && grep -q '^WARNUNG: Die Datei der Besprechungen' err.txt && grep -q '^Carla,[^,]*,?,?,' besprochen.csv; } \
  && ok "marks that cannot be read: \"?\" and a warning" || fail "marks that cannot be read: $status $(cat err.txt)"
rm -f "Korvanta Supervisor.besprochen" besprochen.vorher

# --- the report's period ---------------------------------------------------------
"$report" --bericht Anna --bis 2026-01-31 --pdf nur-bis.pdf 2>err.txt || fail "--bis alone: $(cat err.txt)"
if pdftotext nur-bis.pdf - 2>/dev/null | grep -q '04\.01\.2026 – 31\.01\.2026'; then
  ok "--bis alone: the 4 weeks before it"
else
  fail "--bis alone: $(pdftotext nur-bis.pdf - | grep -m1 Zeitraum)"
fi
morgen=$(date -d tomorrow +%F)
for aufruf in "--von $morgen" "--von 2026-02-01 --bis 2026-01-01" "--von 0001-01-01 --bis 9999-12-31" \
              "--von 2000-01-01 --bis 2010-01-02"; do
  # shellcheck disable=SC2086
  timeout 20 "$report" --bericht Anna $aufruf --pdf zeitraum.pdf >/dev/null 2>err.txt
  status=$?
  if [ $status -eq 2 ] && grep -q '^FEHLER: ' err.txt && [ ! -e zeitraum.pdf ]; then
    ok "$aufruf refused: $(cat err.txt)"
  else
    fail "$aufruf: exit status $status, $(cat err.txt)"
  fi
done
"$report" --bericht Anna --von 2016-01-01 --bis 2025-12-31 --pdf zehn-jahre.pdf 2>err.txt \
  && ok "a period of 10 years" || fail "a period of 10 years: $(cat err.txt)"
# 10 years hold 3,653 days at most, both ends counted: one more is refused.
"$report" --bericht Anna --von 2016-01-01 --bis 2026-01-01 --pdf elf.pdf >/dev/null 2>err.txt
status=$?
{ [ $status -eq 2 ] && grep -q 'mit 3654 Tagen länger als 10 Jahre' err.txt && [ ! -e elf.pdf ]; } \
  && ok "3,654 days refused" || fail "3,654 days: exit status $status, $(cat err.txt)"
"$report" --bericht Anna --von 2026-01-15 --bis 2026-01-15 --pdf ein-tag.pdf 2>err.txt \
  && pdftotext ein-tag.pdf - | grep -q '15\.01\.2026 – 15\.01\.2026' \
  && ok "a period of one day" || fail "a period of one day: $(cat err.txt)"

# --- names with control characters -----------------------------------------------
printf '[USER]\n0 = \033]0;gehackt\007Anna-#-anna.db\n' >"Korvanta Supervisor.ini"
"$report" --table kennzahlen >text.txt 2>&1
if grep -q $'\x1b' text.txt || ! grep -qF '\x1b]0;gehackt\x07Anna' text.txt; then
  fail "text format: the name is not escaped: $(head -3 text.txt | od -c | head -5)"
else
  ok "text format: the name shown escaped"
fi
"$report" --table kennzahlen --format csv >roh.csv 2>/dev/null
grep -q $'\x1b' roh.csv && ok "CSV into a file keeps the name" || fail "CSV into a file changed the name"
script -qec "'$report' --table kennzahlen --format csv" /dev/null >terminal.txt 2>&1
if grep -q $'\x1b' terminal.txt || ! grep -qF '\x1b]0;gehackt\x07Anna' terminal.txt; then
  fail "CSV to a terminal: the name is not escaped"
else
  ok "CSV to a terminal: the name shown escaped"
fi

# --- a share that stops answering ---------------------------------------------------
if [ ! -c /dev/fuse ] || ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
  echo "SKIP: a share that stops answering: FUSE or python3-fusepy is not available"
  exit $fehler
fi
printf '[USER]\n0 = Anna-#-anna.db\n1 = Ben-#-ben.db\n' >"Korvanta Supervisor.ini"
for art in lesen-haengt status-haengt; do
  mkdir -p "quelle-$art" "punkt-$art" "klasse-$art"
  cp ben.db "quelle-$art/haengt.db"
  /usr/bin/python3 "$hier/stoerende_freigabe.py" "quelle-$art" "punkt-$art" "$art" haengt.db >"fuse-$art.log" 2>&1 &
  daemons+=($!); disown $!
  punkte+=("$ordner/punkt-$art")
done
for art in lesen-haengt status-haengt; do
  for _ in $(seq 100); do mountpoint -q "punkt-$art" && break; sleep 0.05; done
  if ! mountpoint -q "punkt-$art"; then
    echo "SKIP: a share that stops answering: the FUSE mount was refused: $(tail -1 "fuse-$art.log")"
    exit $fehler
  fi
  cp anna.db "klasse-$art/anna.db"
  printf '[USER]\n0 = Anna-#-anna.db\n1 = Hugo-#-%s\n' "$ordner/punkt-$art/haengt.db" >"klasse-$art/Korvanta Supervisor.ini"
  # Both at once: each waits its 30 seconds.
  (cd "klasse-$art" && timeout 120 "$report" --table kennzahlen >aus.txt 2>err.txt; echo $? >status.txt) &
done
# The registry itself on a share whose reads never return: the same 30 s.
mkdir -p quelle-register punkt-register
printf '[USER]\n0 = Anna-#-anna.db\n' >"quelle-register/Korvanta Supervisor.ini"
/usr/bin/python3 "$hier/stoerende_freigabe.py" quelle-register punkt-register lesen-haengt "Korvanta Supervisor.ini" \
  >fuse-register.log 2>&1 &
daemons+=($!); disown $!
punkte+=("$ordner/punkt-register")
for _ in $(seq 100); do mountpoint -q punkt-register && break; sleep 0.05; done
(timeout 120 "$report" --ordner punkt-register --table schueler >register-aus.txt 2>register-err.txt
 echo $? >register-status.txt) &
# A period that cannot be is refused before any book is looked at.
(cd klasse-status-haengt && timeout 20 "$report" --bericht-alle --von "$morgen" --pdf-ordner . >/dev/null 2>zukunft.txt
 echo $? >zukunft-status.txt) &
# A report beside a book that does not answer: that book is compared by its
# path as written once it gave no answer for 30 s, and the page is written.
(cd klasse-lesen-haengt && timeout 120 "$report" --bericht Anna --pdf anna.pdf >/dev/null 2>seite.txt
 echo $? >seite-status.txt) &
beginn=$SECONDS
# Everything printed: the book marked, Anna's figures and the table's last row.
fertig() { grep -q 'antwortet nicht' "$1/err.txt" && grep -q "^Durchschnitt Zeit letzte 7 Tage" "$1/aus.txt"; }
for _ in $(seq 900); do
  fertig klasse-lesen-haengt && fertig klasse-status-haengt && [ -s klasse-lesen-haengt/seite-status.txt ] \
    && [ -s register-status.txt ] && break
  sleep 0.1
done
if [ "$(cat klasse-status-haengt/zukunft-status.txt 2>/dev/null)" = 2 ] \
   && grep -q '^FEHLER: Der Zeitraum beginnt nach seinem Ende' klasse-status-haengt/zukunft.txt; then
  ok "--von in the future refused before the book that does not answer is touched"
else
  fail "--von in the future beside a book that does not answer: $(cat klasse-status-haengt/zukunft-status.txt 2>/dev/null) $(cat klasse-status-haengt/zukunft.txt)"
fi
if [ "$(cat register-status.txt 2>/dev/null)" = 2 ] \
   && grep -q '^FEHLER: Die Registrierungsdatei ".*" antwortet nicht (30 s ohne Antwort)\.$' register-err.txt; then
  ok "a registry that does not answer: told after 30 s"
else
  fail "a registry that does not answer: $(cat register-status.txt 2>/dev/null) $(cat register-err.txt)"
fi
if [ "$(cat klasse-lesen-haengt/seite-status.txt 2>/dev/null)" = 0 ] && [ -s klasse-lesen-haengt/anna.pdf ]; then
  ok "a report written beside a book that does not answer"
else
  fail "a report beside a book that does not answer: $(cat klasse-lesen-haengt/seite-status.txt 2>/dev/null) $(cat klasse-lesen-haengt/seite.txt)"
fi
dauer=$((SECONDS - beginn))
sleep 1
# A thread blocked in a FUSE lookup cannot be killed until the daemon goes
# (the kernel waits for its answer); a thread blocked in a read can. So the
# report blocked in a read must have ended by itself.
[ -s klasse-lesen-haengt/status.txt ] || fail "lesen-haengt: the report did not end by itself after printing"
for d in "${daemons[@]}"; do kill -9 "$d" 2>/dev/null; done
for _ in $(seq 100); do [ -s klasse-lesen-haengt/status.txt ] && [ -s klasse-status-haengt/status.txt ] && break; sleep 0.1; done
for art in lesen-haengt status-haengt; do
  status=$(cat "klasse-$art/status.txt" 2>/dev/null)
  if [ "$status" = 1 ] && [ "$dauer" -lt 50 ] \
     && grep -q 'Übungsbuch von Hugo .*: Übungsbuch antwortet nicht (3[0-9] s ohne Antwort)' "klasse-$art/err.txt" \
     && grep -q '^Gesamtzahl Aufgaben *3 ' "klasse-$art/aus.txt"; then
    ok "$art: the book marked after ${dauer} s, the others printed, exit status 1"
  else
    fail "$art: exit status $status after ${dauer} s; $(cat "klasse-$art/err.txt"); $(head -3 "klasse-$art/aus.txt")"
  fi
done
exit $fehler
