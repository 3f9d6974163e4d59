# Install rules. Two layouts of the same programs:
# - the default one (GNUInstallDirs), which `cmake --install` and the Debian package use: the
#   programs in bin, the sample data, desktop entry, metainfo, icons and manual pages in share;
# - the portable one (component "portable", left out of a plain install): the programs at the
#   top of one folder, where the original data is dropped beside them, with the sample data in
#   a folder of its own.
include(GNUInstallDirs)

set(MOBSTAT_PACKAGE_NAME quarn-mobstat)
set(MOBSTAT_SAMPLE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/${MOBSTAT_PACKAGE_NAME}/sample)
set(MOBSTAT_DOC_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/doc/${MOBSTAT_PACKAGE_NAME})
set(MOBSTAT_PROGRAMS)
foreach(program quarn-mobstat quarn-mobstat-cli)
  if(TARGET ${program})
    list(APPEND MOBSTAT_PROGRAMS ${program})
  endif()
endforeach()

# Debian wants manual pages and changelogs compressed, without a time stamp in the gzip header.
find_program(MOBSTAT_GZIP gzip REQUIRED)
set(MOBSTAT_GZIPPED_DIR ${PROJECT_BINARY_DIR}/gzipped)
function(mobstat_gzip source output)
  # The folder of the output itself: a translated page goes into a folder of its language.
  get_filename_component(folder ${MOBSTAT_GZIPPED_DIR}/${output} DIRECTORY)
  add_custom_command(OUTPUT ${MOBSTAT_GZIPPED_DIR}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${MOBSTAT_GZIP} -9nc ${source} > ${MOBSTAT_GZIPPED_DIR}/${output}
    DEPENDS ${source}
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY MOBSTAT_GZIPPED ${MOBSTAT_GZIPPED_DIR}/${output})
endfunction()

# The default layout.
install(TARGETS ${MOBSTAT_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/mob_stat_db.txt DESTINATION ${MOBSTAT_SAMPLE_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/edit/mob_stat_db.txt
        DESTINATION ${MOBSTAT_SAMPLE_INSTALL_DIR}/edit)

foreach(program ${MOBSTAT_PROGRAMS})
  foreach(lang "" ja)
    set(page ${PROJECT_SOURCE_DIR}/doc/man/${lang}/${program}.1)
    if(EXISTS ${page})
      set(name ${program}.1.gz)
      if(lang)
        set(name ${lang}/${name})
      endif()
      mobstat_gzip(${page} ${name})
      set(mandir ${CMAKE_INSTALL_MANDIR})
      if(lang)
        set(mandir ${CMAKE_INSTALL_MANDIR}/${lang})
      endif()
      install(FILES ${MOBSTAT_GZIPPED_DIR}/${name} DESTINATION ${mandir}/man1)
    endif()
  endforeach()
endforeach()

mobstat_gzip(${PROJECT_SOURCE_DIR}/dist/changelog.Debian changelog.Debian.gz)
install(FILES ${MOBSTAT_GZIPPED_DIR}/changelog.Debian.gz ${PROJECT_SOURCE_DIR}/dist/copyright
        DESTINATION ${MOBSTAT_DOC_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${MOBSTAT_PACKAGE_NAME})

if(TARGET quarn-mobstat)
  # The desktop entry's second action starts the program on the installed sample.
  set(MOBSTAT_INSTALLED_SAMPLE_DIR ${CMAKE_INSTALL_FULL_DATADIR}/${MOBSTAT_PACKAGE_NAME}/sample)
  configure_file(${PROJECT_SOURCE_DIR}/dist/${MOBSTAT_APP_ID}.desktop.in
                 ${PROJECT_BINARY_DIR}/dist/${MOBSTAT_APP_ID}.desktop @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/dist/${MOBSTAT_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/${MOBSTAT_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${MOBSTAT_ICON_SVG}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(DIRECTORY ${MOBSTAT_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

get_property(gzipped GLOBAL PROPERTY MOBSTAT_GZIPPED)
add_custom_target(mobstat_install_files ALL DEPENDS ${gzipped})

# The portable layout.
install(TARGETS ${MOBSTAT_PROGRAMS} RUNTIME DESTINATION . COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/data/mob_stat_db.txt DESTINATION sample
        COMPONENT portable EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/data/edit/mob_stat_db.txt DESTINATION sample/edit
        COMPONENT portable EXCLUDE_FROM_ALL)
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/dist/README-windows.txt DESTINATION . RENAME README.txt
          COMPONENT portable EXCLUDE_FROM_ALL)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/dist/README-portable.txt DESTINATION . RENAME README.txt
          COMPONENT portable EXCLUDE_FROM_ALL)
endif()
# On Windows the folder also holds the Qt libraries and plugins the program needs, and the
# compiler's runtime libraries, put there by Qt's windeployqt.
if(WIN32 AND TARGET quarn-mobstat)
  if(TARGET Qt6::windeployqt)
    set(MOBSTAT_WINDEPLOYQT $<TARGET_FILE:Qt6::windeployqt>)
  else()
    find_program(MOBSTAT_WINDEPLOYQT NAMES windeployqt6 windeployqt
                 HINTS ${Qt6_DIR}/../../../bin ${QT6_INSTALL_PREFIX}/bin REQUIRED)
  endif()
  install(CODE "
    execute_process(COMMAND \"${MOBSTAT_WINDEPLOYQT}\" --no-opengl-sw --no-system-d3d-compiler
                            --compiler-runtime --dir \"\${CMAKE_INSTALL_PREFIX}\"
                            \"\${CMAKE_INSTALL_PREFIX}/quarn-mobstat.exe\"
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"windeployqt failed: \${status}\")
    endif()"
    COMPONENT portable EXCLUDE_FROM_ALL)
endif()
