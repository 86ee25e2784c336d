# The zodiac naming advice of bn_naming: make_zodiac_advice.py turns
# resources/texts/zodiac_advice.txt into zodiac_advice.inc in the build folder, which
# naming/birth_analysis.cpp includes.
find_program(BN_PYTHON3 NAMES python3 REQUIRED)
set(_zodiac_tool ${CMAKE_SOURCE_DIR}/tools/zodiac/make_zodiac_advice.py)
set(_zodiac_source ${CMAKE_SOURCE_DIR}/resources/texts/zodiac_advice.txt)
set(_zodiac_inc ${CMAKE_CURRENT_BINARY_DIR}/zodiac_advice.inc)
add_custom_command(
  OUTPUT ${_zodiac_inc}
  COMMAND ${BN_PYTHON3} ${_zodiac_tool} ${_zodiac_source} ${_zodiac_inc}
  DEPENDS ${_zodiac_tool} ${_zodiac_source}
  COMMENT "Making the zodiac naming advice"
  VERBATIM)
target_sources(bn_naming PRIVATE ${CMAKE_SOURCE_DIR}/naming/birth_analysis.cpp ${_zodiac_inc})
target_include_directories(bn_naming PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
