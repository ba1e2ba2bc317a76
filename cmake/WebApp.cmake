# The browser build of the game: perfect-torque.{js,wasm,data} with the page, its manifest, icon and
# service worker in ${CMAKE_BINARY_DIR}/dist, ready for any static web server.
set(dist ${CMAKE_BINARY_DIR}/dist)
set_target_properties(perfect-torque PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dist} SUFFIX ".js")
target_link_options(perfect-torque PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=4194304
  # A script run drives its frames from inside its own loop: each present yields to the browser.
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_pt_snapshot,_pt_page_visible
  # SDL's audio reaches these from its JavaScript
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-js-deps.txt
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
  --preload-file ${CMAKE_SOURCE_DIR}/content@/content
  --exclude-file "*LICENSE*")
set_property(TARGET perfect-torque APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

file(GLOB pt_page_files ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
     ${CMAKE_SOURCE_DIR}/web/*.png)
file(GLOB pt_scripts ${CMAKE_SOURCE_DIR}/tests/scenarios/*.txt)
add_custom_command(TARGET perfect-torque POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}/scripts
  COMMAND ${CMAKE_COMMAND} -E copy ${pt_page_files} ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy ${pt_scripts} ${dist}/scripts
  COMMAND ${CMAKE_COMMAND} -DDIST=${dist} -DSRC=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/cmake/StampWorker.cmake
  VERBATIM)

# The yardstick of the first-frame figure: a bare SDL2 + WebGL2 page that clears and presents once.
add_executable(bare_first_frame_web ${CMAKE_SOURCE_DIR}/bench/web/bare_first_frame.c)
target_link_libraries(bare_first_frame_web PRIVATE PkgConfig::SDL2)
set_target_properties(bare_first_frame_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dist}/bench OUTPUT_NAME bare
                      SUFFIX ".js")
target_link_options(bare_first_frame_web PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_custom_command(TARGET bare_first_frame_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/bare.html ${dist}/bench/index.html VERBATIM)
