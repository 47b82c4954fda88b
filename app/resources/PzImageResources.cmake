# pz_image_resources(<target> <qrc name> <svg root> [<group>/<name> ...])
#
# Renders <svg root>/<group>/<name>.svg into PNGs at build time, lists them in a
# generated .qrc as "image/<group>/<name>.png" under the prefix "/" and compiles
# that into the OBJECT library <target>. Linking <target> into a program puts
# its objects into the program, whose static initialiser registers the images,
# so they are found as ":/image/<group>/<name>.png" without Q_INIT_RESOURCE.
# Without names every SVG under <svg root> is taken.
include_guard(GLOBAL)
# Cached so that the functions find it from any directory that calls them.
set(_PZ_IMAGE_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

# PNGs get twice the design size (crisp on large screens), and at least this
# many pixels on their shorter side (badges of 10 design pixels).
set(PZ_IMAGE_SCALE 2 CACHE STRING "Rendering scale of the artwork")
set(PZ_IMAGE_MIN_SIDE 32 CACHE STRING "Smallest side, in pixels, of a rendered image")

function(pz_image_resources target qrcname svgroot)
  # The renderer is needed even when the developer tools are switched off.
  if(NOT TARGET svg2png)
    add_subdirectory(${_PZ_IMAGE_RESOURCES_DIR}/../../tools/svg2png ${CMAKE_BINARY_DIR}/svg2png-build)
  endif()
  find_package(Qt5 REQUIRED COMPONENTS Core)

  set(names ${ARGN})
  if(NOT names)
    file(GLOB_RECURSE svgs CONFIGURE_DEPENDS RELATIVE ${svgroot} ${svgroot}/*.svg)
    foreach(s ${svgs})
      string(REGEX REPLACE "\\.svg$" "" n ${s})
      list(APPEND names ${n})
    endforeach()
  endif()
  list(SORT names)
  list(REMOVE_DUPLICATES names)

  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/${qrcname})
  set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n")
  foreach(n ${names})
    set(svg ${svgroot}/${n}.svg)
    if(NOT EXISTS ${svg})
      message(FATAL_ERROR "pz_image_resources(${target}): missing drawing ${svg}")
    endif()
    set(png ${outdir}/image/${n}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND svg2png ${svg} ${png} ${PZ_IMAGE_SCALE} ${PZ_IMAGE_MIN_SIDE}
      DEPENDS ${svg} svg2png
      COMMENT "Rendering image/${n}.png"
      VERBATIM)
    string(APPEND qrc "  <file>image/${n}.png</file>\n")
  endforeach()
  string(APPEND qrc "</qresource>\n</RCC>\n")

  # Rewritten only when the list changes, so rcc does not rerun for nothing.
  file(WRITE ${outdir}/${qrcname}.qrc.new "${qrc}")
  configure_file(${outdir}/${qrcname}.qrc.new ${outdir}/${qrcname}.qrc COPYONLY)

  # qt5_add_resources reads the .qrc now and makes rcc depend on every PNG,
  # which pulls in the rendering commands above.
  qt5_add_resources(rcc_sources ${outdir}/${qrcname}.qrc OPTIONS -no-compress)
  set_source_files_properties(${rcc_sources} PROPERTIES SKIP_AUTOGEN ON)
  add_library(${target} OBJECT ${rcc_sources})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_link_libraries(${target} PUBLIC Qt5::Core)
endfunction()

# pz_image_resources_check(<target> <test name> <list file>)
# A test that every image named in <list file> (one "group/name" a line) can be
# loaded from <target>, is not blank, and that each "_over"/"_down" picture
# looks different from its normal picture.
function(pz_image_resources_check target testname listfile)
  find_package(Qt5 REQUIRED COMPONENTS Gui)
  add_executable(${testname} ${_PZ_IMAGE_RESOURCES_DIR}/check/check_images.cpp)
  target_link_libraries(${testname} PRIVATE ${target} Qt5::Gui)
  set_target_properties(${testname} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  add_test(NAME ${testname} COMMAND ${testname} ${listfile})
  set_tests_properties(${testname} PROPERTIES LABELS "resources;brand")
endfunction()
