if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ below 13 frees temporaries in co_await twice. Use clang-19.")
endif()

option(GLAMFOLD_DEV "AddressSanitizer, library assertions and the debug menu" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# With these settings every checkout shares one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# The std::stable_sort of libstdc++ 12 calls a function that it has itself marked as deprecated.
add_compile_options(-Wno-deprecated-declarations)
# Designated initialisers may leave fields at their defaults.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-mismatched-tags
    -fwrapv -ffp-contract=off)
add_link_options(-fuse-ld=mold)
include_directories(src)

if(GLAMFOLD_DEV)
    add_compile_options(-O0 -g1 -fsanitize=address -fno-omit-frame-pointer)
    add_compile_definitions(GLAMFOLD_DEV _GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address)
else()
    add_compile_options(-O2)
endif()
