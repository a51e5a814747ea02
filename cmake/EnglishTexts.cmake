# The program's English texts are written once, in main/Languages/English.ini. The build puts that file into
# the program as a C++ raw string literal (KelvoEnglishIni.inc), from which app/core/KelvoEnglishTexts.cpp reads
# the text of an id that no language file gives. Run as: cmake -DIN=<English.ini> -DOUT=<.inc> -P <this file>.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ ${IN} _ini)
  string(FIND "${_ini}" ")kelvo\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${IN} holds the literal's closing mark )kelvo\"")
  endif()
  file(WRITE ${OUT}.new "R\"kelvo(${_ini})kelvo\"\n")
  file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}.new)
  return()
endif()

if(TARGET app_core)
  set(_english_inc ${CMAKE_BINARY_DIR}/generated/KelvoEnglishIni.inc)
  add_custom_command(OUTPUT ${_english_inc}
                     COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/main/Languages/English.ini
                             -DOUT=${_english_inc} -P ${PROJECT_SOURCE_DIR}/cmake/EnglishTexts.cmake
                     DEPENDS ${PROJECT_SOURCE_DIR}/main/Languages/English.ini
                             ${PROJECT_SOURCE_DIR}/cmake/EnglishTexts.cmake
                     COMMENT "Putting English.ini into the program")
  target_sources(app_core PRIVATE ${_english_inc})
  target_include_directories(app_core PRIVATE ${CMAKE_BINARY_DIR}/generated)
endif()
