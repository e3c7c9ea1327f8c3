# Every script in tests/scenarios is a test; those that they include lie in its sub-folders.
file(GLOB scenarios CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/scenarios/*.play)
foreach(scenario ${scenarios})
    cmake_path(GET scenario STEM name)
    add_test(NAME scenario.${name} COMMAND glamfold-drive --quiet ${scenario})
endforeach()
# Of the long plays, CI runs the first episode (above) and one event, each as a new player meets it.
add_test(NAME scenario.play_gems_bank
    COMMAND glamfold-drive --quiet ${PROJECT_SOURCE_DIR}/tests/scenarios/long/play_gems_bank.play)

# A new player's first minutes, once for each device language: the locale and the language it
# chooses. English is played with its texts turned round, so that its check has something to see.
foreach(row en-US:en ru-RU:ru de-DE:de es-ES:es pt-BR:pt it-IT:it fr-FR:fr ja-JP:ja zh-CN:zh_CN
        zh-TW:zh_TW ko-KR:ko uk-UA:uk)
    string(REPLACE ":" ";" row ${row})
    list(GET row 0 locale)
    list(GET row 1 language)
    set(setting "locale ${locale}")
    if(language STREQUAL "en")
        string(APPEND setting "\ntranslations turned round")
    endif()
    add_test(NAME scenario.first_minutes_in_${language}
        COMMAND sh -c "{ printf '${setting}\\n'; cat languages/first_minutes.play; \
                         echo 'expect state language == \"${language}\"'; } | \"$0\" --quiet"
                $<TARGET_FILE:glamfold-drive>
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/scenarios)
endforeach()

# Scenarios written in English, played once more in other languages: the texts that they look for
# are found in their translations, counters, times and item titles included.
foreach(run store:ru-RU:ru gift_rush:ru-RU:ru store:de-DE:de gift_rush:de-DE:de info_panel:de-DE:de
        avatar_stepped_video:de-DE:de lessons_of_paid_actions:ru-RU:ru
        lessons_of_paid_actions:uk-UA:uk friends_first_visit:uk-UA:uk fashion_bundle:pt-BR:pt)
    string(REPLACE ":" ";" run ${run})
    list(GET run 0 name)
    list(GET run 1 locale)
    list(GET run 2 language)
    add_test(NAME scenario.${name}_in_${language}
        COMMAND sh -c "{ echo 'locale ${locale}'; cat ${name}.play; } | \"$0\" --quiet"
                $<TARGET_FILE:glamfold-drive>
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/scenarios)
endforeach()

set(program_tests ${PROJECT_SOURCE_DIR}/tests/programs)
add_test(NAME program.driver COMMAND ${program_tests}/driver_test.sh $<TARGET_FILE:glamfold-drive>)
add_test(NAME program.dead_backend
    COMMAND ${program_tests}/dead_backend_test.sh $<TARGET_FILE:glamfold-drive>)
add_test(NAME program.damaged_preferences
    COMMAND ${program_tests}/damaged_preferences_test.sh $<TARGET_FILE:glamfold-drive>)
add_test(NAME program.damaged_server
    COMMAND ${program_tests}/damaged_server_test.py ${CMAKE_BINARY_DIR})
add_test(NAME program.two_devices
    COMMAND ${program_tests}/two_devices_test.sh $<TARGET_FILE:glamfold-drive>
            $<TARGET_FILE:glamfold-server>)
add_test(NAME program.two_friends
    COMMAND ${program_tests}/two_friends_test.py $<TARGET_FILE:glamfold-drive>
            $<TARGET_FILE:glamfold-server>)
add_test(NAME program.https_backend
    COMMAND ${program_tests}/https_backend_test.sh $<TARGET_FILE:glamfold-server>
            $<TARGET_FILE:glamfold-drive>)
add_test(NAME program.plain_backend
    COMMAND ${program_tests}/plain_backend_test.sh $<TARGET_FILE:glamfold-drive>)
set_tests_properties(program.plain_backend PROPERTIES SKIP_RETURN_CODE 77)
add_test(NAME program.faulty_content
    COMMAND ${program_tests}/faulty_content_test.sh $<TARGET_FILE:glamfold-drive>)
add_test(NAME program.window
    COMMAND ${program_tests}/virtual_display.sh ${program_tests}/window_test.sh
            $<TARGET_FILE:glamfold>)
add_test(NAME program.window_place
    COMMAND ${program_tests}/virtual_display.sh --window-manager
            ${program_tests}/window_place_test.sh $<TARGET_FILE:glamfold>)
add_test(NAME program.desktop_reminders
    COMMAND ${program_tests}/virtual_display.sh --window-manager
            ${program_tests}/desktop_reminders_test.sh $<TARGET_FILE:glamfold>)
add_test(NAME program.killed
    COMMAND ${PROJECT_SOURCE_DIR}/tools/kill_game.py $<TARGET_FILE:glamfold-drive> --kills 8 --players 2)
add_test(NAME program.killed_payouts
    COMMAND ${PROJECT_SOURCE_DIR}/tools/kill_payouts.py $<TARGET_FILE:glamfold-drive> --quick)
add_test(NAME program.cut_map_tasks
    COMMAND ${PROJECT_SOURCE_DIR}/tools/cut_map_tasks.py $<TARGET_FILE:glamfold-drive> --quick)

# A few of `make abuse`'s monkeys, each on its seed: from a new player, from an advanced one and
# from inside an event.
foreach(run new:3 advanced:16 energy_lottery:24)
    string(REPLACE ":" ";" run ${run})
    list(GET run 0 start)
    list(GET run 1 seed)
    add_test(NAME abuse.${start}_${seed}
        COMMAND glamfold-drive --quiet --seed ${seed}
                ${PROJECT_SOURCE_DIR}/tests/scenarios/long/monkey_${start}_player.play)
endforeach()
