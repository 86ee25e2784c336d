# The fortune lines of the 81 numbers for bn_naming: make_number81.py turns the "yy" fields of
# resources/texts/n81.json (also the source of table N81) into number81_texts.inc in the build
# folder, which naming/nicknames.cpp includes.
find_program(BN_PYTHON3 NAMES python3 REQUIRED)
set(_number81_tool ${CMAKE_SOURCE_DIR}/tools/number81/make_number81.py)
set(_number81_source ${CMAKE_SOURCE_DIR}/resources/texts/n81.json)
set(_number81_inc ${CMAKE_CURRENT_BINARY_DIR}/number81_texts.inc)
add_custom_command(
  OUTPUT ${_number81_inc}
  COMMAND ${BN_PYTHON3} ${_number81_tool} ${_number81_source} ${_number81_inc}
  DEPENDS ${_number81_tool} ${_number81_source}
  COMMENT "Making the 81 numbers' fortune lines"
  VERBATIM)
target_sources(bn_naming PRIVATE ${CMAKE_SOURCE_DIR}/naming/nicknames.cpp ${_number81_inc})
target_include_directories(bn_naming PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
