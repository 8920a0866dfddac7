; The Windows installer of Korvanta Supervisor, made by scripts/windows-bauen:
;   makensis -DVERSION=1.0.8 -DQUELLE=<folder> -DDATEILISTE=<file> -DSYMBOL=<ico> -DAUSGABE=<exe>
; QUELLE is the installed folder (cmake --install); DATEILISTE the lines that
; remove exactly its files again, so that uninstalling leaves nothing of the
; program behind and never touches what else the folder may hold.
; A 64-bit installer for the 64-bit program: it runs where a 32-bit one
; would need the 32-bit subsystem (WoW64; under wine, wine32).
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"

!define PRODUKT "Korvanta Supervisor"
!define DEINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\KorvantaSupervisor"
!define VERKNUEPFUNG "$SMPROGRAMS\${PRODUKT}.lnk"
!define HANDBUCH "$SMPROGRAMS\${PRODUKT} Handbuch.lnk"

Name "${PRODUKT} ${VERSION}"
OutFile "${AUSGABE}"
InstallDir "$PROGRAMFILES64\${PRODUKT}"
InstallDirRegKey HKLM "${DEINSTALLATION}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${PRODUKT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUKT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUKT} ${VERSION}: Installation"
VIAddVersionKey /LANG=1031 "CompanyName" "Korvanta Supervisor developers"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© 2026 Korvanta Supervisor developers"

!define MUI_ICON "${SYMBOL}"
!define MUI_UNICON "${SYMBOL}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\korvanta-supervisor.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--benutzerordner"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUKT} braucht ein 64-Bit-Windows."
    Abort
  ${EndIf}
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "${PRODUKT}"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${QUELLE}/*"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"

  ; As the Linux menu entry: the window in the user's own folder
  ; (%APPDATA%\korvanta-supervisor), where its registry file is kept.
  CreateShortcut "${VERKNUEPFUNG}" "$INSTDIR\korvanta-supervisor.exe" "--benutzerordner" \
    "$INSTDIR\korvanta-supervisor.exe" 0 SW_SHOWNORMAL "" "Übungstagebücher und Kennzahlen aller Schüler nebeneinander"
  ; The handbook in the program's own window.
  CreateShortcut "${HANDBUCH}" "$INSTDIR\korvanta-supervisor.exe" "--handbuch" \
    "$INSTDIR\korvanta-supervisor.exe" 0 SW_SHOWNORMAL "" "Handbuch"

  WriteRegStr HKLM "${DEINSTALLATION}" "DisplayName" "${PRODUKT}"
  WriteRegStr HKLM "${DEINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${DEINSTALLATION}" "Publisher" "Korvanta Supervisor developers"
  WriteRegStr HKLM "${DEINSTALLATION}" "DisplayIcon" "$INSTDIR\korvanta-supervisor.exe,0"
  WriteRegStr HKLM "${DEINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${DEINSTALLATION}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKLM "${DEINSTALLATION}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKLM "${DEINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKLM "${DEINSTALLATION}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${DEINSTALLATION}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "${VERKNUEPFUNG}"
  Delete "${HANDBUCH}"
  !include "${DATEILISTE}"
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${DEINSTALLATION}"
  ; The window's settings (size, thresholds) of the user who uninstalls.
  ; The registry files with the students are the user's own and stay.
  DeleteRegKey HKCU "Software\korvanta-supervisor"
SectionEnd
