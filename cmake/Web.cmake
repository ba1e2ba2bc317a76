# The browser build's stand-ins for the desktop's pkg-config and find_package targets: the same
# target names, pointing at the WebAssembly libraries scripts/deps-web.sh built under
# PT_WEB_PREFIX and at the header-only libraries the machine has in /usr/include.
set(PT_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/deps-web.sh)")
if(NOT EXISTS "${PT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no WebAssembly SDL2 under PT_WEB_PREFIX='${PT_WEB_PREFIX}': run scripts/deps-web.sh")
endif()

# Only the header-only libraries, each folder on its own: the rest of /usr/include is the host's.
set(hostinc ${CMAKE_BINARY_DIR}/hostinc)
file(MAKE_DIRECTORY ${hostinc})
foreach(d glm nlohmann CLI utf8cpp utf8 utf8.h stb httplib.h)
  if(EXISTS /usr/include/${d} AND NOT EXISTS ${hostinc}/${d})
    file(CREATE_LINK /usr/include/${d} ${hostinc}/${d} SYMBOLIC)
  endif()
endforeach()
set(STB_INCLUDE_DIR ${hostinc}/stb)

function(pt_web_target name)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${A_LIBS}"
                                           INTERFACE_COMPILE_OPTIONS "${A_OPTIONS}")
endfunction()

set(p ${PT_WEB_PREFIX})
pt_web_target(PkgConfig::SDL2 INCLUDES ${p}/include/SDL2 LIBS ${p}/lib/libSDL2.a)
pt_web_target(PkgConfig::SDL2_TTF INCLUDES "${p}/include/SDL2;${p}/include"
              LIBS "${p}/lib/libSDL2_ttf.a;${p}/lib/libfreetype.a;PkgConfig::SDL2")
# WebGL2 is GL ES 3.0: a small epoxy/gl.h maps the renderer's include onto the GLES3 headers.
pt_web_target(PkgConfig::EPOXY INCLUDES ${CMAKE_SOURCE_DIR}/web/include)
pt_web_target(PkgConfig::BULLET INCLUDES ${p}/include/bullet
              LIBS "${p}/lib/libBulletDynamics.a;${p}/lib/libBulletCollision.a;${p}/lib/libLinearMath.a")
pt_web_target(glm::glm INCLUDES ${hostinc})
pt_web_target(nlohmann_json::nlohmann_json INCLUDES ${hostinc})
pt_web_target(CLI11::CLI11 INCLUDES ${hostinc})
pt_web_target(utf8cpp INCLUDES ${hostinc})
pt_web_target(PkgConfig::HTTPLIB INCLUDES ${hostinc})
pt_web_target(Threads::Threads)

# Stand-in standard headers the browser toolchain lacks (see web/include).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/include)

# The game throws and catches (flags, content, script errors): keep catching on in every unit.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
# EM_ASM blocks name their arguments $0, $1; the coroutine stand-in above is the deprecated one.
list(APPEND PT_WARNINGS -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)
