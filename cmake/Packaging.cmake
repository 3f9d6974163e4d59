# Packages with CPack: on Linux the Debian package (the default install layout) and the portable
# archive (the "portable" component). A platform adds its own generators in the branch below;
# CPackProjectConfig.cmake.in chooses the layout for each generator.
set(CPACK_PACKAGE_NAME ${MOBSTAT_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Quarn mob status database editor developers")
set(CPACK_PACKAGE_CONTACT
    "Quarn mob status database editor maintainers <maintainers@users.noreply.c-seed-eaf56cef.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "compare a monster status database with its original and edit it")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-window desktop tool for a game's monster status database, the
comma-separated Shift_JIS text file mob_stat_db.txt. The original data is
shown one monster at a time in blue, read-only fields; beside it, in white,
the row of the edit data with the same Mob ID is edited, committed and saved.
Columns of the original can be pasted into the edit data for one monster or
for all of them, and a monster the edit data lacks can be added.

The command line quarn-mobstat-cli compares, checks and carries over
differences with the same reading and writing rules, for scripts and CI.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

# Debian package.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt 6, the C and C++ runtimes) come from dpkg-shlibdeps; the font is found by
# name at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# Qt's own texts in the file dialogs and context menus; the program's texts do without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# Portable archive: one folder with the programs at its top.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
# Also the name of the archive's one folder; the Debian package names itself.
set(CPACK_PACKAGE_FILE_NAME
    ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-portable-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})

if(NOT DEFINED CPACK_GENERATOR)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CPACK_GENERATOR DEB TGZ)
  elseif(WIN32)
    # The portable folder as a ZIP archive, which Windows opens itself.
    set(CPACK_GENERATOR ZIP)
  endif()
endif()

configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
