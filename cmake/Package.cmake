# Debian package of the installed layout (cmake/Install.cmake), made by
# `cpack` in the build folder; scripts/package builds what it needs first.
#
# One package per brand; both install the same command and private folder, so
# they replace each other (through the virtual package pellix-zadiruze).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PZ_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${PZ_BRAND})
set(CPACK_PACKAGE_CONTACT ${PZ_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classroom presenter for document cameras (${PZ_BRAND})")
set(CPACK_PACKAGE_DESCRIPTION
  "${PZ_DISPLAY_NAME} shows the live picture of a wireless or USB document
camera in one pane or a grid of up to eight panes. The teacher zooms, turns,
mirrors and freezes the picture, saves snapshots and scanned pages into a
local library, draws over the whole screen, records the screen to MP4 and
plays local videos. Texts are in English and Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PZ_PACKAGE_HOMEPAGE})
# Libraries the binaries link come from dpkg-shlibdeps; the two private
# libraries are found beside the programs through their $ORIGIN run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# CPack adds an ldconfig call for any library under /usr/lib, private ones
# included; it is harmless here (lintian warns maintscript-calls-ldconfig).
# What is only loaded at run time, which shlibdeps cannot see:
#  - the camera list and the media player go through Qt Multimedia's GStreamer
#    plugins, which need the GStreamer element sets (the libav set for H.264 and
#    other common video formats in the player, the X set for the player's
#    video window);
#  - "tif" snapshots need Qt's TIFF image plugin;
#  - the windows ask for a Chinese sans-serif face ("黑体"), substituted by WenQuanYi Zen Hei;
#  - the file manager opens folders and files with the desktop's handler through xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt5multimedia5-plugins, qt5-image-formats-plugins, fonts-wqy-zenhei, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, gstreamer1.0-x, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_PROVIDES pellix-zadiruze)
set(CPACK_DEBIAN_PACKAGE_CONFLICTS pellix-zadiruze)
set(CPACK_DEBIAN_PACKAGE_REPLACES pellix-zadiruze)

include(CPack)
