#!/usr/bin/env bash
# make test-windows: the Windows build, run under wine on this machine.
#  1. The core tests, built for Windows (ctest through wine).
#  2. korvanta-report.exe from the program folder that the installer
#     carries, against the Linux korvanta-report: every table in every
#     format, on the sample school and on a class with books that go wrong,
#     the same bytes on standard output, the same exit status, the same
#     messages (paths compared as paths). A student report page as PDF.
#  3. The window with Windows' platform plugin on an X server with openbox:
#     the diary, the chart (Ctrl+D) and the report dialog (Ctrl+B), each
#     saved as a picture in build-windows/bilder.
#  4. The installer: installed silently (/S), the window started by the
#     Start-menu entry, uninstalled silently: nothing of the program is left,
#     the user's own folder is.
# Usage: windows_pruefen.sh LINUX_BUILD WINDOWS_BUILD
set -euo pipefail
cd "$(dirname "$0")/../.."
quellen=$PWD
linux=$(realpath "$1")
bau=$(realpath "$2")
version=$(sed -n 's/^project(KorvantaSupervisor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
programme="$bau/Korvanta Supervisor"
setup="$bau/korvanta-supervisor-$version-setup.exe"
for f in "$linux/bin/korvanta-report" "$linux/bin/korvanta-samples" "$programme/korvanta-report.exe" "$setup"; do
  [ -e "$f" ] || { echo "FAIL: $f is missing (make build windows)"; exit 1; }
done

fehler() {
  echo "FAIL: $*" >&2
  [ -n "${DISPLAY:-}" ] && import -window root "$bilder/fehler.png" 2>/dev/null
  exit 1
}
schritt() { echo "== $*"; }

# The licence notice names the exact source packages, and every general
# licence text that a bundled copyright file refers to is there.
schritt "licence notice"
if grep -nE '@[A-Z_]+@' "$programme/Drittsoftware.txt"; then fehler "Drittsoftware.txt has unfilled fields"; fi
grep -qE 'qt6-base [0-9.]+\+dfsg-[0-9]+' "$programme/Drittsoftware.txt" || fehler "Drittsoftware.txt names no qt6-base revision"
for name in $(grep -rhoE '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9]' "$programme/Lizenzen" | sort -u); do
  [ -f "$programme/Lizenzen/Allgemeine-Lizenztexte/$(basename "$name").txt" ] || fehler "$name is not in Lizenzen"
done

# A fresh wine for every run: what the installer leaves behind is seen.
export WINEPREFIX="$bau/wine" WINEARCH=win64 WINEDEBUG=-all
# No offer to install .NET or a browser; no menu entries, icons and .desktop
# files written into the tester's home at each install.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
unset DISPLAY QT_QPA_PLATFORM
bilder="$bau/bilder"
arbeit="$bau/pruefung"
rm -rf "$WINEPREFIX" "$bilder" "$arbeit"
mkdir -p "$bilder" "$arbeit"
schritt "wine prefix"
wineboot --init >/dev/null 2>&1
# One wine server for the whole run: one that ends after its last program
# may leave the next program of a quick series without an answer (a path
# from winepath came back empty once). Ended with the run.
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT

# A path as Windows writes it (Z:\…); never empty.
windows_pfad() {
  local w
  w=$(winepath -w "$1") && [ -n "$w" ] || fehler "winepath has no Windows path for $1"
  printf '%s\n' "$w"
}

# --- 1. Core tests ---------------------------------------------------------
schritt "core tests under wine"
qt="${KORVANTA_QT_WINDOWS:-$HOME/.cache/korvanta-supervisor/qt-6.4.2-mingw64}"
laufzeit=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="$(windows_pfad "$qt/bin");$(windows_pfad "$laufzeit");$(windows_pfad /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
ctest --test-dir "$bau" --output-on-failure -j "${JOBS:-2}" --timeout 600
unset WINEPATH # from here on, only what the program folder carries

# --- 2. Tables, byte for byte ---------------------------------------------
schritt "korvanta-report.exe against the Linux build"
schule="$arbeit/schule"
"$linux/bin/korvanta-samples" "$schule" >/dev/null
# A class where things go wrong: a missing book, a file that is no book, an
# empty one, names with umlauts and blanks, in a folder whose name Windows'
# ANSI code page cannot spell (the programs must take the wide command line).
klasse="$arbeit/klasse 7b Łódź"
mkdir -p "$klasse/bücher"
cp "$schule/01_kv_d-A1-A2_gemischte_uebungen.db" "$klasse/bücher/zoë.db"
cp "$schule/04_mathe_bruchrechnung.sqlite" "$klasse/bücher/Jörg Groß.sqlite"
echo "Sitzplan" >"$klasse/bücher/sitzplan.db"
: >"$klasse/leer.db"
joerg="$schule/04_mathe_bruchrechnung.sqlite" # by its full path
printf '[USER]\n0 = Zoë Müller-#-bücher/zoë.db\n1 = Jörg-#-%s\n2 = Fehlt-#-gibt-es-nicht.db\n3 = Sitzplan-#-bücher/sitzplan.db\n4 = Leer-#-leer.db\n5 = Groß-#-bücher/Jörg Groß.sqlite\n' \
  "$joerg" >"$klasse/Korvanta Supervisor.ini"

# The registry is a text file in the system's encoding with its line ends:
# UTF-8 and "\n" on Linux, Windows-1252 (a German Windows) and "\r\n" on
# Windows. Each program reads its own system's file, with the same content.
for ordner in "$schule" "$klasse"; do
  cp "$ordner/Korvanta Supervisor.ini" "$ordner.linux.ini"
  iconv -f UTF-8 -t CP1252 <"$ordner.linux.ini" | sed 's/$/\r/' >"$ordner.windows.ini"
done
# The class once more with paths as Windows writes them: backslashes, and
# one with its drive letter (a path in the class's own folder could not be
# written in the code page). The tables that show the paths differ then; the
# others must not.
printf '[USER]\r\n0 = Zoë Müller-#-bücher\\zoë.db\r\n1 = Jörg-#-%s\r\n2 = Fehlt-#-gibt-es-nicht.db\r\n3 = Sitzplan-#-bücher\\sitzplan.db\r\n4 = Leer-#-leer.db\r\n5 = Groß-#-bücher\\Jörg Groß.sqlite\r\n' \
  "$(windows_pfad "$joerg")" | iconv -f UTF-8 -t CP1252 >"$klasse.windows-pfade.ini"
registry_fuer() { cp "$1.$2.ini" "$1/Korvanta Supervisor.ini"; }

# Windows names the folder Z:\…\klasse 7b; said as a path, it is the same.
declare -A windows_name
for ordner in "$schule" "$klasse"; do windows_name[$ordner]=$(windows_pfad "$ordner"); done
als_pfad() { sed -e "s|$(printf '%s' "${windows_name[$1]}" | sed 's/[\\.]/\\&/g')|$1|g" -e 's|\\|/|g'; }

verglichen=0
vergleichen() { # FOLDER ARGUMENTS…: run in FOLDER, given by --ordner as a relative path
  local ordner="$1"; shift
  local l="$arbeit/linux" w="$arbeit/windows" rl=0 rw=0
  local name; name=$(basename "$ordner")
  registry_fuer "$ordner" linux
  (cd "$arbeit" && "$linux/bin/korvanta-report" --ordner "$name" "$@" >"$l.out" 2>"$l.err") || rl=$?
  registry_fuer "$ordner" "${windows_registry:-windows}"
  (cd "$arbeit" && wine "$programme/korvanta-report.exe" --ordner "$name" "$@" >"$w.out" 2>"$w.err") || rw=$?
  cmp -s "$l.out" "$w.out" || { diff <(od -c "$l.out") <(od -c "$w.out") | head -20; fehler "output differs: $* in $ordner"; }
  [ "$rl" = "$rw" ] || fehler "exit status $rl on Linux, $rw on Windows: $* in $ordner"
  als_pfad "$ordner" <"$w.err" >"$w.err.pfade"
  cmp -s "$l.err" "$w.err.pfade" || { diff "$l.err" "$w.err.pfade"; fehler "messages differ: $*"; }
  verglichen=$((verglichen + 1))
}
for ordner in "$schule" "$klasse"; do
  vergleichen "$ordner"
  for tabelle in kennzahlen tagebuch schueler tage hilfe kennzahlen-je-schueler; do
    for format in text csv csv-de; do
      vergleichen "$ordner" --table "$tabelle" --format "$format"
    done
  done
  vergleichen "$ordner" --table tagebuch --von 2026-01-01 --bis 2026-06-30
  vergleichen "$ordner" --table hilfe --schwelle-tage 2 --schwelle-abnahme 10
done
vergleichen "$schule" --table gibt-es-nicht
windows_registry=windows-pfade
for tabelle in kennzahlen tagebuch tage hilfe kennzahlen-je-schueler; do
  vergleichen "$klasse" --table "$tabelle" --format csv
done
# A registry copied over from Linux as it is (UTF-8, "\n"): its umlauts and
# the books with umlauts in their paths read as on Linux.
windows_registry=linux
for tabelle in kennzahlen schueler hilfe; do
  vergleichen "$klasse" --table "$tabelle" --format csv
done
unset windows_registry
registry_fuer "$klasse" windows
echo "$verglichen runs, the same bytes"

# A student report page, drawn by korvanta-report-seiten.exe.
(cd "$schule" && wine "$programme/korvanta-report.exe" --bericht Anna --pdf "$(windows_pfad "$arbeit/anna.pdf")") \
  || fehler "no report page"
pdftotext "$arbeit/anna.pdf" - | grep -q "Anna" || fehler "the report page does not name Anna"
pdftoppm -r 60 -png -singlefile "$arbeit/anna.pdf" "$bilder/bericht"

# --- 3. The window ----------------------------------------------------------
source "$quellen/tests/fenster/x11_sitzung.sh"
KORVANTA_BILDER="$bilder" # where its fehler keeps the screen
trap 'x_beenden; wineserver -k 2>/dev/null || true' EXIT
x_starten 1280x800
# A wine session begun without a display has no desktop process that could
# show windows: the windows start in a new one.
wineserver -k 2>/dev/null || true
wineserver -w
# The program's settings live in the registry of this wine prefix.
schritt "the window under wine"
# Started with --ordner naming the class's folder (a name beyond the ANSI
# code page): its missing book brings the question whether to delete the
# student; "Nein" (Enter), then the note, and the program ends, the
# registry as it was.
(cd "$arbeit" && exec wine "$programme/korvanta-supervisor.exe" --ordner "$(basename "$klasse")") \
  >"$arbeit/klasse.log" 2>&1 &
pid=$!; x_pids+=("$pid")
frage=$(x_aktiv_warten '^Datenbankfile existiert nicht$')
import -window root "$bilder/klasse.png"
xdotool key Return
x_aktiv_warten '^Datenbankfile existiert nicht$' "$frage" >/dev/null
xdotool key Return
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fehler "the program did not end after the missing-book flow"
wait "$pid" || fehler "the program ended with status $? after the missing-book flow"
cmp -s "$klasse.windows.ini" "$klasse/Korvanta Supervisor.ini" || fehler "'Nein' changed the registry"

(cd "$schule" && exec wine "$programme/korvanta-supervisor.exe") >"$arbeit/fenster.log" 2>&1 &
pid=$!; x_pids+=("$pid")
haupt=$(x_fenster_warten "$x_haupttitel" "$pid") || { cat "$arbeit/fenster.log"; exit 1; }
# Until the books are read the status bar says so; the diary then fills.
sleep 3
xdotool windowactivate --sync "$haupt" 2>/dev/null || true
import -window root "$bilder/fenster.png"
xdotool mousemove 400 200 click 1
sleep 0.3
xdotool key ctrl+d
diagramm=$(x_aktiv_warten '^Diagramm – Korvanta Supervisor$')
sleep 1
import -window root "$bilder/diagramm.png"
xdotool key Escape
x_aktiv_warten "$x_haupttitel" >/dev/null
xdotool key ctrl+b
x_aktiv_warten 'bericht' >/dev/null
sleep 0.5
import -window root "$bilder/berichtsdialog.png"
xdotool key Escape
x_aktiv_warten "$x_haupttitel" >/dev/null
xdotool key ctrl+q
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fehler "Ctrl+Q did not end the program"
for bild in fenster diagramm berichtsdialog; do
  # A picture of a drawn window, not of an empty screen.
  [ "$(identify -format '%k' "$bilder/$bild.png")" -gt 50 ] || fehler "$bild.png shows next to nothing"
done

# --- 4. The zip; install, start, uninstall -----------------------------------
schritt "zip and version resources"
unzip -q "$bau/korvanta-supervisor-$version-windows.zip" -d "$arbeit/zip"
[ "$(wine "$arbeit/zip/Korvanta Supervisor/korvanta-report.exe" --version | tr -d '\r')" = "$version" ] \
  || fehler "korvanta-report.exe from the zip does not run"
for exe in korvanta-supervisor korvanta-report korvanta-report-seiten; do
  # Explorer's properties read the version from the resource (UTF-16 strings).
  strings -el "$programme/$exe.exe" | grep -A1 -x 'ProductVersion' | tail -n 1 | grep -qx "$version" \
    || fehler "$exe.exe has no version resource $version"
done
strings -el "$setup" | grep -A1 -x 'ProductVersion' | tail -n 1 | grep -qx "$version" \
  || fehler "the installer has no version resource $version"

schritt "installer"
ziel="$WINEPREFIX/drive_c/Program Files/Korvanta Supervisor"
menue="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvanta Supervisor.lnk"
schluessel='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KorvantaSupervisor'
wine "$setup" /S
wineserver -w
[ -f "$ziel/korvanta-supervisor.exe" ] || fehler "nothing installed in $ziel"
[ -f "$ziel/translations/qtbase_de.qm" ] && [ -f "$ziel/plugins/platforms/qwindows.dll" ] || fehler "Qt's parts missing"
[ -f "$menue" ] || fehler "no Start-menu entry"
wine reg query "$schluessel" /v DisplayVersion 2>/dev/null | tr -d '\r' | grep -q "$version" \
  || fehler "no uninstall entry for $version"

# The Start-menu entry opens the window in the user's own folder. (start
# hands the shortcut to the shell and returns; the window is waited for.)
# Started so, the program has no console: when the folder cannot be used,
# a message box says why, and the program ends once it is read.
benutzer="$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")/korvanta-supervisor"
mkdir -p "$(dirname "$benutzer")"
echo "kein Ordner" >"$benutzer"
wine start /unix "$menue" >"$arbeit/menue.log" 2>&1 || { cat "$arbeit/menue.log"; fehler "the Start-menu entry does not start"; }
x_aktiv_warten '^Korvanta Supervisor$' >/dev/null
import -window root "$bilder/menue-fehler.png"
xdotool key Return
x_weg_warten '^Korvanta Supervisor' "a window is left after the message box"
rm "$benutzer"
wine start /unix "$menue" >"$arbeit/menue.log" 2>&1 || { cat "$arbeit/menue.log"; fehler "the Start-menu entry does not start"; }
haupt=$(x_aktiv_warten "$x_haupttitel")
sleep 1
import -window root "$bilder/installiert.png"
[ -f "$benutzer/Korvanta Supervisor.ini" ] || fehler "the window did not start in $benutzer"
xdotool windowactivate --sync "$haupt" key ctrl+q
x_weg_warten "$x_haupttitel" "Ctrl+Q left the installed program's window open"
echo "[USER]" >"$benutzer/Korvanta Supervisor.ini" # the tutor's own file, to be kept
# The Start menu's "Handbuch": the handbook alone, in the program's window.
handbuch="$(dirname "$menue")/Korvanta Supervisor Handbuch.lnk"
[ -f "$handbuch" ] || fehler "no Start-menu entry for the handbook"
[ -f "$ziel/handbuch.md" ] || fehler "the handbook is not installed"
wine start /unix "$handbuch" >"$arbeit/handbuch.log" 2>&1 || { cat "$arbeit/handbuch.log"; fehler "the handbook's entry does not start"; }
hb=$(x_aktiv_warten '^Handbuch – Korvanta Supervisor$')
sleep 1
import -window root "$bilder/handbuch.png"
xdotool windowactivate --sync "$hb" key Escape
x_weg_warten '^Handbuch' "Escape left the handbook open"

wine "$ziel/Deinstallieren.exe" /S
wineserver -w # the uninstaller runs on from a copy of itself
[ ! -e "$ziel" ] || { find "$ziel"; fehler "left behind in $ziel"; }
[ ! -e "$menue" ] || fehler "the Start-menu entry is left"
[ ! -e "$handbuch" ] || fehler "the handbook's Start-menu entry is left"
wine reg query "$schluessel" >/dev/null 2>&1 && fehler "the uninstall entry is left"
wine reg query 'HKCU\Software\korvanta-supervisor' >/dev/null 2>&1 && fehler "the program's settings are left"
[ -f "$benutzer/Korvanta Supervisor.ini" ] || fehler "the user's registry file was removed"
echo "PASS: Windows build under wine (pictures in $bilder)"
