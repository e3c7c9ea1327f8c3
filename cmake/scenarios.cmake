# Every script in tests/scenarios is a test; those that they include lie in its sub-folders.
file(GLOB scenarios CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenarios/*.play)
foreach(scenario ${scenarios})
    cmake_path(GET scenario STEM name)
    add_test(NAME scenario.${name} COMMAND glamfold-drive --quiet ${scenario})
endforeach()
