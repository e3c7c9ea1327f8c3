# Synthesises each score in content/sounds into assets/sounds/<name>.wav.

# The system's interpreter comes first, because it is the one that sees python3-numpy.
find_program(SOUND_PYTHON python3 HINTS /usr/bin REQUIRED)

block()
  set(tools "${PROJECT_SOURCE_DIR}/tools")
  set(output "${CMAKE_BINARY_DIR}/assets/sounds")
  file(GLOB scores CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/content/sounds/*.snd")
  file(GLOB synthesiser CONFIGURE_DEPENDS "${tools}/sound/*.py")

  set(waves "")
  foreach(score IN LISTS scores)
    cmake_path(GET score STEM name)
    add_custom_command(
      OUTPUT "${output}/${name}.wav"
      COMMAND "${SOUND_PYTHON}" -B "${tools}/synthesize_sounds.py" "${output}" "${score}"
      DEPENDS "${score}" "${tools}/synthesize_sounds.py" ${synthesiser}
      COMMENT "Synthesising ${name}"
      VERBATIM)
    list(APPEND waves "${output}/${name}.wav")
  endforeach()
  add_custom_target(sounds ALL DEPENDS ${waves})

  add_test(NAME sounds
           COMMAND "${SOUND_PYTHON}" -B "${tools}/check_sounds.py" "${output}" ${scores})
endblock()
