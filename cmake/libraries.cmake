# Every library is a Debian package: see tools/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(SERVER REQUIRED fmt spdlog libssl libcrypto zlib libdeflate libzstd sqlite3 libpq cpp-httplib)
pkg_check_modules(GAME REQUIRED
    sdl2 SDL2_mixer SDL2_image libpng glesv2 freetype2 harfbuzz libunibreak pugixml libcurl imgui stb
    libsystemd)

include_directories(SYSTEM ${SERVER_INCLUDE_DIRS} ${GAME_INCLUDE_DIRS})
add_compile_options(${SERVER_CFLAGS_OTHER})

add_library(server_libraries INTERFACE)
target_link_libraries(server_libraries INTERFACE ${SERVER_LINK_LIBRARIES} Threads::Threads)
add_library(game_libraries INTERFACE)
target_link_libraries(game_libraries INTERFACE server_libraries ${GAME_LINK_LIBRARIES})
