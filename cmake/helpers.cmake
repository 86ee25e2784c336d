# Every test program reuses one precompiled header of GoogleTest, GoogleMock and, in the
# windows build, <windows.h> (GCC builds): those headers are most of each test file's
# compile time. Sources still include what they use; the precompiled header only makes
# that cheap.
function(_bn_test_pch name)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  if(NOT TARGET bn_test_pch)
    file(WRITE ${CMAKE_BINARY_DIR}/bn_test_pch.cpp "// The precompiled test headers' own translation unit.\n")
    add_library(bn_test_pch STATIC ${CMAKE_BINARY_DIR}/bn_test_pch.cpp)
    target_link_libraries(bn_test_pch PRIVATE GTest::gmock GTest::gtest)
    set(headers <gtest/gtest.h> <gmock/gmock.h>)
    if(WIN32)
      list(APPEND headers <windows.h>)
    endif()
    target_precompile_headers(bn_test_pch PRIVATE ${headers})
  endif()
  target_precompile_headers(${name} REUSE_FROM bn_test_pch)
  # GCC 12 takes std::string concatenations inlined from the precompiled library headers
  # for out-of-bounds copies and overflows (known false positives); the sanitizer build
  # checks bounds.
  target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
endfunction()

# bn_add_test(<name> SOURCES <files...> [LIBS <targets...>] [WINDOWS_ONLY] [NATIVE_ONLY] [TIMEOUT <s>])
# One GoogleTest executable registered as one ctest test. In the windows build it runs
# under Wine through CMAKE_CROSSCOMPILING_EMULATOR; group many cases into one executable.
function(bn_add_test name)
  cmake_parse_arguments(T "WINDOWS_ONLY;NATIVE_ONLY" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(T_WINDOWS_ONLY AND NOT WIN32)
    return()
  endif()
  if(T_NATIVE_ONLY AND WIN32)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  _bn_test_pch(${name})
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
)
  if(WIN32)
    # Under Wine each test holds one Wine session while it runs; ctest hands the sessions
    # out when given a resource spec (scripts/test.sh) and ignores this otherwise.
    set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS "wine:1")
    # Tests of one folder share it as their program folder (settings, data, skins): they
    # never run side by side.
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "folder:${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(T_TIMEOUT)
    # A test given a long cap is a long one: when ctest runs tests side by side and has no
    # times of its own yet (a fresh build folder), it starts these first.
    set_tests_properties(${name} PROPERTIES COST 100)
  endif()
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
  endif()
endfunction()

# bn_test_uses_program(<test>)
# A test that starts the real program (tests/support/program.h): the program is built
# before it, and BN_PROGRAM_EXE names the program's file.
function(bn_test_uses_program name)
  if(TARGET ${name})
    add_dependencies(${name} babyname)
    # The real program's window is looked at on screen: nothing else runs meanwhile.
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
    target_compile_definitions(${name} PRIVATE "BN_PROGRAM_EXE=\"$<TARGET_FILE:babyname>\"")
  endif()
endfunction()

# bn_add_bench(<name> SOURCES <files...> [LIBS <targets...>])
# A Google Benchmark program, native build only, not run by the tests.
function(bn_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(WIN32 OR BN_SANITIZE OR NOT BN_BENCHMARKS)
    return()
  endif()
  find_package(benchmark QUIET)
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/fuzz.cmake)
