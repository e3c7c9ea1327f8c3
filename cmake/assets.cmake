# The programs find content/, config/ and assets/ beside themselves.
foreach(folder content config)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_BINARY_DIR}/${folder} SYMBOLIC)
endforeach()

# The baker tells what changed faster than a glob could, so it runs in every build.
add_custom_target(glamfold-art ALL
    COMMAND ${PROJECT_SOURCE_DIR}/tools/bake_art.py
            ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/assets
    COMMENT "Baking art"
    VERBATIM)

# Loops over every pixel are too slow for a frame without optimisation.
set_source_files_properties(src/platform/render/image.cpp src/platform/render/plain_png.cpp
    src/platform/text/distance_field.cpp
    PROPERTIES COMPILE_OPTIONS -O2)
