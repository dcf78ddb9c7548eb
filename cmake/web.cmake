# The browser build: Debian's emscripten with SDL2 and the other libraries built from
# Debian's sources by scripts/web/deps. Included before any target is made.

# The game throws and catches (JSON and option parsing); emscripten turns exceptions
# off unless asked at both compile and link.
add_compile_options(-fexceptions)
# Its libc++ has the coroutine types only in <experimental/coroutine> (host/coroutine.h),
# which clang 14 warns is deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM blocks name their arguments $0, $1..., which -Wpedantic calls an extension.
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

# The page preloads scenes/ and assets/ at /data (TF_PAGE_DATA_DIR below, for the page's
# program only); the Node programs read the source tree like a desktop build does.

# The static installs of SDL2_image, SDL2_ttf and SDL2_mixer (and sometimes SDL2)
# define only NAME::NAME-static; give them the names the rest of the build uses.
function(tf_web_library_names)
  foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
      add_library(${lib}::${lib} INTERFACE IMPORTED GLOBAL)
      target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
  endforeach()
endfunction()

set(TF_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
  "The font preloaded for the page (where the game looks for it on Debian)")

# Link settings of the game's two browser-side programs, made once all targets exist.
function(tf_web_targets)
  set(common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=5MB)

  # threeforms.js / .wasm / .data for the page. The browser calls the frame function
  # once per repaint (emscripten_set_main_loop), so no ASYNCIFY is needed.
  target_link_options(threeforms PRIVATE ${common}
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_tf_web_page_hidden,_tf_web_steady_frames,_tf_web_scene,_tf_web_scene_loads
    -sEXPORTED_RUNTIME_METHODS=FS,callMain
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/app/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/scenes@/data/scenes"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/data/assets"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/src"
    "SHELL:--preload-file ${TF_WEB_FONT}@${TF_WEB_FONT}")
  target_compile_definitions(threeforms PRIVATE TF_PAGE_DATA_DIR="/data")
  set_property(TARGET threeforms APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/app/web/pre.js)

  # The same game for Node, reading the real file system: the headless runner and the
  # scene check, for comparing the browser build's runs with the desktop's.
  add_executable(threeforms_node ${CMAKE_SOURCE_DIR}/src/app/main.cpp)
  target_link_libraries(threeforms_node PRIVATE tf_app)
  target_link_options(threeforms_node PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)

  # What the tests start as "the game": Node running threeforms_node.js.
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/threeforms_node.sh
    CONTENT "#!/bin/sh\nexec node --no-experimental-fetch '$<TARGET_FILE:threeforms_node>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

  if(TARGET tf_tests)
    add_dependencies(tf_tests threeforms_node)
    target_link_options(tf_tests PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  endif()
endfunction()
