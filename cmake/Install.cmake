# Installs the program like a Linux desktop program (cmake --install) and
# packs the same files as a Debian package (cpack -G DEB).
include(GNUInstallDirs)

install(TARGETS cablesel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/cli/cablesel-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The window reads its catalogues from its working directory, which the
# desktop entry sets to CABLESEL_INSTALL_CATALOGUE_DIR (see the root
# CMakeLists.txt); cablesel-cli looks there too, relative to its own folder,
# so that an unpacked or relocated tree finds its own catalogues. Every
# catalogue data/ ships goes there: the engine's table of cable types names
# the files, and tests/engine/ShippedCatalogueTest.cpp checks each is there.
file(GLOB CABLESEL_CATALOGUE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.txt)
install(FILES ${CABLESEL_CATALOGUE_FILES} DESTINATION ${CABLESEL_INSTALL_CATALOGUE_DIR})

if(TARGET cablesel)
  install(TARGETS cablesel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The analysis windows, where the window looks for them relative to its
  # own folder (CABLESEL_PLUGINS_FROM_BINDIR); a shared object, so that
  # dpkg-shlibdeps derives the package's Qt Charts dependency from it.
  install(TARGETS ${CABLESEL_ANALYSIS_PLUGIN_NAME} LIBRARY DESTINATION ${CABLESEL_INSTALL_PLUGIN_DIR})
  # The report's module, where the window and cablesel-cli look for it
  # relative to their own folder (CABLESEL_PLUGINS_FROM_BINDIR); a shared
  # object, so that dpkg-shlibdeps derives the Qt Print Support dependency.
  install(TARGETS ${CABLESEL_REPORT_MODULE_NAME} LIBRARY DESTINATION ${CABLESEL_INSTALL_PLUGIN_DIR})

  # Exec= and Path= must be absolute, and the prefix is only known when
  # installing (cmake --install --prefix, or /usr inside the Debian package),
  # so the entry is written then.
  set(desktop_entry ${CMAKE_CURRENT_BINARY_DIR}/packaging/cablesel.desktop)
  install(CODE "
    cmake_path(APPEND CMAKE_INSTALL_PREFIX \"${CMAKE_INSTALL_BINDIR}/cablesel\" OUTPUT_VARIABLE CABLESEL_PROGRAM)
    cmake_path(APPEND CMAKE_INSTALL_PREFIX \"${CABLESEL_INSTALL_CATALOGUE_DIR}\" OUTPUT_VARIABLE CABLESEL_CATALOGUE_DIR)
    cmake_path(APPEND CMAKE_INSTALL_PREFIX \"${CMAKE_INSTALL_DATADIR}/applications\" OUTPUT_VARIABLE applications_dir)
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/cablesel.desktop.in\" \"${desktop_entry}\" @ONLY)
    file(INSTALL DESTINATION \"\${applications_dir}\" TYPE FILE FILES \"${desktop_entry}\")
  ")

  # Design files get their own type on the desktop, which the entry above
  # opens (MimeType=); software centres read the metainfo. The Debian
  # package's triggers update the MIME and desktop databases; after a plain
  # cmake --install, update-mime-database PREFIX/share/mime does it.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/cablesel-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME cablesel.xml)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/cablesel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    RENAME example.cablesel.cablesel.metainfo.xml)

  # The manual that "Помощь" > "Руководство" shows, with its pictures.
  install(FILES ${PROJECT_SOURCE_DIR}/docs/manual/${CABLESEL_MANUAL_FILE} DESTINATION ${CABLESEL_INSTALL_MANUAL_DIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots DESTINATION ${CMAKE_INSTALL_DOCDIR})

  set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
  install(FILES ${icons}/32x32/cablesel.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
  install(FILES ${icons}/128x128/cablesel.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
endif()

# The Debian package: everything above under /usr, its library
# dependencies derived by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME cablesel)
set(CPACK_PACKAGE_VENDOR "cablesel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[
A desktop calculator for designers of overhead lines. From eight inputs it
derives the climatic loads of the PUE-7 code, chapter 2.5, solves the
sag-tension state equation of the cables of the maker's catalogue for six
load cases and names the weakest cable that carries the design tension.
The window is in Russian; cablesel-cli runs the same calculation from the
command line and in batches.]])
set(CABLESEL_PACKAGE_MAINTAINER "cablesel maintainers <cablesel@localhost>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CABLESEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET cablesel)
  # Loaded at run time, so dpkg-shlibdeps cannot see them: the X11/Wayland
  # platform plugins (and the offscreen one of cablesel-cli report), the face
  # that keeps the captions clear of their controls (see ui/Appearance.cpp)
  # and the one the report's PDF embeds; Qt's Russian texts (qtbase_ru).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
