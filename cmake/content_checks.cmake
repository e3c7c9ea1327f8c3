# Checks of the content that need no build.
add_test(NAME content.board_tasks COMMAND python3 -B ${PROJECT_SOURCE_DIR}/tools/board_tasks/check.py)

# Every language whose catalogue is present has every key, with its placeholders and markup. The
# system's interpreter is the one that sees python3-polib.
add_test(NAME content.translations
         COMMAND ${TRANSLATION_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/check_translations.py)
# The same check finds the four faults of a small catalogue, a plural without its second form and
# a system emoji among them.
add_test(NAME content.translations_faults
         COMMAND ${TRANSLATION_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/check_translations.py
                 ${PROJECT_SOURCE_DIR}/tests/content/translations)
set_tests_properties(content.translations_faults PROPERTIES
                     PASS_REGULAR_EXPRESSION "Stufe .stufe..*no text for .Tap twice.*lacks its plural form 1.*Laden.*shows a system emoji.*4 faults in")

# No item's picture is cut off or looks like another, and no level has only its neighbour's outline.
add_test(NAME content.item_art COMMAND ${PROJECT_SOURCE_DIR}/tools/check_item_art.py)
# The same check finds a chest whose second level is its first grown.
add_test(NAME content.item_art_faults
         COMMAND ${PROJECT_SOURCE_DIR}/tools/check_item_art.py
                 ${PROJECT_SOURCE_DIR}/tests/content/item_art)
set_tests_properties(content.item_art_faults PROPERTIES
                     PASS_REGULAR_EXPRESSION "chest/1.svg has the outline of chest/0.svg")
