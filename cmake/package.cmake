# Install rules and CPack settings for the desktop game (see docs/package.md).
#
# The layout follows the Debian policy for games under the install prefix (/usr for the
# package): the executable in games/, its read-only data in share/games/threeforms/, the
# menu entry in share/applications/ and the icon in the hicolor theme. The game finds
# its data through TF_DATA_DIR, compiled in, so a package build must configure
#   -DCMAKE_INSTALL_PREFIX=/usr -DTF_DATA_DIR=/usr/share/games/threeforms
# (scripts/package does); cpack refuses a build whose data folder is elsewhere.

if(EMSCRIPTEN)
  return()
endif()

set(TF_INSTALL_BINDIR "games" CACHE STRING "Where the executable goes, under the install prefix")
set(TF_INSTALL_DATADIR "share/games/threeforms"
    CACHE STRING "Where scenes/ and assets/ go, under the install prefix")

install(TARGETS threeforms RUNTIME DESTINATION ${TF_INSTALL_BINDIR})

# Only what the game reads at run time: scene files, and the built assets. The art
# sources (assets/src/) and the icons (installed into the icon theme below) stay out.
install(DIRECTORY scenes/ DESTINATION ${TF_INSTALL_DATADIR}/scenes
        FILES_MATCHING PATTERN "*.json")
install(DIRECTORY assets/ DESTINATION ${TF_INSTALL_DATADIR}/assets
        FILES_MATCHING PATTERN "*.json" PATTERN "*.png" PATTERN "*.wav"
        PATTERN "src" EXCLUDE PATTERN "icons" EXCLUDE)

install(FILES packaging/linux/threeforms.desktop DESTINATION share/applications)
foreach(size 48 128 192 256 512)
  install(FILES assets/icons/threeforms-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME threeforms.png)
endforeach()

# --- CPack: a .deb and a .tar.gz of the same tree --------------------------------------

set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME "threeforms")
set(CPACK_PACKAGE_VENDOR "Three Forms")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Three Forms developers <threeforms@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling platformer with a hero of three forms")
set(CPACK_PACKAGE_DESCRIPTION
    "Three Forms is a side-scrolling platformer. The hero turns from wizard to crow to\n"
    "wolf to get past what each level puts in the way, through fifteen levels, a boss\n"
    "fight and a closing story.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME "threeforms-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Library dependencies come from the linked libraries (dpkg-shlibdeps); the font is
# opened by path at run time, and SDL2_mixer loaded when sound starts
# (src/app/mixer_library.h), so those two are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0")

# Both packages hold the tree as installed under the prefix (the .tar.gz without a
# folder around it, so `tar -xzf ... -C /` gives what the .deb gives).
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")

# Read by cpack for each generator: refuses a build that would look for its data
# somewhere other than where the package puts it.
set(TF_PACKAGE_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${TF_INSTALL_DATADIR}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake @ONLY CONTENT [[
if(NOT "@TF_DATA_DIR@" STREQUAL "@TF_PACKAGE_DATA_DIR@")
  message(FATAL_ERROR "This build looks for its data in @TF_DATA_DIR@ but the package "
    "installs it in @TF_PACKAGE_DATA_DIR@: configure with "
    "-DTF_DATA_DIR=@TF_PACKAGE_DATA_DIR@ (scripts/package does).")
endif()
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
]])
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake")

include(CPack)
