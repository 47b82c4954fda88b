# Installed layout (cmake --install, and the Debian package made from it):
#
#   lib/pellix-zadiruze/   the main program, Sollun, libOstrel.so, libSollunRecorder.so
#                          and the .qm catalogues: the programs look for each other and
#                          for their catalogues next to themselves, and find the
#                          libraries through their $ORIGIN run path
#   bin/pellix-zadiruze    the command (a link into the private folder)
#   share/applications/    the menu entry            share/metainfo/   AppStream data
#   share/icons/hicolor/   the brand's icon, SVG and PNG sizes rendered from it
#   share/man/man1/        the command's manual      share/doc/<package>/  copyright, changelog
#
# Included once from the top-level CMakeLists.txt after every component, so the
# targets it installs are all known here.
if(NOT TARGET PellixZadiruze)
  return()
endif()

include(GNUInstallDirs)
# `install` and `cpack` only copy what is already built (scripts/package builds
# the delivered targets first), so neither waits for the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(PZ_PRIVATE_DIR lib/pellix-zadiruze)
set(PZ_COMMAND pellix-zadiruze)

# What follows the brand: package, menu entry, icon artwork and names.
if(PZ_BRAND STREQUAL "Dulmar")
  set(PZ_BRAND_ID dulmar)
  set(PZ_ICON_SVG ${PROJECT_SOURCE_DIR}/app/resources/svg/icon/Dulmar_tio_logo_8.svg)
else()
  set(PZ_BRAND_ID varnel)
  set(PZ_ICON_SVG ${PROJECT_SOURCE_DIR}/app/resources/svg/client/Pellix_Wireless_icon.svg)
endif()
set(PZ_PACKAGE_NAME pellix-zadiruze-${PZ_BRAND_ID})
set(PZ_APP_ID com.${PZ_BRAND_ID}.PellixZadiruze)
set(PZ_DISPLAY_NAME "${PZ_BRAND} Smart Classroom")
set(PZ_DISPLAY_NAME_ZH "${PZ_BRAND}智慧课堂互动教学系统")
set(PZ_PACKAGE_HOMEPAGE "https://www.${PZ_BRAND_ID}.com/pellix-zadiruze" CACHE STRING
  "Project web page named in the package and the AppStream data (the screenshot lies below it)")
set(PZ_PACKAGE_MAINTAINER "${PZ_BRAND} Pellix Zadiruze team <packages@${PZ_BRAND_ID}.com>" CACHE STRING
  "Maintainer field of the Debian package")
set(PZ_RELEASE_DATE 2022-04-08)

# ---------------------------------------------------------------- programs
set(_pz_programs PellixZadiruze)
set(_pz_libraries)
foreach(_t Sollun)
  if(TARGET ${_t})
    list(APPEND _pz_programs ${_t})
  endif()
endforeach()
foreach(_t Ostrel SollunRecorder)
  if(TARGET ${_t})
    list(APPEND _pz_libraries ${_t})
  endif()
endforeach()
install(TARGETS ${_pz_programs} RUNTIME DESTINATION ${PZ_PRIVATE_DIR})
# Loaded, never run: no execute bit.
install(TARGETS ${_pz_libraries} LIBRARY DESTINATION ${PZ_PRIVATE_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ DESTINATION ${PZ_PRIVATE_DIR}
  FILES_MATCHING PATTERN "*.qm")

# The command is a relative link, so the tree can be unpacked or installed
# anywhere; the programs resolve their own folder from the real file.
set(_pz_stage ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${_pz_stage})
file(CREATE_LINK ../${PZ_PRIVATE_DIR}/PellixZadiruze ${_pz_stage}/${PZ_COMMAND} SYMBOLIC)
install(FILES ${_pz_stage}/${PZ_COMMAND} DESTINATION ${CMAKE_INSTALL_BINDIR})

# ---------------------------------------------------------------- desktop files
set(_pz_src ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${_pz_src}/app.desktop.in ${_pz_stage}/${PZ_APP_ID}.desktop @ONLY)
configure_file(${_pz_src}/app.metainfo.xml.in ${_pz_stage}/${PZ_APP_ID}.metainfo.xml @ONLY)
configure_file(${_pz_src}/copyright.in ${_pz_stage}/copyright @ONLY)
configure_file(${_pz_src}/changelog.in ${_pz_stage}/changelog @ONLY)
configure_file(${_pz_src}/pellix-zadiruze.1 ${_pz_stage}/${PZ_COMMAND}.1 COPYONLY)
install(FILES ${_pz_stage}/${PZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pz_stage}/${PZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PZ_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${PZ_APP_ID}.svg)
install(FILES ${_pz_stage}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PZ_PACKAGE_NAME})

# PNG sizes of the icon for menus that do not draw SVG, rendered from the same drawing.
if(NOT TARGET svg2png)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/svg2png ${CMAKE_BINARY_DIR}/svg2png-build)
endif()
file(READ ${PZ_ICON_SVG} _pz_svg_text LIMIT 400)
string(REGEX MATCH "width=\"([0-9]+)\"" _pz_match "${_pz_svg_text}")
set(_pz_svg_width ${CMAKE_MATCH_1})
set(_pz_generated)
foreach(_size 16 22 24 32 48 64 128 256)
  set(_png ${_pz_stage}/icons/${_size}x${_size}/apps/${PZ_APP_ID}.png)
  # svg2png takes a scale factor: size / drawing width, written out as a decimal.
  math(EXPR _whole "${_size} / ${_pz_svg_width}")
  math(EXPR _micro "(${_size} * 1000000 / ${_pz_svg_width}) % 1000000 + 1000000")
  string(SUBSTRING ${_micro} 1 6 _micro)
  add_custom_command(OUTPUT ${_png}
    COMMAND svg2png ${PZ_ICON_SVG} ${_png} ${_whole}.${_micro}
    DEPENDS ${PZ_ICON_SVG} svg2png
    COMMENT "Rendering the ${_size}x${_size} menu icon"
    VERBATIM)
  list(APPEND _pz_generated ${_png})
endforeach()
install(DIRECTORY ${_pz_stage}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual page and changelog are shipped compressed, without time stamps, as Debian does.
find_program(PZ_GZIP gzip REQUIRED)
foreach(_name ${PZ_COMMAND}.1 changelog)
  add_custom_command(OUTPUT ${_pz_stage}/${_name}.gz
    COMMAND ${PZ_GZIP} -9nf ${_pz_stage}/${_name} -c > ${_pz_stage}/${_name}.gz
    DEPENDS ${_pz_stage}/${_name}
    COMMENT "Compressing ${_name}")
  list(APPEND _pz_generated ${_pz_stage}/${_name}.gz)
endforeach()
install(FILES ${_pz_stage}/${PZ_COMMAND}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_pz_stage}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PZ_PACKAGE_NAME})

add_custom_target(pz_package_files ALL DEPENDS ${_pz_generated})

include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
