# The program's icon: drawn once as SVG; the hicolor PNG sizes are rendered from it at build
# time, for the window icon compiled into the program and for the installed icon theme.
set(MOBSTAT_APP_ID org.quarn.mobstat)
set(MOBSTAT_ICON_SVG ${PROJECT_SOURCE_DIR}/dist/${MOBSTAT_APP_ID}.svg)
set(MOBSTAT_ICON_SIZES 16 22 24 32 48 64 128 256)
set(MOBSTAT_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

find_program(MOBSTAT_RSVG_CONVERT rsvg-convert REQUIRED)
set(MOBSTAT_ICON_PNGS)
foreach(size ${MOBSTAT_ICON_SIZES})
  set(dir ${MOBSTAT_ICON_DIR}/hicolor/${size}x${size}/apps)
  add_custom_command(OUTPUT ${dir}/${MOBSTAT_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${MOBSTAT_RSVG_CONVERT} -w ${size} -h ${size} -o ${dir}/${MOBSTAT_APP_ID}.png
            ${MOBSTAT_ICON_SVG}
    DEPENDS ${MOBSTAT_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND MOBSTAT_ICON_PNGS ${dir}/${MOBSTAT_APP_ID}.png)
endforeach()
add_custom_target(mobstat_icons DEPENDS ${MOBSTAT_ICON_PNGS})
