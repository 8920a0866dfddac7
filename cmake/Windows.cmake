# The Windows build (cross-built with MinGW-w64, see scripts/windows-bauen).
# Each program carries the icon and a version resource; `cmake --install`
# lays out the folder that the installer and the zip are made of: the three
# programs, the Qt DLLs and plugins they load, the compiler's runtime DLLs,
# Qt's German texts and the licences of what is bundled.
set(windows_paket ${PROJECT_SOURCE_DIR}/packaging/windows)

# The icon from the PNG sizes that the Linux package installs.
find_program(KORVANTA_CONVERT convert REQUIRED)
set(symbol ${CMAKE_BINARY_DIR}/korvanta-supervisor.ico)
set(symbolbilder)
foreach(groesse 16 24 32 48 64 128 256)
  list(APPEND symbolbilder ${PROJECT_SOURCE_DIR}/packaging/symbol/de.korvanta.supervisor-${groesse}.png)
endforeach()
add_custom_command(OUTPUT ${symbol} COMMAND ${KORVANTA_CONVERT} ${symbolbilder} ${symbol}
                   DEPENDS ${symbolbilder} VERBATIM)
add_custom_target(korvanta_symbol DEPENDS ${symbol})

function(korvanta_windows_programm PROGRAMM BESCHREIBUNG)
  set(SYMBOL ${symbol})
  set(rc ${CMAKE_BINARY_DIR}/versionsinfo/${PROGRAMM}.rc)
  configure_file(${windows_paket}/versionsinfo.rc.in ${rc} @ONLY)
  target_sources(${PROGRAMM} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${symbol})
  add_dependencies(${PROGRAMM} korvanta_symbol)
endfunction()

korvanta_windows_programm(korvanta-supervisor "Korvanta Supervisor")
korvanta_windows_programm(korvanta-report "Korvanta Supervisor: Übersichten auf der Kommandozeile")
korvanta_windows_programm(korvanta-report-seiten "Korvanta Supervisor: Schülerberichte für korvanta-report")
# The window opens no console beside it.
set_target_properties(korvanta-supervisor PROPERTIES WIN32_EXECUTABLE ON)
# No console either when it was linked as a console program by mistake:
# CommandLineToArgvW lives in shell32.
target_link_libraries(korvanta_kern PUBLIC shell32)

# --- The folder to install ------------------------------------------------
install(TARGETS korvanta-supervisor korvanta-report korvanta-report-seiten RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              $<TARGET_FILE:Qt6::PrintSupport> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION plugins/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION plugins/styles)
install(FILES ${windows_paket}/qt.conf DESTINATION .)
# The handbook beside the programs (the Start menu's "Handbuch" shows it in
# the program's own window).
install(FILES ${PROJECT_SOURCE_DIR}/docs/handbuch.md DESTINATION .)

# Qt's German texts ("Ja", "Nein", "Abbrechen"): the same file on every
# system, taken from Debian's package.
find_file(KORVANTA_QT_DEUTSCH qtbase_de.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${KORVANTA_QT_DEUTSCH} DESTINATION translations)

# The compiler's runtime, which the Qt DLLs need as well.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE pfad
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${pfad}" OR NOT EXISTS "${pfad}")
    message(FATAL_ERROR "${dll} of the compiler not found (${pfad})")
  endif()
  install(FILES ${pfad} DESTINATION .)
endforeach()

# The licences: Qt (LGPL 3), SQLite (public domain, built into the programs),
# the compiler's runtime (GCC runtime library exception, winpthreads' MIT).
# The notice names the exact Debian source packages: Qt's and SQLite's as
# scripts/qt-windows recorded them, the others as installed here.
set(qt_dokumente ${QT6_INSTALL_PREFIX}/share/doc)
file(STRINGS ${qt_dokumente}/quellpakete.txt quellpakete)
foreach(zeile IN LISTS quellpakete)
  if(zeile MATCHES "^qt6-base (.+)$")
    set(KORVANTA_QT_QUELLPAKET ${CMAKE_MATCH_1})
  elseif(zeile MATCHES "^sqlite3 (.+)$")
    set(KORVANTA_SQLITE_QUELLPAKET ${CMAKE_MATCH_1})
  endif()
endforeach()
function(korvanta_debian_version VARIABLE PAKET FELD)
  execute_process(COMMAND dpkg-query -W -f=${FELD} ${PAKET} OUTPUT_VARIABLE version RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR version STREQUAL "")
    message(FATAL_ERROR "The version of the Debian package ${PAKET} is unknown (is it installed?)")
  endif()
  set(${VARIABLE} ${version} PARENT_SCOPE)
endfunction()
korvanta_debian_version(KORVANTA_QT_UEBERSETZUNG qt6-translations-l10n "\${Version}")
korvanta_debian_version(KORVANTA_GCC_QUELLPAKET gcc-mingw-w64-base "\${source:Version}")
korvanta_debian_version(KORVANTA_MINGW_QUELLPAKET mingw-w64-common "\${source:Version}")
if(NOT KORVANTA_QT_QUELLPAKET OR NOT KORVANTA_SQLITE_QUELLPAKET)
  message(FATAL_ERROR "${qt_dokumente}/quellpakete.txt names no qt6-base and sqlite3 (run scripts/qt-windows)")
endif()
configure_file(${windows_paket}/Drittsoftware.txt.in ${CMAKE_BINARY_DIR}/Drittsoftware.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/Drittsoftware.txt DESTINATION .)
install(FILES ${qt_dokumente}/qtbase/LGPL-3.0-only.txt ${qt_dokumente}/qtbase/GPL-3.0-only.txt
              ${qt_dokumente}/qtbase/copyright DESTINATION Lizenzen/Qt)
install(FILES ${qt_dokumente}/sqlite/copyright DESTINATION Lizenzen/SQLite)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION Lizenzen/MinGW-w64-Laufzeit
        RENAME gcc-copyright)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION Lizenzen/MinGW-w64-Laufzeit
        RENAME mingw-w64-copyright)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION Lizenzen/Korvanta-Supervisor)
install(FILES /usr/share/doc/qt6-translations-l10n/copyright DESTINATION Lizenzen/Qt-Uebersetzungen)
# The texts that Debian's copyright files name as /usr/share/common-licenses/…,
# which Windows has not (GPL and LGPL are links to their latest version there).
foreach(lizenz Apache-2.0 Artistic GFDL-1.2 GFDL-1.3 GPL GPL-2 GPL-3 LGPL LGPL-2 LGPL-2.1 LGPL-3)
  file(REAL_PATH /usr/share/common-licenses/${lizenz} text)
  install(FILES ${text} DESTINATION Lizenzen/Allgemeine-Lizenztexte RENAME ${lizenz}.txt)
endforeach()
