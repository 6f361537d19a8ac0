# The browser build's libraries: compiled with emcc by scripts/web-deps.sh into build-web/deps/prefix,
# behind the same target names the native build takes from Debian's packages.
set(QUARN_WEB_PREFIX "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Where scripts/web-deps.sh installed the web libraries")
if(NOT EXISTS "${QUARN_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web libraries are missing in ${QUARN_WEB_PREFIX}: run scripts/web-deps.sh (make web does)")
endif()

function(quarn_web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${ARG_LIBS})
    list(APPEND libs "${QUARN_WEB_PREFIX}/lib/lib${lib}.a")
  endforeach()
  target_link_libraries(${name} INTERFACE ${libs} ${ARG_OPTIONS})
  target_include_directories(${name} SYSTEM INTERFACE "${QUARN_WEB_PREFIX}/include" ${ARG_INCLUDES})
endfunction()

quarn_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES "${QUARN_WEB_PREFIX}/include/SDL2")
quarn_web_library(glm::glm)
quarn_web_library(SQLite::SQLite3 LIBS sqlite3)
quarn_web_library(nlohmann_json::nlohmann_json)
quarn_web_library(fmt::fmt LIBS fmt)
quarn_web_library(CLI11::CLI11)
quarn_web_library(quarn_bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES "${QUARN_WEB_PREFIX}/include/bullet")
quarn_web_library(quarn_recast LIBS DetourCrowd DetourTileCache Detour Recast
                  INCLUDES "${QUARN_WEB_PREFIX}/include/recastnavigation")
quarn_web_library(PkgConfig::STB LIBS stb INCLUDES "${QUARN_WEB_PREFIX}/include/stb")
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)  # WebGL needs no function loader
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # the browser build runs on one thread

# Standard headers the web compiler's library lacks under their standard names.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
