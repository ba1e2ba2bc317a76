# The browser build of the game in ${CMAKE_BINARY_DIR}/dist, ready for any static web server: the
# page with its manifest, icon and service worker; the game as perfect-torque.{js,wasm}; the content
# as its own package (content.{js,data}); and perfect-torque-script.{js,wasm}, the same game linked
# with Asyncify for pages that run an automation script (the page picks it by its URL).
set(dist ${CMAKE_BINARY_DIR}/dist)
set(pt_web_link_options
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=4194304
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_pt_snapshot,_pt_page_visible
  # SDL's audio reaches these from its JavaScript
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-js-deps.txt
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)
set_target_properties(perfect-torque PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dist} SUFFIX ".js")
target_link_options(perfect-torque PRIVATE ${pt_web_link_options})
set_property(TARGET perfect-torque APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

# A script drives its frames from inside its own loop, so each present must yield to the browser:
# that needs Asyncify, which makes the code about half as large again and slower. Only script pages
# load this one.
get_target_property(pt_sources perfect-torque SOURCES)
add_executable(perfect-torque-script ${pt_sources})
add_dependencies(perfect-torque-script pt_revision)
foreach(prop INCLUDE_DIRECTORIES COMPILE_OPTIONS COMPILE_DEFINITIONS LINK_LIBRARIES)
  get_target_property(v perfect-torque ${prop})
  set_property(TARGET perfect-torque-script PROPERTY ${prop} "${v}")
endforeach()
set_target_properties(perfect-torque-script PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dist} SUFFIX ".js")
target_link_options(perfect-torque-script PRIVATE ${pt_web_link_options} -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536)
set_property(TARGET perfect-torque-script APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)

# The content, packed once for both: the page loads content.js (which fetches content.data) before
# the game's script.
file(GLOB_RECURSE pt_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${dist}/content.data ${dist}/content.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}
  COMMAND ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${dist}/content.data
          --preload ${CMAKE_SOURCE_DIR}/content@/content --exclude "*LICENSE*" --js-output=${dist}/content.js --no-node
  DEPENDS ${pt_content}
  COMMENT "Packing the content for the browser")
add_custom_target(pt_web_content ALL DEPENDS ${dist}/content.data ${dist}/content.js)
file(REMOVE ${dist}/perfect-torque.data)  # the content's package before it had its own

file(GLOB pt_page_files ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
     ${CMAKE_SOURCE_DIR}/web/*.png)
file(GLOB pt_scripts ${CMAKE_SOURCE_DIR}/tests/scenarios/*.txt)
# The page and the service worker last, once everything it caches is built.
add_custom_target(pt_web_page ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${dist}/scripts
  COMMAND ${CMAKE_COMMAND} -E copy ${pt_page_files} ${dist}
  COMMAND ${CMAKE_COMMAND} -E copy ${pt_scripts} ${dist}/scripts
  COMMAND ${CMAKE_COMMAND} -DDIST=${dist} -DSRC=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/cmake/StampWorker.cmake
  VERBATIM)
add_dependencies(pt_web_page perfect-torque perfect-torque-script pt_web_content)

# The yardstick of the first-frame figure: a bare SDL2 + WebGL2 page that clears and presents once.
add_executable(bare_first_frame_web ${CMAKE_SOURCE_DIR}/bench/web/bare_first_frame.c)
target_link_libraries(bare_first_frame_web PRIVATE PkgConfig::SDL2)
set_target_properties(bare_first_frame_web PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dist}/bench OUTPUT_NAME bare
                      SUFFIX ".js")
target_link_options(bare_first_frame_web PRIVATE -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_custom_command(TARGET bare_first_frame_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/bench/web/bare.html ${dist}/bench/index.html VERBATIM)
