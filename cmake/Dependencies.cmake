# Every third-party library comes from Debian's packages; see scripts/install-deps.sh. The browser
# build takes the same libraries compiled for it (cmake/WebDependencies.cmake).
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Bullet's CMake config names a library Debian does not ship: use module mode behind our own target.
find_package(Bullet REQUIRED)
add_library(quarn_bullet INTERFACE)
target_include_directories(quarn_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(quarn_bullet INTERFACE ${BULLET_LIBRARIES})

pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Recast and Detour ship neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
add_library(quarn_recast INTERFACE)
target_include_directories(quarn_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
foreach(lib DetourCrowd Detour Recast)
  find_library(${lib}_LIB ${lib} REQUIRED)
  target_link_libraries(quarn_recast INTERFACE ${${lib}_LIB})
endforeach()
