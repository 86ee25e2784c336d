# The English-name lists of bn_naming: make_english.py turns resources/english/*.tsv into
# english_names.inc in the build folder, which naming/english_names.cpp includes.
find_program(BN_PYTHON3 NAMES python3 REQUIRED)
set(_english_tool ${CMAKE_SOURCE_DIR}/tools/english/make_english.py)
set(_english_male ${CMAKE_SOURCE_DIR}/resources/english/male.tsv)
set(_english_female ${CMAKE_SOURCE_DIR}/resources/english/female.tsv)
set(_english_inc ${CMAKE_CURRENT_BINARY_DIR}/english_names.inc)
add_custom_command(
  OUTPUT ${_english_inc}
  COMMAND ${BN_PYTHON3} ${_english_tool} ${_english_male} ${_english_female} ${_english_inc}
  DEPENDS ${_english_tool} ${_english_male} ${_english_female}
  COMMENT "Making the English-name lists"
  VERBATIM)
target_sources(bn_naming PRIVATE ${CMAKE_SOURCE_DIR}/naming/english_names.cpp ${_english_inc})
target_include_directories(bn_naming PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
