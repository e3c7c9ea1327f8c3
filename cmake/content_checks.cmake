# Checks of the content that need no compiler.
add_test(NAME item_art COMMAND ${PROJECT_SOURCE_DIR}/tools/check_item_art.py)
