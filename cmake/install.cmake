# cmake --install build/release --prefix DIR: the programs in DIR/bin, and what they read in
# DIR/share/glamfold, where they look for it from their own place; a launcher and its icon where
# desktops look for them.

# Under the prefix ~/.local the game's files would land in its own data folder, among the player's
# progress.
install(CODE [[
    set(data "$ENV{XDG_DATA_HOME}")
    if(NOT data MATCHES "^/")
        set(data "$ENV{HOME}/.local/share")
    endif()
    file(REAL_PATH "${data}/glamfold" data)
    file(REAL_PATH "${CMAKE_INSTALL_PREFIX}/share/glamfold" files)
    if(files STREQUAL data AND NOT DEFINED ENV{DESTDIR})
        message(FATAL_ERROR "${files} is the game's data folder: choose another prefix")
    endif()
]])
install(TARGETS glamfold glamfold-server glamfold-drive glamfold-pose DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/config
        DESTINATION share/glamfold)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets DESTINATION share/glamfold
        PATTERN sprites.state EXCLUDE)

# The window's own icon.
install(FILES ${PROJECT_BINARY_DIR}/assets/sprites/icons/crystal.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME glamfold.png)
install(FILES ${PROJECT_SOURCE_DIR}/content/art/icons/crystal.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME glamfold.svg)

# The launcher names the programs by the prefix given to the install, not to the configuration.
install(CODE "
    set(PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
    configure_file(${PROJECT_SOURCE_DIR}/cmake/glamfold.desktop.in
                   ${PROJECT_BINARY_DIR}/install/glamfold.desktop @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\"
         TYPE FILE FILES ${PROJECT_BINARY_DIR}/install/glamfold.desktop)
")

add_test(NAME program.installed
    COMMAND ${PROJECT_SOURCE_DIR}/tests/programs/virtual_display.sh
            ${PROJECT_SOURCE_DIR}/tests/programs/install_test.sh
            ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
