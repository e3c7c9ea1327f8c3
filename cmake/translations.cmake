# Turns content/translations/*.po into the lists in assets/translations.

# The system's interpreter comes first, because it is the one that sees python3-polib.
find_program(TRANSLATION_PYTHON python3 HINTS /usr/bin REQUIRED)

block()
    set(languages en ru de fr es pt it ja zh_CN zh_TW ko uk)
    set(tool ${PROJECT_SOURCE_DIR}/tools/build_translations.py)
    set(output ${CMAKE_BINARY_DIR}/assets/translations)
    file(GLOB catalogues CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/translations/*.po)

    add_custom_command(
        OUTPUT ${output}/keys.json
        COMMAND ${TRANSLATION_PYTHON} -B ${tool} ${output} ${catalogues} --languages ${languages}
        DEPENDS ${tool} ${catalogues}
        COMMENT "Building translations"
        VERBATIM)
    add_custom_target(translations ALL DEPENDS ${output}/keys.json)
endblock()
