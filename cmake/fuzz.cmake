# libFuzzer targets: built by clang only and run by hand, never by the tests or CI.
# scripts/fuzz.sh configures build/fuzz with clang, builds them (target fuzz_all) and runs
# one or all of them.
#
# bn_add_fuzz_target(<name> SOURCES <files...> [LIBS <targets...>])
# One fuzz program, made only when the compiler is clang and the build is not WIN32 (the
# gcc builds skip it). It is compiled with -fsanitize=fuzzer,address,undefined. The
# in-tree libraries it links, and the ones they link, are made fit for clang once, in that
# build only: the gcc-only -finput-charset/-fexec-charset options are taken off, they are
# instrumented (-fsanitize=fuzzer-no-link,address,undefined), and each source holding
# non-ASCII text is compiled from a GBK copy under <build>/fuzz-gbk. clang has no GBK
# execution character set but keeps the bytes of a narrow literal as they stand, so the
# literals come out as the same GBK bytes as in the gcc builds.

set(_bn_fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# Removes the character set options, which the top folder adds to every target.
function(_bn_fuzz_strip_charsets target)
  get_target_property(_opts ${target} COMPILE_OPTIONS)
  if(_opts)
    list(TRANSFORM _opts REPLACE "-f(exec|input)-charset=[A-Za-z0-9_-]+" "")
    set_target_properties(${target} PROPERTIES COMPILE_OPTIONS "${_opts}")
  endif()
endfunction()

# The path clang compiles for `source`: the source itself when it is ASCII, else its GBK
# copy under <build>/fuzz-gbk (remade whenever the source changes, through a re-configure).
function(_bn_fuzz_gbk_source source out_var)
  find_program(BN_ICONV iconv REQUIRED)
  execute_process(COMMAND ${BN_ICONV} -f UTF-8 -t ASCII ${source} OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE _not_ascii)
  if(NOT _not_ascii)
    set(${out_var} ${source} PARENT_SCOPE)
    return()
  endif()
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${source})
  set(_copy ${CMAKE_BINARY_DIR}/fuzz-gbk/${_rel})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(NOT EXISTS ${_copy} OR ${source} IS_NEWER_THAN ${_copy})
    get_filename_component(_dir ${_copy} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    execute_process(COMMAND ${BN_ICONV} -f UTF-8 -t GBK ${source} -o ${_copy} RESULT_VARIABLE _failed)
    if(_failed)
      message(FATAL_ERROR "${source}: not convertible to GBK")
    endif()
    # A trail byte 0x5C would read as a backslash: an escape in a literal, a line splice
    # at the end of a comment. Walk the GBK characters to be sure there is none.
    file(READ ${_copy} _hex HEX)
    if(_hex MATCHES "[89a-f][0-9a-f]5c")
      string(LENGTH "${_hex}" _len)
      set(_at 0)
      while(_at LESS _len)
        string(SUBSTRING "${_hex}" ${_at} 2 _byte)
        math(EXPR _at "${_at} + 2")
        if(_byte MATCHES "^(8[1-9a-f]|9.|a.|b.|c.|d.|e.|f[0-9a-e])$" AND _at LESS _len)
          string(SUBSTRING "${_hex}" ${_at} 2 _trail)
          math(EXPR _at "${_at} + 2")
          if(_trail STREQUAL "5c")
            file(REMOVE ${_copy})
            message(FATAL_ERROR "${source}: a character whose GBK trail byte is 0x5C; spell it as escapes")
          endif()
        endif()
      endwhile()
    endif()
  endif()
  set(${out_var} ${_copy} PARENT_SCOPE)
endfunction()

# Sources of `target` with their GBK copies in place of the non-ASCII ones.
function(_bn_fuzz_gbk_sources target)
  get_target_property(_sources ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_out)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "^\\$<" OR NOT _s MATCHES "\\.(c|cc|cpp)$")
      list(APPEND _out ${_s})
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH _s BASE_DIRECTORY ${_dir} NORMALIZE OUTPUT_VARIABLE _abs)
    _bn_fuzz_gbk_source(${_abs} _compiled)
    list(APPEND _out ${_compiled})
  endforeach()
  set_target_properties(${target} PROPERTIES SOURCES "${_out}")
  # A copy elsewhere still finds the headers beside its original.
  target_include_directories(${target} PRIVATE ${_dir})
endfunction()

# Makes an in-tree library and those it links fit for the fuzz build, each once.
function(_bn_fuzz_prepare_library lib)
  if(NOT TARGET ${lib})
    return()
  endif()
  get_target_property(_aliased ${lib} ALIASED_TARGET)
  if(_aliased)
    set(lib ${_aliased})
  endif()
  get_target_property(_imported ${lib} IMPORTED)
  get_target_property(_type ${lib} TYPE)
  get_property(_done GLOBAL PROPERTY BN_FUZZ_PREPARED)
  if(_imported OR NOT _type STREQUAL "STATIC_LIBRARY" OR lib IN_LIST _done)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY BN_FUZZ_PREPARED ${lib})
  _bn_fuzz_strip_charsets(${lib})
  _bn_fuzz_gbk_sources(${lib})
  target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${_bn_fuzz_sanitizers} -Wno-invalid-source-encoding)
  get_target_property(_links ${lib} LINK_LIBRARIES)
  foreach(_l IN LISTS _links)
    if(NOT _l MATCHES "^\\$<")
      _bn_fuzz_prepare_library(${_l})
    endif()
  endforeach()
endfunction()

function(bn_add_fuzz_target name)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR WIN32)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  foreach(_l IN LISTS F_LIBS)
    _bn_fuzz_prepare_library(${_l})
  endforeach()
  add_executable(${name} ${F_SOURCES})
  _bn_fuzz_strip_charsets(${name})
  _bn_fuzz_gbk_sources(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${_bn_fuzz_sanitizers} -Wno-invalid-source-encoding)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${_bn_fuzz_sanitizers})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  # One target builds them all; scripts/fuzz.sh finds each program, and the folder of its
  # starting inputs (seeds/<name> beside its CMakeLists.txt, when there is one), here.
  if(NOT TARGET fuzz_all)
    add_custom_target(fuzz_all)
  endif()
  add_dependencies(fuzz_all ${name})
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets/${name}
    CONTENT "$<TARGET_FILE:${name}>\n${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name}\n")
endfunction()
