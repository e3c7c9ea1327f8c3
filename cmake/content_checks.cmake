# Checks of the content that need no build.
add_test(NAME content.board_tasks COMMAND python3 -B ${PROJECT_SOURCE_DIR}/tools/board_tasks/check.py)
