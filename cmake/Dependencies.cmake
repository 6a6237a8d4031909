# Every library comes from Debian's packages: CMake configs where Debian ships them, pkg-config elsewhere.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(tomlplusplus REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Bullet REQUIRED)

pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)

# libfluidsynth renders the music at build time only (tools/render-music); the game never links it.
# Debian's FluidSynth config also names the fluidsynth program, so scripts/setup installs that package too.
find_package(FluidSynth REQUIRED)
set(EDGEWATCH_SOUND_FONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "General MIDI sound font the music is rendered on")

# Recast/Detour ships neither a CMake config nor a pkg-config file.
find_path(RECAST_INCLUDE_DIR recastnavigation/DetourCrowd.h REQUIRED)
foreach(lib Recast Detour DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE
  ${RECAST_Recast_LIBRARY} ${RECAST_Detour_LIBRARY} ${RECAST_DetourCrowd_LIBRARY})

# Bullet's config gives variables, not a target.
add_library(bullet_physics INTERFACE)
target_include_directories(bullet_physics SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_physics INTERFACE ${BULLET_LIBRARIES})
target_compile_definitions(bullet_physics INTERFACE ${BULLET_DEFINITIONS})

if(EDGEWATCH_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(EDGEWATCH_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Dear ImGui 1.86 as Debian ships it: a static library with the SDL2 and OpenGL3 back ends inside;
# its pkg-config file asks for stb too.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
add_library(imgui_sdl_gl INTERFACE)
target_link_libraries(imgui_sdl_gl INTERFACE PkgConfig::IMGUI PkgConfig::STB SDL2::SDL2)
