# Install rules and the Debian package (make package). Qt, its plugins and
# its German translations come from the system's packages: the package
# depends on them and carries none of them.
include(GNUInstallDirs)
# Debian looks for the copyright under the package's name.
set(dokumente ${CMAKE_INSTALL_DATADIR}/doc/korvanta-supervisor)

install(TARGETS korvanta-supervisor korvanta-report RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The report tool's page drawing, started by korvanta-report only.
install(TARGETS korvanta-report-seiten RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/korvanta-supervisor)

set(KORVANTA_ID de.korvanta.supervisor)
set(paket ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${paket}/${KORVANTA_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The version in the metainfo and the manual pages is the project's.
configure_file(${paket}/${KORVANTA_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${KORVANTA_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${KORVANTA_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${paket}/symbol/${KORVANTA_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(groesse 16 22 24 32 48 64 128 256)
  install(FILES ${paket}/symbol/${KORVANTA_ID}-${groesse}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${groesse}x${groesse}/apps
          RENAME ${KORVANTA_ID}.png)
endforeach()

# Manual pages, compressed as Debian wants them (without a time stamp).
find_program(GZIP_PROGRAMM gzip)
foreach(seite korvanta-supervisor korvanta-report)
  set(vorlage ${CMAKE_BINARY_DIR}/man-vorlagen/${seite}.1)
  configure_file(${paket}/man/${seite}.1.in ${vorlage} @ONLY)
  if(GZIP_PROGRAMM)
    set(ziel ${CMAKE_BINARY_DIR}/man/${seite}.1)
    add_custom_command(OUTPUT ${ziel}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E copy ${vorlage} ${ziel}
      COMMAND ${GZIP_PROGRAMM} -9nf ${ziel}
      DEPENDS ${vorlage} VERBATIM)
    list(APPEND man_seiten ${ziel}.gz)
  else()
    list(APPEND man_seiten ${vorlage})
  endif()
endforeach()
add_custom_target(man_seiten ALL DEPENDS ${man_seiten})
install(FILES ${man_seiten} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What Debian wants beside the programs: the copyright and the changelog.
if(GZIP_PROGRAMM)
  set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND ${CMAKE_COMMAND} -E copy ${paket}/changelog ${CMAKE_BINARY_DIR}/changelog
    COMMAND ${GZIP_PROGRAMM} -9nf ${CMAKE_BINARY_DIR}/changelog
    DEPENDS ${paket}/changelog VERBATIM)
  add_custom_target(changelog_gz ALL DEPENDS ${changelog})
  install(FILES ${changelog} DESTINATION ${dokumente} RENAME changelog.gz)
endif()
install(FILES ${paket}/copyright DESTINATION ${dokumente})
# The handbook (which the program also shows with F1) and its pictures.
install(FILES ${PROJECT_SOURCE_DIR}/docs/handbuch.md DESTINATION ${dokumente})
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshots/tagebuch.png ${PROJECT_SOURCE_DIR}/docs/screenshots/kennzahlen.png
              ${PROJECT_SOURCE_DIR}/docs/screenshots/diagramm.png ${PROJECT_SOURCE_DIR}/docs/screenshots/hilfe.png
              ${PROJECT_SOURCE_DIR}/docs/screenshots/schuelerbericht.png
        DESTINATION ${dokumente}/screenshots)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvanta-supervisor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvanta Supervisor developers")
set(CPACK_PACKAGE_CONTACT "Korvanta Supervisor developers <entwicklung@korvanta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "overview of students' practice diaries for tutors")
set(CPACK_PACKAGE_DESCRIPTION "Korvanta Supervisor reads the exercise books that a trainer program keeps
for each student (SQLite databases), never changes them, and shows all
students side by side: a day-by-day diary, ten key figures per student and
the list of registered students. It prints, saves PDF and CSV files and
draws charts. korvanta-report prints the same figures in a terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://korvanta.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: Qt's German texts
# and the font the student reports are set in (a symbol font for emoji in
# names is welcome).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-symbola")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_INSTALL_DIRECTORY korvanta-supervisor)
include(CPack)
